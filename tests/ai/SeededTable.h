#pragma once
// A computer-versus-computer table opened as the match runner opens it (two computers at their
// seats' levels, the balls shaken off their spots by the seed), which keeps the referee's verdict
// on every shot and where the cue ball stood and faced when it was struck.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/MatchRunner.h"
#include "common/BaseGameManager.h"
#include "common/HubListeners.h"
#include "common/RunState.h"
#include "common/SettingsKeys.h"
#include "common/ShotVerdict.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"
#include "table/PoolBall.h"
#include "table/WhiteBall.h"

class SeededTable {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    struct Shot {
        platform::Vec3 from{0};
        platform::Vec3 forward{0};
        ShotVerdict verdict;
        bool judged = false;
    };
    std::vector<Shot> shots;
    platform::Engine engine;

    SeededTable(int scene, std::array<int, 2> levels, std::uint64_t seed) : engine(config(seed)) {
        GameScenes::registerAll(engine);
        engine.settings().setInt(SettingsKeys::nomHumans, 0);
        engine.settings().setInt(SettingsKeys::nomAI, 2);
        engine.settings().setInt(SettingsKeys::AIlevel, levels[0]);
        RunState::of(engine).isUk = true;
        if (!engine.openScene(scene)) return;
        engine.frame(kFrame);
        MatchRunner::applyLevels(engine, levels);
        platform::Random& random = engine.random();
        constexpr float s = MatchRunner::kShake;
        for (PoolBall* ball : engine.findObjectsOfType<PoolBall>())
            ball->transform().setPosition(
                ball->transform().position() +
                platform::Vec3(random.range(-s, s), 0, random.range(-s, s)));
    }

    // Runs until `count` shots are judged or the match is decided; false when it took longer
    // than `maxSeconds` of game time.
    bool runUntilJudged(std::size_t count, float maxSeconds = 120) {
        for (int i = 0; i < int(maxSeconds / kFrame); ++i) {
            if (decided_ || judgedCount() >= count) return true;
            engine.frame(kFrame);
        }
        return decided_ || judgedCount() >= count;
    }
    bool decided() const { return decided_; }

private:
    static platform::EngineConfig config(std::uint64_t seed) {
        platform::EngineConfig c;
        c.seed = seed;
        return c;
    }
    std::size_t judgedCount() const {
        std::size_t n = 0;
        for (const Shot& s : shots) n += s.judged ? 1 : 0;
        return n;
    }
    void onFire() {
        Shot s;
        if (const WhiteBall* white = engine.findObjectOfType<WhiteBall>()) {
            s.from = white->transform().position();
            s.forward = white->transform().forward();
        }
        shots.push_back(s);
    }
    void onJudged(const ShotVerdict& v) {
        decided_ = decided_ || v.decided;
        if (shots.empty() || shots.back().judged) return;
        shots.back().verdict = v;
        shots.back().judged = true;
    }

    bool decided_ = false;
    HubSubscription listening_ = HubListeners::of(engine).add([this](BaseGameManager& hub) {
        return subscriptions(hub.onFireBall.subscribeScoped(this, &SeededTable::onFire),
                             hub.onShotJudged.subscribeScoped(this, &SeededTable::onJudged));
    });
};
