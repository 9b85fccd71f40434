// A headless match left to its players: the report says when the frames ran out before it was
// decided, and the rules choice is taken in every headless mode that opens a match.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/GameApp.h"
#include "support/ScratchDir.h"

namespace {

struct Outcome {
    int code;
    std::string out, err;
};

class HeadlessMatchTest : public ::testing::Test {
protected:
    test_support::ScratchDir dir{"headless-match"};

    // The match runner keeps its settings in memory: it takes no settings file.
    Outcome play(std::vector<std::string> args) {
        if (std::find(args.begin(), args.end(), "--matches") == args.end())
            args.insert(args.begin(), {"--settings", (dir.path() / "s.db").string()});
        args.insert(args.begin(), "--headless");
        std::ostringstream out, err;
        const int code = GameApp::run(args, out, err);
        return {code, out.str(), err.str()};
    }
};

// Two people at the table and nobody to play for them: the match cannot finish.
TEST_F(HeadlessMatchTest, AMatchTheFramesCutOffSaysSoAndFailsUnlessTheUserSetTheFrames) {
    const struct {
        std::vector<std::string> frames;
        const char* line;
        int code;
    } cases[] = {
        {{}, "not finished: no winner at the frame limit (36000 frames)\n", 1},
        {{"--frames", "30"}, "not finished: no winner at the frame limit (30 frames)\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> args{"--scene", "3", "--humans", "2", "--computers", "0"};
        args.insert(args.end(), c.frames.begin(), c.frames.end());
        const Outcome r = play(args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_TRUE(r.out.ends_with(c.line)) << r.out;
        EXPECT_EQ(r.out.find("winner:"), std::string::npos) << r.out;
    }
}

TEST_F(HeadlessMatchTest, AShotOrAScriptIsNoMatchLeftToItsPlayers) {
    const std::string script = (dir.path() / "wait.txt").string();
    std::ofstream(script) << "5 print\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--scene", "3", "--aim", "90", "--frames", "30"},
          std::vector<std::string>{"--scene", "3", "--input", script, "--frames", "30"}}) {
        const Outcome r = play(args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out.find("not finished"), std::string::npos) << r.out;
    }
}

TEST_F(HeadlessMatchTest, RulesAreTakenInEveryModeThatOpensAMatch) {
    const std::string script = (dir.path() / "wait.txt").string();
    std::ofstream(script) << "5 print\n";
    const std::vector<std::string> modes[] = {
        {"--scene", "20", "--aim", "90"},
        {"--scene", "20", "--computers", "2", "--frames", "30"},
        {"--scene", "20", "--input", script, "--frames", "30"},
        {"--scene", "20", "--computers", "2", "--matches", "1", "--seed", "4242"},
    };
    for (const std::vector<std::string>& mode : modes)
        for (const char* rules : {"game", "official"}) {
            std::vector<std::string> args = mode;
            args.insert(args.end(), {"--rules", rules});
            SCOPED_TRACE(args[2] + " --rules " + rules);
            const Outcome r = play(args);
            EXPECT_EQ(r.code, 0) << r.err;
        }
}

}  // namespace
