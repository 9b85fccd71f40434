#pragma once
// The headless match runner: plays whole computer-versus-computer matches of one table as fast
// as the CPU allows and says how they went, one line a match and a summary, to show how strong
// and how sound the computer is. Each match runs in an engine of its own with its settings in
// memory, from its own seed: the seed shakes the balls off their spots by less than the rack's
// gaps, so that no two matches are alike, and the same seed and binary give the same match.

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "app/CommandLine.h"
#include "common/SceneIndex.h"

namespace platform {
class Engine;
class Random;
}

class MatchRunner {
public:
    // "3, 5, 6, 7 or 20", for messages.
    static std::string sceneList();

    // A match is stalled, and ended, when it has no winner after this many shots, or when a turn
    // goes this long without a shot (in simulated seconds, or in frames of that many seconds at
    // the normal time scale, should the game stand still).
    static constexpr int kShotLimit = 400;
    static constexpr double kNoShotSeconds = 120;
    // Largest shake of a ball off its spot, in table units on each of x and z: a quarter of the
    // 0.002 gap between racked balls, so that shaken balls never touch.
    static constexpr float kShake = 0.0005f;
    // Shakes every ball off its spot by up to kShake, drawn from `random`: what a run's seed
    // does to the table, in a match of the runner and in a shot run alike.
    static void shakeBalls(platform::Engine& engine, platform::Random& random);

    struct Breaks {
        int highest = 0;
        int scoring = 0;
        int total = 0;
        int over20 = 0, over30 = 0, over50 = 0;
    };

    struct Result {
        std::uint64_t seed = 0;
        // The winning seat, -1 for none.
        int winner = -1;
        int shots = 0;
        // Shots the referee judged legal pots (on the carom table: that scored a carom).
        int legalPots = 0;
        // Shots the referee judged fouls; a plain miss that ends the visit is none.
        int fouls = 0;
        double simSeconds = 0;
        // Object balls and cue balls the break pocketed, every ball until the second shot.
        int breakPots = 0;
        int breakCueBalls = 0;
        // Scoring shots whose cue ball took three cushions before its second ball.
        int threeCushionPoints = 0;
        // Each seat's score at the end (points in snooker, caroms on the carom table), and its
        // visits to the table.
        std::array<int, 2> points{};
        std::array<int, 2> visits{};
        // Each seat's visits as breaks: the points its own pots made in a visit (snooker's
        // break), the highest and the sum over the visits that scored, and how many reached
        // 20, 30 and 50.
        std::array<Breaks, 2> breaks{};
        // Each seat's shots, legal pots and shots that pocketed the cue ball.
        std::array<int, 2> seatShots{};
        std::array<int, 2> seatLegalPots{};
        std::array<int, 2> seatScratches{};
        // The rack won in the visit of the break or the one after it: a run-out, by seat.
        std::array<int, 2> runOuts{};
        // Visits begun with the cue ball in hand after a foul, and those that won the rack.
        std::array<int, 2> inHandVisits{};
        std::array<int, 2> inHandRunOuts{};
        // Why the match was ended without a winner; empty when it finished.
        std::string stalled;
    };

    // Gives each computer of the open scene the level of its seat.
    static void applyLevels(platform::Engine& engine, const std::array<int, 2>& levels);

    MatchRunner(const CommandLine& options, std::ostream& out, std::ostream& err);
    // Exit code: 0 when every match finished, 1 otherwise.
    int run();
    // One whole match of `scene` with seat 0 at `levels[0]` and seat 1 at `levels[1]`.
    Result play(std::uint64_t seed) const;

private:
    const CommandLine& options_;
    std::ostream& out_;
    std::ostream& err_;
};
