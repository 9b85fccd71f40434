/*
 * Checks how logged events turn into lines of JSON and how those lines reach a file. The first
 * test calls the formatter alone and parses its result back. The next two go through a whole
 * Engine, whose configuration carries the file path, and the last sets the path on a bare service
 * with its own log. The file tests compare two records: the events kept in memory, which grow even
 * when writing fails, and what is found on disk or in the log.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "JsonReader.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
using platform::AnalyticsService;

// Gives a test an empty folder of its own, wiping what an earlier run left. The service appends,
// so an old file would add to the line counts checked here. Two tests sharing a name would delete
// each other's files.
fs::path tempFolder(const std::string& name) {
    const char* root = std::getenv("TEST_TMPDIR");
    fs::path dir = fs::path(root ? root : fs::temp_directory_path().string()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A file that cannot be opened gives an empty vector, so callers check the size before indexing.
std::vector<std::string> lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Every text a parameter can carry comes back unchanged from the JSON line, or with U+FFFD in
// place of each byte that is not UTF-8.
TEST(AnalyticsService, EveryLineIsJsonThatGivesTheTextsBack) {
    struct Case {
        std::string text, readBack;
    };
    // The control character row passes its length, 18, because a plain literal would end at the
    // embedded NUL. Bad sequences are replaced byte by byte: the two bytes of the overlong form
    // give two U+FFFD and the three of the surrogate give three.
    const Case cases[] = {
        {"plain", "plain"},
        {"quote \" and backslash \\", "quote \" and backslash \\"},
        {"line\nfeed\ttab\rreturn", "line\nfeed\ttab\rreturn"},
        {std::string("nul \0 bell \a del \x7f", 18), std::string("nul \0 bell \a del \x7f", 18)},
        {"¡Atención! ñ 🎱", "¡Atención! ñ 🎱"},
        {"lone \xff byte", "lone \xEF\xBF\xBD byte"},
        {"cut \xC3", "cut \xEF\xBF\xBD"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readBack);
        const AnalyticsService::Event event{"name \"" + c.text, {{"error: ", c.text}}};
        const std::string line = AnalyticsService::jsonLine(event, "2026-01-02T03:04:05Z");
        // A raw line feed would split one event over two lines of the file, so it has to be
        // escaped.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        const std::optional<Json> json = Json::parse(line);
        ASSERT_TRUE(json) << line;
        ASSERT_NE(json->at("params"), nullptr);
        EXPECT_EQ(*json->at("params")->at("error: ")->string(), c.readBack);
        EXPECT_EQ(*json->at("event")->string(), "name \"" + c.readBack);
        EXPECT_EQ(*json->at("time")->string(), "2026-01-02T03:04:05Z");
    }
}

TEST(AnalyticsService, AppendsOneLinePerEventToItsFileAcrossRuns) {
    const fs::path file = tempFolder("analytics_append") / "analytics.jsonl";
    // The engine dies at the end of each pass, so the second pass opens a file that already holds
    // two lines. Two runs of two events make the four expected below.
    for (int run = 0; run < 2; ++run) {
        platform::EngineConfig config;
        config.analyticsPath = file.string();
        platform::Engine engine(std::move(config));
        engine.analytics().logEvent("banner", {{"error: ", "run " + std::to_string(run)}});
        engine.analytics().logEvent("interstitial", {});
        // The list in memory belongs to one engine: it is 2 in the second run as well, while the
        // file has grown to 4.
        EXPECT_EQ(engine.analytics().events().size(), 2u);
    }
    const std::vector<std::string> written = lines(file);
    ASSERT_EQ(written.size(), 4u);
    const char* names[] = {"banner", "interstitial", "banner", "interstitial"};
    for (std::size_t i = 0; i < written.size(); ++i) {
        const std::optional<Json> json = Json::parse(written[i]);
        ASSERT_TRUE(json) << written[i];
        EXPECT_EQ(*json->at("event")->string(), names[i]);
        // The time comes from the clock, so just its length, 20 characters, is compared.
        EXPECT_EQ(json->at("time")->string()->size(), std::string("2026-01-02T03:04:05Z").size());
    }
    // Index 2 is the first event of the second run. Index 1 was logged without parameters and must
    // still carry a "params" object.
    EXPECT_EQ(*Json::parse(written[2])->at("params")->at("error: ")->string(), "run 1");
    EXPECT_NE(Json::parse(written[1])->at("params")->object(), nullptr);
}

// A file that cannot be written is said once; the events are still kept.
TEST(AnalyticsService, AnUnwritableFileIsReportedOnceAndTheEventsKept) {
    const fs::path folder = tempFolder("analytics_unwritable");
    platform::EngineConfig config;
    config.analyticsPath = (folder / "no-such-folder" / "analytics.jsonl").string();
    platform::Engine engine(std::move(config));
    for (int i = 0; i < 3; ++i) engine.analytics().logEvent("banner", {{"error: ", "x"}});
    int errors = 0;
    // Entry i of levels() belongs to entry i of lines().
    for (std::size_t i = 0; i < engine.log().lines().size(); ++i)
        if (engine.log().levels()[i] == platform::LogLevel::Error) {
            ++errors;
            EXPECT_NE(engine.log().lines()[i].find("analytics: cannot write"), std::string::npos);
        }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(engine.analytics().events().size(), 3u);
    EXPECT_FALSE(fs::exists(folder / "no-such-folder"));
}

// Files the game does not own at the analytics path: each is refused in one line, without
// blocking and without a byte written through it. A FIFO with no reader would stall the old
// open for ever, so the alarm ends a test that blocks instead of stalling the suite.
TEST(AnalyticsService, AFileTheGameDoesNotOwnIsNeverOpenedForWriting) {
    const fs::path folder = tempFolder("analytics_foreign");
    const fs::path target = folder / "target.txt";
    std::ofstream(target) << "kept\n";
    const struct {
        const char* name;
        std::function<fs::path()> make;
        // An empty reason leaves just the common start of the message to match, as for the folder
        // row.
        const char* why;
        bool read = false;
    } cases[] = {
        {"a FIFO no one reads",
         [&] {
             mkfifo((folder / "lonely.jsonl").c_str(), 0644);
             return folder / "lonely.jsonl";
         },
         "it is not a regular file"},
        {"a FIFO someone reads",
         [&] {
             mkfifo((folder / "read.jsonl").c_str(), 0644);
             return folder / "read.jsonl";
         },
         "it is not a regular file", true},
        {"a link to a file",
         [&] {
             fs::create_symlink(target, folder / "link.jsonl");
             return folder / "link.jsonl";
         },
         "it is a link"},
        {"a folder",
         [&] {
             fs::create_directories(folder / "dir.jsonl");
             return folder / "dir.jsonl";
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = c.make();
        // Holds the FIFO's other end, so that a write through it would arrive here.
        const int reader = c.read ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        // SIGALRM's default action ends the process after 20 seconds; alarm(0) below cancels it
        // before the checks.
        alarm(20);
        platform::Log log;
        AnalyticsService analytics(log);
        analytics.setFile(path.string());
        analytics.logEvent("banner", {{"error: ", "No fill"}});
        // The second event must add no second line to the log.
        analytics.logEvent("banner", {{"error: ", "No fill"}});
        alarm(0);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("analytics: cannot write '" + path.string() + "': " + c.why),
                  std::string::npos)
            << log.lines()[0];
        EXPECT_EQ(analytics.events().size(), 2u);
        if (reader >= 0) {
            char byte = 0;
            // On this non-blocking end, read gives 0 with no writer and -1 with a writer but no
            // data. A result of 1 would mean that a byte came through.
            EXPECT_LE(::read(reader, &byte, 1), 0);
            ::close(reader);
        }
    }
    // The link row points at this file, so an append through the link would show up here.
    EXPECT_EQ(lines(target), std::vector<std::string>{"kept"});
}

}  // namespace
