// The match runner from the command line: its flags checked like every other, one line a match,
// the summary in its fixed form, and the exit code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "ai/AIPlayer.h"
#include "app/GameApp.h"
#include "app/MatchRunner.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "scenes/GameScenes.h"

namespace {

// One row of the refusal table: a whole command line and a piece of text its error has to contain.
// `named` is looked up as a substring, so a row can ask for a bare flag, a pair of flags or a
// longer phrase that also pins the reason.
struct RunnerFlags {
    std::vector<std::string> args;
    const char* named;
};

// The line is `prefix` followed by " key=value" for each of `keys` in order, each value plain
// decimal (digits with at most one point) unless `fixed` gives it.
bool hasFields(const std::string& line, const std::string& prefix,
               const std::vector<std::string>& keys,
               const std::map<std::string, std::string>& fixed = {}) {
    // Once the prefix is known to match, the line is at least that long, so the `substr` below
    // cannot run past its end.
    if (!line.starts_with(prefix)) return false;
    std::istringstream rest(line.substr(prefix.size()));
    std::string field;
    for (const std::string& key : keys) {
        // Fields are read in step with `keys`, so a missing, renamed or swapped field fails at its
        // position. The "=" is part of the match: without it the key "wins" would accept
        // "wins0=1". `>>` splits on whitespace, so no value may contain a space.
        if (!(rest >> field) || !field.starts_with(key + "=")) return false;
        const std::string value = field.substr(key.size() + 1);
        // A fixed value is compared as text and skips the number check, which is how "levels=0,1"
        // can pass although its comma is no decimal.
        if (const auto it = fixed.find(key); it != fixed.end()) {
            if (value != it->second) return false;
            continue;
        }
        const auto digits = std::count_if(value.begin(), value.end(), ::isdigit);
        const auto points = std::count(value.begin(), value.end(), '.');
        // Digits and points together must make up the whole value. "12.5" has 3 digits and 1 point
        // for its 4 characters and passes; "-1" counts 1 of 2 and fails, as do "nan", an exponent
        // and an empty value. A winner of -1 would therefore be refused too.
        if (digits == 0 || points > 1 || std::size_t(digits + points) != value.size()) return false;
    }
    // A field left over after the last key fails the line, so a new figure cannot slip into the
    // output unnoticed.
    return !(rest >> field);
}

// The base is a command line the runner accepts once --matches is added, so a refusal comes from
// what `more` appends or leaves out. Rows needing another scene, other players or no --headless
// spell out their full arguments instead.
std::vector<std::string> runner(std::vector<std::string> more) {
    std::vector<std::string> args{"--headless", "--scene", "20", "--computers", "2"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

}  // namespace

TEST(MatchRunnerFlags, EachBadOneGetsOneLineNamingItAndExitCodeTwo) {
    const RunnerFlags cases[] = {
        {runner({"--matches", "0"}), "--matches"},
        {runner({"--matches", "many"}), "--matches"},
        {runner({"--matches", "2", "--levels", "1"}), "--levels"},
        {runner({"--matches", "2", "--levels", "0,4"}), "--levels"},
        {runner({"--matches", "2", "--levels", "0,1,2"}), "--levels"},
        {runner({"--matches", "2", "--levels", ",1"}), "--levels"},
        {runner({"--matches", "2", "--levels", "1,1", "--level", "1"}), "--level and --levels"},
        {runner({"--levels", "1,1"}), "--levels works only with --matches"},
        {runner({"--figures"}), "--figures works only with --matches"},
        {{"--matches", "2"}, "--matches works only with --headless"},
        {{"--headless", "--scene", "4", "--matches", "2"}, "scene 4"},
        {{"--headless", "--scene", "2", "--matches", "2"}, "scene 2"},
        {{"--headless", "--humans", "1", "--matches", "2"}, "--humans"},
        {{"--headless", "--computers", "1", "--matches", "2"}, "--computers"},
        {runner({"--matches", "2", "--frames", "100"}), "--frames"},
        {runner({"--matches", "2", "--input", "x.txt"}), "--input"},
        {runner({"--matches", "2", "--aim", "90"}), "--aim"},
        {runner({"--matches", "2", "--settings", "x.db"}), "--settings"},
    };
    for (const RunnerFlags& c : cases) {
        std::string given;
        for (const std::string& a : c.args) given += a + " ";
        SCOPED_TRACE(given);
        // Fresh streams for each row, so the line count and the empty output below belong to this
        // command line alone.
        std::ostringstream out, err;
        EXPECT_EQ(GameApp::run(c.args, out, err), 2);
        const std::string text = err.str();
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
        // Exactly one newline: a bad flag gives neither a second complaint nor a usage text after
        // it.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        // Nothing may be printed before the refusal, so the flags have to be checked before a
        // match reports its line.
        EXPECT_TRUE(out.str().empty());
    }
}

TEST(MatchRunnerFlags, LevelSetsBothSeatsAndLevelsEachItsOwn) {
    std::ostringstream out, err;
    ASSERT_EQ(GameApp::run(runner({"--matches", "1", "--level", "2", "--seed", "4"}), out, err), 0)
        << err.str();
    // A single "--level 2" shows up as "levels=2,2". The space after "matches=1" keeps
    // "matches=10" from matching.
    EXPECT_NE(out.str().find("summary: scene=20 levels=2,2 matches=1 "), std::string::npos)
        << out.str();
}

TEST(MatchRunner, PrintsOneLineAMatchAndTheSummaryInItsFixedForm) {
    std::ostringstream out, err;
    // Here --levels stands before --matches, the reverse of the refusal rows, so the check that
    // one needs the other cannot depend on their order.
    ASSERT_EQ(GameApp::run(runner({"--levels", "0,1", "--matches", "2", "--seed", "9"}), out, err),
              0)
        << err.str();
    EXPECT_EQ(err.str(), "");
    std::istringstream lines(out.str());
    std::string line;
    for (const char* n : {"1", "2"}) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_TRUE(hasFields(line, std::string("match ") + n + ":",
                              {"winner", "shots", "legal_pots", "fouls", "sim_seconds"}))
            << line;
    }
    ASSERT_TRUE(std::getline(lines, line));
    // Only what the command line settles is fixed, along with both matches finishing and none
    // stalling. Shots, shares and seconds need only be plain decimals, since play and the
    // machine's speed decide them.
    EXPECT_TRUE(hasFields(
        line, "summary:",
        {"scene", "levels", "matches", "finished", "stalled", "shots_per_match", "legal_pot_share",
         "fouls_per_match", "wins0", "wins1", "sim_seconds", "wall_seconds"},
        {{"scene", "20"},
         {"levels", "0,1"},
         {"matches", "2"},
         {"finished", "2"},
         {"stalled", "0"}}))
        << line;
    // Even an empty line after the summary would make this `getline` succeed, so the summary has
    // to be the last output.
    EXPECT_FALSE(std::getline(lines, line));
}

// Only when asked: a run by the game's own rules, without --figures, reads as it always has.
TEST(MatchRunner, NamesOfficialRulesAndGivesTheFiguresWhenAsked) {
    std::ostringstream out, err;
    ASSERT_EQ(GameApp::run(runner({"--levels", "2,0", "--matches", "1", "--seed", "4242", "--rules",
                                   "official", "--figures"}),
                           out, err),
              0)
        << err.str();
    std::istringstream lines(out.str());
    std::string match, summary;
    ASSERT_TRUE(std::getline(lines, match));
    ASSERT_TRUE(std::getline(lines, summary));
    // The first five fields are those of a plain run in the same order; the figures are appended
    // after them.
    EXPECT_TRUE(hasFields(
        match, "match 1:",
        {"winner", "shots", "legal_pots", "fouls", "sim_seconds", "break_pots", "break_cue_balls",
         "points0", "points1", "visits0", "visits1", "three_cushion_points", "highest_break0",
         "highest_break1", "run_outs0", "run_outs1"}))
        << match;
    // With these flags "rules" comes between "scene" and "levels", and the figures go in before
    // "wall_seconds", which stays last. Each seat has its own block, seat 0 first. The values
    // still have to be plain decimals, so a share with nothing to divide by may not print as
    // "nan".
    EXPECT_TRUE(hasFields(summary, "summary:",
                          {"scene",
                           "rules",
                           "levels",
                           "matches",
                           "finished",
                           "stalled",
                           "shots_per_match",
                           "legal_pot_share",
                           "fouls_per_match",
                           "wins0",
                           "wins1",
                           "sim_seconds",
                           "break_pots_per_match",
                           "break_scratch_share",
                           "points_per_visit0",
                           "points_per_visit1",
                           "three_cushion_share",
                           "legal_pot_share0",
                           "scratch_share0",
                           "run_out_share0",
                           "in_hand_run_out_share0",
                           "highest_break0",
                           "average_break0",
                           "breaks_20_0",
                           "breaks_30_0",
                           "breaks_50_0",
                           "legal_pot_share1",
                           "scratch_share1",
                           "run_out_share1",
                           "in_hand_run_out_share1",
                           "highest_break1",
                           "average_break1",
                           "breaks_20_1",
                           "breaks_30_1",
                           "breaks_50_1",
                           "wall_seconds"},
                          {{"rules", "official"}, {"levels", "2,0"}}))
        << summary;
}

TEST(MatchRunner, GivesEachComputerTheLevelOfItsSeat) {
    platform::Engine engine;
    GameScenes::registerAll(engine);
    // The players are chosen before the scene opens, so that it opens with a computer in both
    // seats.
    engine.settings().setInt(SettingsKeys::nomHumans, 0);
    engine.settings().setInt(SettingsKeys::nomAI, 2);
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallClassic));
    engine.frame(1.0f / 60);
    // The two levels differ on purpose: with equal ones, swapped seats or one level given to both
    // would go unseen.
    MatchRunner::applyLevels(engine, {2, 0});
    int seen = 0;
    for (const AIPlayer* p : engine.findObjectsOfType<AIPlayer>()) {
        EXPECT_EQ(p->AIlevel, p->playerIndex == 0 ? 2 : 0);
        ++seen;
    }
    // Without this count the test would pass with no computer found, as the loop would then check
    // nothing.
    EXPECT_EQ(seen, 2);
}
