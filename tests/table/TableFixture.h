#pragma once
// A real table scene in a headless engine, with the recorders of what its hub announced.

#include <gtest/gtest.h>

#include <string>

#include "BallEventRecorder.h"
#include "common/BaseGameManager.h"
#include "common/MatchContext.h"
#include "common/RunState.h"
#include "platform/platform.h"
#include "scenes/TableBuilder.h"
#include "support/EngineRun.h"
#include "support/HubRecorder.h"
#include "support/SceneGames.h"
#include "table/WhiteBall.h"

class TableFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    platform::Engine engine;

    // Opens a table built from `def` as the scene with `index`, which decides the rules
    // the balls follow.
    void open(int index, const TableDef& def = TableDef::eightBall()) {
        engine.sceneTable().add(index, "Table", [def](platform::Scene& s) {
            test_support::describeGameOf(s);
            TableBuilder::build(s, def);
        });
        ASSERT_TRUE(engine.openScene(index));
        run(0.1f);
    }
    void run(float seconds) { test_support::runFor(engine, seconds, kFrame); }
    RunState& runState() { return RunState::of(engine); }
    BaseGameManager& hub() { return hubOf(engine.activeScene()); }
    bool allAtRest() {
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
            if (!b->isDoneRolling()) return false;
        return true;
    }
    // Runs until every ball is done; the game time it took, or a negative value.
    float runUntilRest(float maxSeconds = 60) {
        const double t0 = engine.time().time();
        for (int i = 0; i < int(maxSeconds / kFrame); ++i) {
            engine.frame(kFrame);
            if (allAtRest()) return float(engine.time().time() - t0);
        }
        return -1;
    }
    PoolBall* ball(const std::string& name) {
        platform::GameObject* o = engine.find(name);
        return o ? o->getComponent<PoolBall>() : nullptr;
    }
    WhiteBall* cue() { return engine.findObjectOfType<WhiteBall>(); }
    // Puts a ball somewhere at rest, as a scene would have.
    void place(PoolBall& b, platform::Vec3 p) {
        b.transform().setPosition(p);
        b.m_rigidbody->setVelocity(platform::Vec3(0));
        b.m_rigidbody->setAngularVelocity(platform::Vec3(0));
    }
    // Strikes the cue ball towards a point on the table with an impulse.
    void strikeAt(platform::Vec3 target, float impulse) {
        WhiteBall* w = cue();
        platform::Vec3 d = target - w->transform().position();
        d.y = 0;
        w->fireBall(platform::normalizeOrZero(d) * impulse);
    }
};
