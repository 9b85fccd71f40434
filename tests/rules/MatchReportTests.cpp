/*
 * Plays short matches through the rules fixture and checks the text a ShotReporter writes to a
 * string stream. The shots drive the game, the reporter writes as they are judged, and the tests
 * then search the text for lines by their endings. One test takes an eight-ball race to its
 * winner; the other stops a nine-ball match after a foul.
 */
#include <sstream>

#include "RulesFixture.h"
#include "app/ShotReporter.h"
#include "common/SceneIndex.h"

namespace {

// Compares only the end of a line, so whatever the reporter writes before it does not matter. A
// line shorter than `end` is skipped first, since the unsigned subtraction would wrap.
bool hasLineEnding(const std::string& text, const std::string& end) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.size() >= end.size() &&
            line.compare(line.size() - end.size(), end.size(), end) == 0)
            return true;
    return false;
}

// The headless report names the rule set in every judgement with its classification, verdict,
// cards and the scores after the shot, sums up a shot the match ended in, and gives the winner.
TEST_F(RulesFixture, ReportGivesEachJudgementAndTheWinner) {
    std::ostringstream out;
    open(SceneIndex::EightBallRace);
    ShotReporter reporter(engine, out);
    ASSERT_TRUE(pot("Ball1", 1));
    ASSERT_TRUE(touch("Ball2"));
    ASSERT_TRUE(scratch(2));
    // Seat 0 is back at the table after seat 1's scratch. Only bolasMetidas is raised, so the next
    // pot is the eighth ball and ends the match, while the reported score only goes from 1-0 to
    // 2-0.
    seat(0)->bolasMetidas = 7;
    ASSERT_TRUE(pot("Ball2", 4));
    reporter.finish();
    const std::string text = out.str();
    EXPECT_TRUE(hasLineEnding(
        text, "judgement: PoolGameScript8Ball, tipoFalta -1, no foul, cards none, score 1-0"))
        << text;
    EXPECT_TRUE(hasLineEnding(text,
                              "judgement: PoolGameScript8Ball, tipoFalta 0, no foul, cards \"No "
                              "ball pocketed.\", score 1-0"))
        << text;
    EXPECT_TRUE(hasLineEnding(text,
                              "judgement: PoolGameScript8Ball, tipoFalta 1, foul, cards \"FOUL - "
                              "White ball pocketed!\", score 1-0"))
        << text;
    EXPECT_TRUE(hasLineEnding(text, "shot 4: first ball Ball2, pocketed Ball2, match decided"))
        << text;
    // The deciding shot gets no classification, hence the dash instead of a number.
    EXPECT_TRUE(hasLineEnding(text,
                              "judgement: PoolGameScript8Ball, tipoFalta -, match decided, "
                              "cards none, score 2-0"))
        << text;
    EXPECT_EQ(reporter.ruleSet(), "PoolGameScript8Ball");
    EXPECT_EQ(reporter.winnerLine(), "winner: 0 Player 1: Wins!");
}

TEST_F(RulesFixture, ReportHasNoWinnerWhileTheMatchGoesOn) {
    std::ostringstream out;
    open(SceneIndex::NineBall);
    ShotReporter reporter(engine, out);
    // The 1 is still on the table, so touching the 2 first is a foul, though tipoFalta stays 0.
    ASSERT_TRUE(touch("Ball2"));
    EXPECT_TRUE(hasLineEnding(out.str(),
                              "judgement: PoolGameScript9Ball, tipoFalta 0, foul, cards "
                              "\"FOUL - Failed to hit the lowest ball first!\", score "
                              "0-0"))
        << out.str();
    EXPECT_EQ(reporter.winnerLine(), "");
}

}  // namespace
