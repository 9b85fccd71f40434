#pragma once
// A real match scene of the game with computer players, in a headless engine: the table as the
// game builds it, the computers spawned from their templates, and the means to lay out the balls
// before a computer decides and to watch the shots it fires.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/AIPlayer.h"
#include "common/BaseGameManager.h"
#include "common/HubListeners.h"
#include "common/MatchContext.h"
#include "common/RunState.h"
#include "common/SettingsKeys.h"
#include "core/PoolGameScript.h"
#include "cue/PoolCue.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"
#include "support/EngineRun.h"
#include "table/WhiteBall.h"

class ComputerFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // What the cue and the cue ball were when a shot was fired.
    struct Shot {
        float power = 0;
        platform::Vec3 from{0};
        platform::Vec3 forward{0};
        std::string firer;
    };
    std::vector<Shot> shots;
    platform::Engine engine;

    void SetUp() override {
        RunState::of(engine).isUk = true;
        GameScenes::registerAll(engine);
    }

    // Opens a match scene and runs its first frame: the players exist, and the computer whose
    // turn it is has not decided yet (it waits 0.3 s at level 0).
    void open(int scene, int humans, int computers, int level = 0) {
        engine.settings().setInt(SettingsKeys::nomHumans, humans);
        engine.settings().setInt(SettingsKeys::nomAI, computers);
        engine.settings().setInt(SettingsKeys::AIlevel, level);
        shots.clear();
        ASSERT_TRUE(engine.openScene(scene));
        engine.frame(kFrame);
    }
    void run(float seconds) { test_support::runFor(engine, seconds, kFrame); }
    BaseGameManager& hub() { return hubOf(engine.activeScene()); }
    // Runs until a shot more than `already` has been fired; false when none came in time.
    bool runUntilShot(std::size_t already = 0, float maxSeconds = 10) {
        for (int i = 0; i < int(maxSeconds / kFrame) && shots.size() <= already; ++i)
            engine.frame(kFrame);
        return shots.size() > already;
    }

    AIPlayer* computer(int seat) {
        for (AIPlayer* p : engine.findObjectsOfType<AIPlayer>())
            if (p->playerIndex == seat) return p;
        return nullptr;
    }
    WhiteBall& cueBall() { return *engine.findObjectOfType<WhiteBall>(); }
    PoolBall* ball(const std::string& name) {
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>(true))
            if (b->gameObject().name() == name) return b;
        return nullptr;
    }
    // Puts a ball on the cloth at rest.
    void place(PoolBall& b, float x, float z) {
        b.transform().setPosition(platform::Vec3(x, -2.3f, z));
        b.m_rigidbody->setVelocity(platform::Vec3(0));
        b.m_rigidbody->setAngularVelocity(platform::Vec3(0));
    }
    // Takes every object ball but `kept` off the table (gone at the end of this frame's run).
    void keepOnly(const std::vector<std::string>& kept) {
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>()) {
            if (b->isCueBall()) continue;
            bool keep = false;
            for (const std::string& k : kept) keep = keep || b->gameObject().name() == k;
            if (!keep) engine.destroy(b->gameObject());
        }
    }

private:
    void onFire() {
        Shot s;
        if (const PoolCue* cue = engine.findObjectOfType<PoolCue>())
            s.power = cue->m_powerScalar * 100;
        const WhiteBall& white = cueBall();
        s.from = white.transform().position();
        s.forward = white.transform().forward();
        if (const PoolGameScript* referee = engine.findObjectOfType<PoolGameScript>())
            if (const BasePlayer* p = referee->m_currentPlayer.get()) s.firer = p->playerName;
        shots.push_back(s);
    }

    // Hears the fires of every match scene the test opens.
    HubSubscription listening_ = HubListeners::of(engine).add([this](BaseGameManager& hub) {
        return subscriptions(hub.onFireBall.subscribeScoped(this, &ComputerFixture::onFire));
    });
};
