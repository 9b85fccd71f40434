#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "common/SettingsKeys.h"
#include "platform/services/sqlite/SqliteSettings.h"

namespace {

// The command line's players play as a pair for the run: a count given alone never joins the
// other count of the store beyond the seats at the table, and the store keeps its own request.
// Only two computers shoot on their own, so the shots tell who sat at the table.
TEST(CommandLineMatchRequest, CountGivenAloneNeverJoinsTheStoredOneAndIsNotStored) {
    struct Case {
        const char* flag;
        const char* value;
        int storedHumans, storedComputers;
        const char* shots;
    };
    const Case cases[] = {
        {"--computers", "2", 2, 0, "shots: 1\n"},
        {"--computers", "1", 2, 0, "shots: 0\n"},
        {"--humans", "1", 0, 2, "shots: 0\n"},
        {"--humans", "2", 1, 1, "shots: 0\n"},
    };
    const std::string path = ::testing::TempDir() + "/match-request.db";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " " + c.value);
        std::filesystem::remove(path);
        platform::Log log;
        {
            auto store = platform::SqliteSettings::open(path, log);
            store->setInt(SettingsKeys::nomHumans, c.storedHumans);
            store->setInt(SettingsKeys::nomAI, c.storedComputers);
        }
        std::ostringstream out, err;
        EXPECT_EQ(GameApp::run({"--headless", "--scene", "3", "--frames", "600", c.flag, c.value,
                                "--settings", path},
                               out, err),
                  0)
            << err.str();
        EXPECT_NE(out.str().find(c.shots), std::string::npos) << out.str();
        auto store = platform::SqliteSettings::open(path, log);
        EXPECT_EQ(store->getInt(SettingsKeys::nomHumans), c.storedHumans);
        EXPECT_EQ(store->getInt(SettingsKeys::nomAI), c.storedComputers);
    }
}

}  // namespace
