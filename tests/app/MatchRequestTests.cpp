#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "common/SettingsKeys.h"
#include "platform/services/sqlite/SqliteSettings.h"

namespace {

// The command line stores the players as a pair: a count given alone never joins the other
// count of an earlier run beyond the seats at the table.
TEST(CommandLineMatchRequest, CountGivenAloneNeverJoinsAnEarlierOneBeyondTheSeats) {
    struct Case {
        const char* flag;
        const char* value;
        int storedHumans, storedComputers;
        int humans, computers;
    };
    const Case cases[] = {
        {"--computers", "2", 2, 0, 0, 2},
        {"--computers", "1", 2, 0, 1, 1},
        {"--humans", "1", 0, 2, 1, 0},
        {"--humans", "2", 1, 1, 2, 0},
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
        EXPECT_EQ(GameApp::run({"--headless", "--scene", "3", "--frames", "2", c.flag, c.value,
                                "--settings", path},
                               out, err),
                  0)
            << err.str();
        auto store = platform::SqliteSettings::open(path, log);
        EXPECT_EQ(store->getInt(SettingsKeys::nomHumans), c.humans);
        EXPECT_EQ(store->getInt(SettingsKeys::nomAI), c.computers);
    }
}

}  // namespace
