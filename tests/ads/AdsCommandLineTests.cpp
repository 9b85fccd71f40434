/*
 * Runs the game in-process through GameApp::run, with string streams in place of the console, and
 * checks what a caller of the program would see. One test covers the exit code and messages for
 * --ads values that are refused; the other runs offline twice on one settings folder and reads
 * back the analytics file left there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "platform/JsonReader.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code;
    std::string out, err;
};

Outcome game(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = GameApp::run(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(AdsFlag, ABadValueIsOneLineNamingTheFlag) {
    // "OFFLINE" is refused although "offline" is accepted, so the match is case-sensitive.
    for (const char* value : {"fast", "", "OFFLINE"}) {
        SCOPED_TRACE(value);
        const Outcome r = game({"--headless", "--ads", value});
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, "billiards: bad value '" + std::string(value) +
                             "' for --ads: expected offline or slow\n");
    }
    EXPECT_EQ(game({"--headless", "--ads"}).err, "billiards: --ads needs a value\n");
}

// A headless run without network: both first loads fail, and each failure is a JSON line in the
// analytics file next to the settings, appended run after run; the console stays quiet.
TEST(AdsFlag, OfflineRunsWriteEachFailureAsAJsonLineNextToTheSettings) {
    const char* root = std::getenv("TEST_TMPDIR");
    const fs::path folder =
        fs::path(root ? root : fs::temp_directory_path().string()) / "ads_offline";
    // The analytics file is appended to, so lines left by an earlier test run would break the
    // exact event list below.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string settings = (folder / "settings.db").string();
    for (int i = 0; i < 2; ++i) {
        const Outcome r =
            game({"--headless", "--ads", "offline", "--settings", settings, "--frames", "90"});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
    }
    std::ifstream in(folder / "analytics.jsonl");
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) {
        const std::optional<Json> json = Json::parse(line);
        // Stops the test here on a malformed line, since the checks below dereference the parsed
        // value.
        ASSERT_TRUE(json) << line;
        events.push_back(*json->at("event")->string());
        EXPECT_EQ(json->at("params")->object()->size(), 1u);
        EXPECT_TRUE(json->at("params")->at("error: ")->string()->starts_with("Network error"));
    }
    // The order counts too: in each run the banner's failure is written before the interstitial's,
    // and two runs give four lines.
    EXPECT_EQ(events,
              (std::vector<std::string>{"banner", "interstitial", "banner", "interstitial"}));
}

}  // namespace
