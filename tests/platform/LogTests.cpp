/*
 * Checks that a log keeps texts and levels in step while it drops old lines, and that searching by
 * text returns the newest match. The first test writes far more than the log retains and works out
 * from the surviving count which lines must remain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

using platform::Log;
using platform::LogLevel;

// Neighbouring lines get different levels, so a shift of one between texts and levels shows up.
LogLevel levelFor(int i) {
    return LogLevel(i % 4);
}

TEST(Log, EveryLineKeepsItsLevelThroughTheTrimOfOldLines) {
    Log log;
    std::vector<LogLevel> sunk;
    log.setSink([&](LogLevel level, const std::string&) { sunk.push_back(level); });
    // Well past the trim, and a count that is not a multiple of the levels.
    const int written = 10001;
    for (int i = 0; i < written; ++i) log.write(levelFor(i), "line " + std::to_string(i));

    ASSERT_EQ(sunk.size(), std::size_t(written));
    ASSERT_LT(log.lines().size(), std::size_t(written));
    ASSERT_EQ(log.levels().size(), log.lines().size());
    const int first = written - int(log.lines().size());
    for (std::size_t k = 0; k < log.lines().size(); ++k) {
        const int i = first + int(k);
        ASSERT_EQ(log.lines()[k], "line " + std::to_string(i));
        ASSERT_EQ(log.levels()[k], levelFor(i)) << log.lines()[k];
    }
    // Numbers have no leading zeros, so no other line contains this text.
    EXPECT_FALSE(log.contains("line 0"));  // the oldest went in the trim
    EXPECT_EQ(log.levelOf("line " + std::to_string(written - 1)), levelFor(written - 1));
}

TEST(Log, LevelOfFindsTheNewestLineHoldingTheText) {
    Log log;
    log.debug("cue: aim");
    log.warning("cue: no ball");
    log.info("scene ready");
    // The newer "scene ready" line lacks the text and is passed over.
    EXPECT_EQ(log.levelOf("cue:"), LogLevel::Warning);
    EXPECT_EQ(log.levelOf("aim"), LogLevel::Debug);
    EXPECT_EQ(log.levelOf("missing"), std::nullopt);
    EXPECT_FALSE(log.contains("missing"));
    log.error("scene failed");
    EXPECT_EQ(log.levelOf("scene"), LogLevel::Error);
    log.clear();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(log.levels().empty());
}

}  // namespace
