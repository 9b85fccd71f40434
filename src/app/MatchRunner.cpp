/*
 * Plays computer-versus-computer matches one after another and writes a result line for each and a
 * summary of them all. The outer loop gives each match its seed and adds up the results; a match
 * builds its own engine, opens the scene and steps frames until there is a winner or a limit is
 * passed. Shots, pots and fouls reach MatchWatch through the static events of BaseGameManager, so
 * it must be subscribed while the match runs. Flags and winner are static too and outlive an
 * engine, hence the reset before each match.
 */
#include "app/MatchRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "ai/AIPlayer.h"
#include "common/SettingsKeys.h"
#include "core/BaseGameManager.h"
#include "core/PoolGameScript.h"
#include "core/staticValues.h"
#include "cue/HumanPlayer.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"
#include "table/PoolBall.h"

namespace {

// What the hub tells of one match: its shots, each judged when the referee has judged it (at the
// stop of the balls), by the referee's own classification.
class MatchWatch {
public:
    // Eight-ball and snooker are read through the referee's classification; nine-ball and
    // three-cushion are judged from the events alone.
    explicit MatchWatch(int scene)
        : carom_(scene == SceneIndex::ThreeCushion),
          classified_(scene != SceneIndex::NineBall && scene != SceneIndex::ThreeCushion) {
        BaseGameManager::onFireBall.subscribe(this, &MatchWatch::onFireBall);
        BaseGameManager::onBallEnterPocket.subscribe(this, &MatchWatch::onBallEnterPocket);
        BaseGameManager::onFoul.subscribe(this, &MatchWatch::onFoul);
        BaseGameManager::onBallStop.subscribe(this, &MatchWatch::onBallStop);
        BaseGameManager::onGameOver.subscribe(this, &MatchWatch::onGameOver);
    }
    // The events are static and outlive the watch, so a subscription left behind would call a
    // destroyed object in the next match.
    ~MatchWatch() {
        BaseGameManager::onFireBall.unsubscribe(this, &MatchWatch::onFireBall);
        BaseGameManager::onBallEnterPocket.unsubscribe(this, &MatchWatch::onBallEnterPocket);
        BaseGameManager::onFoul.unsubscribe(this, &MatchWatch::onFoul);
        BaseGameManager::onBallStop.unsubscribe(this, &MatchWatch::onBallStop);
        BaseGameManager::onGameOver.unsubscribe(this, &MatchWatch::onGameOver);
    }
    // The events hold this object's address; a copy would be unsubscribed by its destructor
    // without ever having subscribed.
    MatchWatch(const MatchWatch&) = delete;
    MatchWatch& operator=(const MatchWatch&) = delete;

    // The match's referee, whose classification of each shot is read.
    platform::Ref<PoolGameScript> referee;
    int shots = 0;
    // Lags behind shots while the balls roll, since a shot is counted when fired but judged at the
    // stop.
    int judged = 0;
    int legalPots = 0;
    int fouls = 0;
    bool over = false;
    int winner = -1;

    // The shot that decided the match is not judged by the referee: it counts as a pot when it
    // pocketed a ball without a foul.
    void finish() {
        // A shot that reached the stop of the balls was counted there, and must not be counted
        // twice.
        if (!pending_) return;
        pending_ = false;
        if (!foulRaised_ && (pots_ > 0 || carom_)) ++legalPots;
    }

private:
    void onFireBall() {
        // The facts of the last shot are wiped here, so a foul raised between two shots does not
        // stain the next one.
        ++shots;
        pending_ = true;
        pots_ = 0;
        foulRaised_ = false;
    }
    void onBallEnterPocket(const std::string&, PoolBall* ball) {
        // The cue ball going down is no pot, and neither is a ball that drops while no shot is
        // under way.
        if (pending_ && ball && !ball->isCueBall()) ++pots_;
    }
    // Raised for every shot that ends the visit, a plain miss included.
    void onFoul(const std::string&) { foulRaised_ = true; }
    void onBallStop() {
        // A stop with no shot before it, or a second stop after the same shot, is not a judgement.
        if (!pending_) return;
        pending_ = false;
        ++judged;
        // Eight-ball and snooker classify the shot: -1 a legal pot, 1 and 2 fouls. Nine-ball
        // raises the foul of every foul it finds, and the carom game raises one for a shot that
        // missed the carom: there a shot without one scored.
        if (classified_) {
            // A value of 0, also used when there is no referee, counts as neither foul nor pot: a
            // shot with tipoFalta 0 raises judged alone, even if the foul event came.
            const int kind = referee ? referee->tipoFalta : 0;
            if (kind >= 1) ++fouls;
            if (kind == -1) ++legalPots;
        } else if (carom_) {
            // Only legalPots can grow on the carom table; its fouls stay 0.
            if (!foulRaised_) ++legalPots;
        } else if (foulRaised_) {
            // Tested before the pots, so a shot that pockets a ball and also fouls counts as a
            // foul only.
            ++fouls;
        } else if (pots_ > 0) {
            ++legalPots;
        }
    }
    void onGameOver(const std::string&) {
        // The first decision stands; a later event cannot change the winner noted for this match.
        if (over) return;
        over = true;
        winner = PoolGameScript::winner;
    }

    bool carom_;
    bool classified_;
    // True from the firing of a shot until it is judged or finish() closes it.
    bool pending_ = false;
    int pots_ = 0;
    bool foulRaised_ = false;
};

// The run-wide state a match starts from, as at launch, so that a match does not depend on the
// one played before it.
void resetRunFlags() {
    staticValues::isPause = false;
    staticValues::isUk = true;
    PoolGameScript::sacarBolaBlanca = true;
    HumanPlayer::sacarBolaBlanca = true;
}

// Rounds to the given number of places: decimal(2.346, 2) gives "2.35" and decimal(120, 0) gives
// "120".
std::string decimal(double v, int places) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, v);
    return text;
}

}  // namespace

std::string MatchRunner::sceneList() {
    std::string list;
    // The first number gets no separator, the last gets " or " and those between get a comma. The
    // first is tested before the last, so a list of one has no " or ".
    for (std::size_t i = 0; i < SceneIndex::Matches.size(); ++i)
        list += (i == 0                                ? ""
                 : i + 1 == SceneIndex::Matches.size() ? " or "
                                                       : ", ") +
                std::to_string(SceneIndex::Matches[i]);
    return list;
}

void MatchRunner::applyLevels(platform::Engine& engine, const std::array<int, 2>& levels) {
    // A player whose index is not 0 or 1 keeps its level. The test for a negative index must come
    // before the cast to std::size_t, which would turn -1 into a huge index.
    for (AIPlayer* player : engine.findObjectsOfType<AIPlayer>())
        if (player->playerIndex >= 0 && player->playerIndex < int(levels.size()))
            player->AIlevel = levels[std::size_t(player->playerIndex)];
}

// Options and streams are kept as references, so they must outlive the runner.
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
    // One setting cannot hold two levels: both seats start from seat 0's, and applyLevels sets
    // each its own once the players exist.
    settings.setInt(SettingsKeys::AIlevel, levels[0]);
    resetRunFlags();
    // Subscribed before the scene opens, so that no event of its start is missed. Declared after
    // the engine, it is destroyed first, while the engine still stands.
    MatchWatch watch(options_.scene);
    if (!engine.openScene(options_.scene)) {
        // The result keeps winner -1 and zero counts; the filled reason makes run() count the
        // match as stalled.
        result.stalled = "the scene did not open";
        return result;
    }
    const float frameTime = options_.frameTime;
    // The players and the balls exist after the first frame, and no shot is chosen in it.
    engine.frame(frameTime);
    watch.referee = engine.findObjectOfType<PoolGameScript>();
    applyLevels(engine, levels);
    // The shake draws from the engine's own generator, seeded above, so the seed settles it. Two
    // numbers are drawn for each ball, and C++ leaves open which of the two calls runs first, so
    // another build may swap x and z.
    platform::Random& random = engine.random();
    for (PoolBall* ball : engine.findObjectsOfType<PoolBall>()) {
        const platform::Vec3 p = ball->transform().position();
        ball->transform().setPosition(
            p + platform::Vec3(random.range(-kShake, kShake), 0, random.range(-kShake, kShake)));
    }

    // The same limit in frames, for a clock that stands still: with a frame time of 0.02 s, 120 s
    // make 6000 frames.
    const long frameLimit = long(kNoShotSeconds / frameTime);
    int shotsSeen = watch.shots;
    double lastShot = engine.time().time();
    long framesSinceShot = 0;
    while (!watch.over) {
        engine.frame(frameTime);
        // Any new shot restarts both limits, the simulated time and the frame count.
        if (watch.shots != shotsSeen) {
            shotsSeen = watch.shots;
            lastShot = engine.time().time();
            framesSinceShot = 0;
        } else if (++framesSinceShot > frameLimit ||
                   engine.time().time() - lastShot > kNoShotSeconds) {
            result.stalled = "no shot for " + decimal(kNoShotSeconds, 0) + " s";
            break;
        }
        // The match may be won in the very frame that brings the last allowed judgement; that is a
        // win, not a stall.
        if (!watch.over && watch.judged >= kShotLimit) {
            result.stalled = "no winner after " + std::to_string(kShotLimit) + " shots";
            break;
        }
    }
    // The deciding shot may still be pending, so it is closed before the counts are copied.
    watch.finish();
    result.winner = watch.over ? watch.winner : -1;
    result.shots = watch.shots;
    result.legalPots = watch.legalPots;
    result.fouls = watch.fouls;
    result.simSeconds = engine.time().time();
    return result;
}

int MatchRunner::run() {
    const std::array<int, 2> levels = options_.seatLevels();
    const long matches = options_.matches.value_or(1);
    long finished = 0, stalled = 0, shots = 0, legalPots = 0, fouls = 0;
    std::array<long, 2> wins{};
    double simSeconds = 0;
    // A steady clock does not jump when the system time is changed.
    const auto started = std::chrono::steady_clock::now();
    for (long i = 0; i < matches; ++i) {
        // Seeds run on from the first: with seed 10 the third match plays seed 12, and can be
        // repeated alone by giving 12 as the seed.
        const Result r = play(options_.seed.value_or(CommandLine::kReplaySeed) + std::uint64_t(i));
        shots += r.shots;
        legalPots += r.legalPots;
        fouls += r.fouls;
        simSeconds += r.simSeconds;
        // Only 0 and 1 are valid places in wins; -1 stands for no winner.
        if (r.winner == 0 || r.winner == 1) ++wins[std::size_t(r.winner)];
        std::string line =
            "match " + std::to_string(i + 1) +
            ": winner=" + (r.winner >= 0 ? std::to_string(r.winner) : "none") +
            " shots=" + std::to_string(r.shots) + " legal_pots=" + std::to_string(r.legalPots) +
            " fouls=" + std::to_string(r.fouls) + " sim_seconds=" + decimal(r.simSeconds, 1);
        if (r.stalled.empty()) {
            ++finished;
        } else {
            ++stalled;
            line += " stalled: " + r.stalled + ", seed=" + std::to_string(r.seed);
        }
        // Flushed after each match, so a long run shows its progress and keeps its lines if it is
        // stopped.
        out_ << line << "\n" << std::flush;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double n = double(matches);
    // The averages and the pot share take in the shots of stalled matches too. The share is 0 when
    // no shot was fired, which avoids dividing by zero.
    out_ << "summary: scene=" << options_.scene << " levels=" << levels[0] << "," << levels[1]
         << " matches=" << matches << " finished=" << finished << " stalled=" << stalled
         << " shots_per_match=" << decimal(double(shots) / n, 2)
         << " legal_pot_share=" << decimal(shots > 0 ? double(legalPots) / double(shots) : 0, 3)
         << " fouls_per_match=" << decimal(double(fouls) / n, 2) << " wins0=" << wins[0]
         << " wins1=" << wins[1] << " sim_seconds=" << decimal(simSeconds, 1)
         << " wall_seconds=" << decimal(wall, 2) << "\n";
    return stalled == 0 ? 0 : 1;
}
