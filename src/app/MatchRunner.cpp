/*
 * Plays seeded matches between two computer players and reports each as a line of figures, then
 * all of them as a summary. For each match an engine is built and a watch subscribed to the hub
 * before the scene opens; the frames then run until a verdict decides the match or a limit stalls
 * it. The watch gathers its counts from three events: a shot fired, a ball pocketed and a shot
 * judged. Its last visit must be closed before the counts are copied into the result. The results
 * are added up by seat, and averages and shares are worked out only at the end.
 */
#include "app/MatchRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "ai/AIPlayer.h"
#include "common/BaseGameManager.h"
#include "common/HubListeners.h"
#include "common/RunState.h"
#include "common/SettingsKeys.h"
#include "common/ShotVerdict.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"
#include "table/PoolBall.h"

namespace {

// What the hub tells of one match: its shots, and how the referee's verdict on each counts it.
class MatchWatch {
public:
    explicit MatchWatch(platform::Engine& engine) {
        listening_ = HubListeners::of(engine).add([this](BaseGameManager& hub) {
            return subscriptions(
                hub.onFireBall.subscribeScoped(this, &MatchWatch::onFireBall),
                hub.onBallEnterPocket.subscribeScoped(this, &MatchWatch::onBallEnterPocket),
                hub.onShotJudged.subscribeScoped(this, &MatchWatch::onShotJudged));
        });
    }
    // The handlers are subscribed with this object's address, so a copy would not be the watch the
    // hub calls.
    MatchWatch(const MatchWatch&) = delete;
    MatchWatch& operator=(const MatchWatch&) = delete;

    int shots = 0;
    // Verdicts whose `judged` flag is set; the shot limit of a match is measured against this, not
    // against `shots`.
    int judged = 0;
    int legalPots = 0;
    int fouls = 0;
    bool over = false;
    int winner = -1;
    // What the first shot pocketed, every ball until the second shot.
    int breakPots = 0;
    int breakCueBalls = 0;
    // Scoring shots whose cue ball took three cushions before its second ball: on the carom
    // table, the real three-cushion points.
    int threeCushionPoints = 0;
    // Each seat's score after the last verdict, and its visits to the table.
    std::array<int, 2> points{};
    std::array<int, 2> visits{};
    std::array<MatchRunner::Breaks, 2> breaks{};
    std::array<int, 2> runOuts{};
    std::array<int, 2> inHandVisits{};
    std::array<int, 2> inHandRunOuts{};
    std::array<int, 2> seatShots{};
    std::array<int, 2> seatLegalPots{};
    std::array<int, 2> seatScratches{};

    // The visit under way counts as a break once the match is over.
    void finish() { closeVisit(); }

private:
    // A visit opens with its first shot, not with the verdict that hands over the table. If seat 0
    // fires shots 1 and 2 and the second verdict names seat 1, shot 3 closes seat 0's visit and
    // opens one for seat 1 with `firstShot` 3.
    void onFireBall() {
        ++shots;
        // Both seats start at 0, so comparing them would miss the opening visit; the test for shot
        // 1 catches it.
        if (shots == 1 || nextSeat_ != shooter_) {
            // Must run before `visit_` is overwritten, since the old visit's seat and starting
            // score are needed to work out its break.
            closeVisit();
            const std::size_t seat = std::size_t(nextSeat_);
            ++visits[seat];
            // The starting score is the one after the last verdict, so points credited to this
            // seat before the visit stay out of its break.
            visit_ = {nextSeat_, points[seat], shots, lastFoul_};
            if (lastFoul_) ++inHandVisits[seat];
        }
        shooter_ = nextSeat_;
        ++seatShots[std::size_t(shooter_)];
    }
    // Does nothing when no visit is open, so it may be called before the first shot or twice in a
    // row.
    void closeVisit() {
        if (visit_.seat < 0) return;
        MatchRunner::Breaks& b = breaks[std::size_t(visit_.seat)];
        const int made = points[std::size_t(visit_.seat)] - visit_.startPoints;
        // Visits that made nothing are left out, which keeps `scoring` the right divisor for an
        // average break.
        if (made > 0) {
            ++b.scoring;
            b.total += made;
            b.highest = std::max(b.highest, made);
            // Each comparison adds 0 or 1, and the thresholds overlap: a break of 34 counts under
            // `over20` and `over30` but not `over50`.
            b.over20 += made >= 20;
            b.over30 += made >= 30;
            b.over50 += made >= 50;
        }
        visit_.seat = -1;
    }
    // `shots` stays 1 from the break until the second shot is fired, so balls that drop late still
    // belong to the break.
    void onBallEnterPocket(const std::string&, PoolBall* ball) {
        if (shots != 1 || !ball) return;
        ++(ball->isCueBall() ? breakCueBalls : breakPots);
    }
    // Credits the shot to `shooter_`, which still names the seat that fired it; `nextSeat_` moves
    // on here and reaches `shooter_` only with the next shot.
    void onShotJudged(const ShotVerdict& v) {
        if (v.judged) ++judged;
        // Two flags are at work: the tally follows `countedFoul`, while the cue ball in hand for
        // the next visit follows `foul`.
        if (v.countedFoul) ++fouls;
        if (v.scored) ++legalPots;
        if (v.scored) ++seatLegalPots[std::size_t(shooter_)];
        if (std::find(v.pocketed.begin(), v.pocketed.end(), "WhiteBall") != v.pocketed.end())
            ++seatScratches[std::size_t(shooter_)];
        if (v.scored && v.cushionsBeforeSecondBall >= 3) ++threeCushionPoints;
        points = {v.scoreP1, v.scoreP2};
        // Any value other than 0 or 1 leaves the seat as it was, which also keeps it a valid array
        // index.
        if (v.nextTurn == 0 || v.nextTurn == 1) nextSeat_ = v.nextTurn;
        lastFoul_ = v.foul;
        // Only the first deciding verdict sets the winner; later ones cannot change it or count a
        // run-out twice.
        if (v.decided && !over) {
            over = true;
            winner = v.winner;
            // The visit is still open here, so a win by the seat at the table can be told from one
            // handed over by the other seat's shot.
            if (winner >= 0 && winner == visit_.seat) {
                // A visit that starts at shot 1 is the breaker's; one that starts at shot 2
                // follows a break that lost the table. A winning visit from shot 3 on is no
                // run-out.
                if (visit_.firstShot <= 2) ++runOuts[std::size_t(winner)];
                if (visit_.inHand) ++inHandRunOuts[std::size_t(winner)];
            }
        }
    }

    // The seat of the shot under way, and the seat the referee gave the next one to.
    int shooter_ = 0;
    // Seat 0 is taken to break, as no verdict has named a seat before the first shot.
    int nextSeat_ = 0;
    // The last verdict was a foul: the next visit begins with the cue ball in hand.
    bool lastFoul_ = false;
    // A `seat` of -1 means that no visit is open.
    struct Visit {
        int seat = -1;
        int startPoints = 0;
        int firstShot = 0;
        bool inHand = false;
    } visit_;

    // Declared last, so it is destroyed first, while the counters above still exist.
    HubSubscription listening_;
};

// Fixed-point text with `places` digits after the point: 2.5 with 2 places gives "2.50". Text
// beyond 63 characters is cut.
std::string decimal(double v, int places) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, v);
    return text;
}

}  // namespace

// The separator is put before each number, so a single scene gets none and two are joined by " or
// " alone.
std::string MatchRunner::sceneList() {
    std::string list;
    for (std::size_t i = 0; i < SceneIndex::Matches.size(); ++i)
        list += (i == 0                                ? ""
                 : i + 1 == SceneIndex::Matches.size() ? " or "
                                                       : ", ") +
                std::to_string(SceneIndex::Matches[i]);
    return list;
}

// Players whose index is neither 0 nor 1 keep the level they have.
void MatchRunner::applyLevels(platform::Engine& engine, const std::array<int, 2>& levels) {
    for (AIPlayer* player : engine.findObjectsOfType<AIPlayer>())
        if (player->playerIndex >= 0 && player->playerIndex < int(levels.size()))
            player->AIlevel = levels[std::size_t(player->playerIndex)];
}

// The height y is left alone, so a ball moves only across the table; the cue ball is shaken like
// the others.
void MatchRunner::shakeBalls(platform::Engine& engine, platform::Random& random) {
    for (PoolBall* ball : engine.findObjectsOfType<PoolBall>()) {
        const platform::Vec3 p = ball->transform().position();
        ball->transform().setPosition(
            p + platform::Vec3(random.range(-kShake, kShake), 0, random.range(-kShake, kShake)));
    }
}

// Keeps references to the options and both streams, so all three must outlive the runner.
MatchRunner::MatchRunner(const CommandLine& options, std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err) {}

MatchRunner::Result MatchRunner::play(std::uint64_t seed) const {
    Result result;
    result.seed = seed;
    const std::array<int, 2> levels = options_.seatLevels();
    platform::EngineConfig config;
    config.seed = seed;
    const platform::LogLevel least =
        options_.verbose ? platform::LogLevel::Debug : platform::LogLevel::Warning;
    // Lines below the chosen level are dropped; `least` is captured by value because the sink is
    // moved into the engine with the config.
    config.logSink = [this, least](platform::LogLevel level, const std::string& line) {
        if (level >= least) err_ << line << "\n";
    };
    platform::Engine engine(std::move(config));
    GameScenes::registerAll(engine);
    platform::Settings& settings = engine.settings();
    settings.setInt(SettingsKeys::nomHumans, 0);
    settings.setInt(SettingsKeys::nomAI, 2);
    // This one setting holds seat 0's level only; `applyLevels` gives each seat its own once the
    // players exist.
    settings.setInt(SettingsKeys::AIlevel, levels[0]);
    // The runner's matches are judged and reported in English.
    RunState::of(engine).isUk = true;
    RunState::of(engine).officialRules = options_.officialRules.value_or(false);
    // Declared after the engine, so it is destroyed before it.
    MatchWatch watch(engine);
    // On failure the result goes back with its seed and reason but zero counts and no winner, so
    // `run` still counts it as a stalled match.
    if (!engine.openScene(options_.scene)) {
        result.stalled = "the scene did not open";
        return result;
    }
    const float frameTime = options_.frameTime;
    // The players and the balls exist after the first frame, and no shot is chosen in it.
    engine.frame(frameTime);
    // Levels and shake both go in before the next frame, so that they are in place for the first
    // shot.
    applyLevels(engine, levels);
    shakeBalls(engine, engine.random());

    // The frame count that matches the time limit: frames of 0.02 s give 120 / 0.02 = 6000. The
    // frame time must not be zero.
    const long frameLimit = long(kNoShotSeconds / frameTime);
    int shotsSeen = watch.shots;
    double lastShot = engine.time().time();
    long framesSinceShot = 0;
    while (!watch.over) {
        engine.frame(frameTime);
        // A change in the watch's counter marks a new shot and restarts both limits, the simulated
        // clock and the frame count.
        if (watch.shots != shotsSeen) {
            shotsSeen = watch.shots;
            lastShot = engine.time().time();
            framesSinceShot = 0;
        } else if (++framesSinceShot > frameLimit ||
                   engine.time().time() - lastShot > kNoShotSeconds) {
            result.stalled = "no shot for " + decimal(kNoShotSeconds, 0) + " s";
            break;
        }
        // Checking `over` again lets a match decided by the very verdict that reaches the limit
        // count as finished.
        if (!watch.over && watch.judged >= kShotLimit) {
            result.stalled = "no winner after " + std::to_string(kShotLimit) + " shots";
            break;
        }
    }
    // No further shot will close the last visit, so without this the final break would be missing
    // from the figures copied next.
    watch.finish();
    result.breaks = watch.breaks;
    result.runOuts = watch.runOuts;
    result.seatShots = watch.seatShots;
    result.seatLegalPots = watch.seatLegalPots;
    result.seatScratches = watch.seatScratches;
    result.inHandVisits = watch.inHandVisits;
    result.inHandRunOuts = watch.inHandRunOuts;
    result.winner = watch.over ? watch.winner : -1;
    result.shots = watch.shots;
    result.legalPots = watch.legalPots;
    result.fouls = watch.fouls;
    result.breakPots = watch.breakPots;
    result.breakCueBalls = watch.breakCueBalls;
    result.threeCushionPoints = watch.threeCushionPoints;
    result.points = watch.points;
    result.visits = watch.visits;
    result.simSeconds = engine.time().time();
    return result;
}

int MatchRunner::run() {
    const std::array<int, 2> levels = options_.seatLevels();
    const long matches = options_.matches.value_or(1);
    long finished = 0, stalled = 0, shots = 0, legalPots = 0, fouls = 0;
    long breakPots = 0, breakScratches = 0, threeCushionPoints = 0;
    std::array<long, 2> wins{}, points{}, visits{};
    std::array<long, 2> runOuts{}, inHandVisits{}, inHandRunOuts{};
    std::array<long, 2> seatShots{}, seatLegalPots{}, seatScratches{};
    std::array<Breaks, 2> breaks{};
    double simSeconds = 0;
    const auto started = std::chrono::steady_clock::now();
    for (long i = 0; i < matches; ++i) {
        // Seeds run on from the first: with a base of 7, the third match plays seed 9 and can be
        // repeated alone by giving that seed.
        const Result r = play(options_.seed.value_or(CommandLine::kReplaySeed) + std::uint64_t(i));
        shots += r.shots;
        legalPots += r.legalPots;
        fouls += r.fouls;
        simSeconds += r.simSeconds;
        breakPots += r.breakPots;
        threeCushionPoints += r.threeCushionPoints;
        // Counts matches, not balls, so that dividing by the number of matches gives a share.
        if (r.breakCueBalls > 0) ++breakScratches;
        for (std::size_t seat = 0; seat < 2; ++seat) {
            points[seat] += r.points[seat];
            visits[seat] += r.visits[seat];
            runOuts[seat] += r.runOuts[seat];
            seatShots[seat] += r.seatShots[seat];
            seatLegalPots[seat] += r.seatLegalPots[seat];
            seatScratches[seat] += r.seatScratches[seat];
            inHandVisits[seat] += r.inHandVisits[seat];
            inHandRunOuts[seat] += r.inHandRunOuts[seat];
            const Breaks& b = r.breaks[seat];
            Breaks& all = breaks[seat];
            // The highest break is carried over as a maximum; the other figures are sums.
            all.highest = std::max(all.highest, b.highest);
            all.scoring += b.scoring;
            all.total += b.total;
            all.over20 += b.over20;
            all.over30 += b.over30;
            all.over50 += b.over50;
        }
        // A match without a winner has -1 and adds to neither seat.
        if (r.winner == 0 || r.winner == 1) ++wins[std::size_t(r.winner)];
        std::string line =
            "match " + std::to_string(i + 1) +
            ": winner=" + (r.winner >= 0 ? std::to_string(r.winner) : "none") +
            " shots=" + std::to_string(r.shots) + " legal_pots=" + std::to_string(r.legalPots) +
            " fouls=" + std::to_string(r.fouls) + " sim_seconds=" + decimal(r.simSeconds, 1);
        if (options_.figures)
            line += " break_pots=" + std::to_string(r.breakPots) +
                    " break_cue_balls=" + std::to_string(r.breakCueBalls) +
                    " points0=" + std::to_string(r.points[0]) +
                    " points1=" + std::to_string(r.points[1]) +
                    " visits0=" + std::to_string(r.visits[0]) +
                    " visits1=" + std::to_string(r.visits[1]) +
                    " three_cushion_points=" + std::to_string(r.threeCushionPoints) +
                    " highest_break0=" + std::to_string(r.breaks[0].highest) +
                    " highest_break1=" + std::to_string(r.breaks[1].highest) +
                    " run_outs0=" + std::to_string(r.runOuts[0]) +
                    " run_outs1=" + std::to_string(r.runOuts[1]);
        if (r.stalled.empty()) {
            ++finished;
        } else {
            ++stalled;
            line += " stalled: " + r.stalled + ", seed=" + std::to_string(r.seed);
        }
        // Flushed after each match, so that progress shows during a long run.
        out_ << line << "\n" << std::flush;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Per-match averages divide by all matches played, stalled ones included.
    const double n = double(matches);
    // A zero whole gives "0.000" instead of a division by zero; 3 of 8 gives "0.375".
    const auto share = [](long part, long whole) {
        return decimal(whole > 0 ? double(part) / double(whole) : 0, 3);
    };
    out_ << "summary: scene=" << options_.scene;
    // Named only when asked for, so that a run by the game's own rules reads as it always has.
    if (options_.officialRules.value_or(false)) out_ << " rules=official";
    out_ << " levels=" << levels[0] << "," << levels[1] << " matches=" << matches
         << " finished=" << finished << " stalled=" << stalled
         << " shots_per_match=" << decimal(double(shots) / n, 2)
         << " legal_pot_share=" << share(legalPots, shots)
         << " fouls_per_match=" << decimal(double(fouls) / n, 2) << " wins0=" << wins[0]
         << " wins1=" << wins[1] << " sim_seconds=" << decimal(simSeconds, 1);
    // The divisors differ: break scratches are shared over matches, points over visits, and
    // three-cushion points over scoring shots.
    if (options_.figures)
        out_ << " break_pots_per_match=" << decimal(double(breakPots) / n, 2)
             << " break_scratch_share=" << share(breakScratches, matches)
             << " points_per_visit0=" << share(points[0], visits[0])
             << " points_per_visit1=" << share(points[1], visits[1])
             << " three_cushion_share=" << share(threeCushionPoints, legalPots);
    if (options_.figures)
        for (std::size_t seat = 0; seat < 2; ++seat) {
            // The average break covers scoring visits only: visits of 5, 0 and 10 points give 15
            // over 2, or 7.50.
            const Breaks& b = breaks[seat];
            const std::string s = std::to_string(seat);
            out_ << " legal_pot_share" << s << "=" << share(seatLegalPots[seat], seatShots[seat])
                 << " scratch_share" << s << "=" << share(seatScratches[seat], seatShots[seat])
                 << " run_out_share" << s << "=" << share(runOuts[seat], matches)
                 << " in_hand_run_out_share" << s << "="
                 << share(inHandRunOuts[seat], inHandVisits[seat]) << " highest_break" << s << "="
                 << b.highest << " average_break" << s << "="
                 << decimal(b.scoring > 0 ? double(b.total) / b.scoring : 0, 2) << " breaks_20_"
                 << s << "=" << b.over20 << " breaks_30_" << s << "=" << b.over30 << " breaks_50_"
                 << s << "=" << b.over50;
        }
    out_ << " wall_seconds=" << decimal(wall, 2) << "\n";
    return stalled == 0 ? 0 : 1;
}
