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
    MatchWatch(const MatchWatch&) = delete;
    MatchWatch& operator=(const MatchWatch&) = delete;

    int shots = 0;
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

private:
    void onFireBall() {
        ++shots;
        if (shots == 1 || nextSeat_ != shooter_) ++visits[std::size_t(nextSeat_)];
        shooter_ = nextSeat_;
    }
    void onBallEnterPocket(const std::string&, PoolBall* ball) {
        if (shots != 1 || !ball) return;
        ++(ball->isCueBall() ? breakCueBalls : breakPots);
    }
    void onShotJudged(const ShotVerdict& v) {
        if (v.judged) ++judged;
        if (v.countedFoul) ++fouls;
        if (v.scored) ++legalPots;
        if (v.scored && v.cushionsBeforeSecondBall >= 3) ++threeCushionPoints;
        points = {v.scoreP1, v.scoreP2};
        if (v.nextTurn == 0 || v.nextTurn == 1) nextSeat_ = v.nextTurn;
        if (v.decided && !over) {
            over = true;
            winner = v.winner;
        }
    }

    // The seat of the shot under way, and the seat the referee gave the next one to.
    int shooter_ = 0;
    int nextSeat_ = 0;

    HubSubscription listening_;
};

std::string decimal(double v, int places) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, v);
    return text;
}

}  // namespace

std::string MatchRunner::sceneList() {
    std::string list;
    for (std::size_t i = 0; i < SceneIndex::Matches.size(); ++i)
        list += (i == 0                                ? ""
                 : i + 1 == SceneIndex::Matches.size() ? " or "
                                                       : ", ") +
                std::to_string(SceneIndex::Matches[i]);
    return list;
}

void MatchRunner::applyLevels(platform::Engine& engine, const std::array<int, 2>& levels) {
    for (AIPlayer* player : engine.findObjectsOfType<AIPlayer>())
        if (player->playerIndex >= 0 && player->playerIndex < int(levels.size()))
            player->AIlevel = levels[std::size_t(player->playerIndex)];
}

void MatchRunner::shakeBalls(platform::Engine& engine) {
    platform::Random& random = engine.random();
    for (PoolBall* ball : engine.findObjectsOfType<PoolBall>()) {
        const platform::Vec3 p = ball->transform().position();
        ball->transform().setPosition(
            p + platform::Vec3(random.range(-kShake, kShake), 0, random.range(-kShake, kShake)));
    }
}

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
    config.logSink = [this, least](platform::LogLevel level, const std::string& line) {
        if (level >= least) err_ << line << "\n";
    };
    platform::Engine engine(std::move(config));
    GameScenes::registerAll(engine);
    platform::Settings& settings = engine.settings();
    settings.setInt(SettingsKeys::nomHumans, 0);
    settings.setInt(SettingsKeys::nomAI, 2);
    settings.setInt(SettingsKeys::AIlevel, levels[0]);
    // The runner's matches are judged and reported in English.
    RunState::of(engine).isUk = true;
    RunState::of(engine).officialRules = options_.officialRules.value_or(false);
    MatchWatch watch(engine);
    if (!engine.openScene(options_.scene)) {
        result.stalled = "the scene did not open";
        return result;
    }
    const float frameTime = options_.frameTime;
    // The players and the balls exist after the first frame, and no shot is chosen in it.
    engine.frame(frameTime);
    applyLevels(engine, levels);
    shakeBalls(engine);

    const long frameLimit = long(kNoShotSeconds / frameTime);
    int shotsSeen = watch.shots;
    double lastShot = engine.time().time();
    long framesSinceShot = 0;
    while (!watch.over) {
        engine.frame(frameTime);
        if (watch.shots != shotsSeen) {
            shotsSeen = watch.shots;
            lastShot = engine.time().time();
            framesSinceShot = 0;
        } else if (++framesSinceShot > frameLimit ||
                   engine.time().time() - lastShot > kNoShotSeconds) {
            result.stalled = "no shot for " + decimal(kNoShotSeconds, 0) + " s";
            break;
        }
        if (!watch.over && watch.judged >= kShotLimit) {
            result.stalled = "no winner after " + std::to_string(kShotLimit) + " shots";
            break;
        }
    }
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
    double simSeconds = 0;
    const auto started = std::chrono::steady_clock::now();
    for (long i = 0; i < matches; ++i) {
        const Result r = play(options_.seed.value_or(CommandLine::kReplaySeed) + std::uint64_t(i));
        shots += r.shots;
        legalPots += r.legalPots;
        fouls += r.fouls;
        simSeconds += r.simSeconds;
        breakPots += r.breakPots;
        threeCushionPoints += r.threeCushionPoints;
        if (r.breakCueBalls > 0) ++breakScratches;
        for (std::size_t seat = 0; seat < 2; ++seat) {
            points[seat] += r.points[seat];
            visits[seat] += r.visits[seat];
        }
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
                    " three_cushion_points=" + std::to_string(r.threeCushionPoints);
        if (r.stalled.empty()) {
            ++finished;
        } else {
            ++stalled;
            line += " stalled: " + r.stalled + ", seed=" + std::to_string(r.seed);
        }
        out_ << line << "\n" << std::flush;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double n = double(matches);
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
    if (options_.figures)
        out_ << " break_pots_per_match=" << decimal(double(breakPots) / n, 2)
             << " break_scratch_share=" << share(breakScratches, matches)
             << " points_per_visit0=" << share(points[0], visits[0])
             << " points_per_visit1=" << share(points[1], visits[1])
             << " three_cushion_share=" << share(threeCushionPoints, legalPots);
    out_ << " wall_seconds=" << decimal(wall, 2) << "\n";
    return stalled == 0 ? 0 : 1;
}
