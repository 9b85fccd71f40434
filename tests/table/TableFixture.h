#pragma once
// A real table scene in a headless engine, and a recorder of what the hub announced.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/BaseGameManager.h"
#include "core/staticValues.h"
#include "platform/platform.h"
#include "scenes/TableBuilder.h"
#include "table/WhiteBall.h"

class HubRecorder {
public:
    HubRecorder() {
        BaseGameManager::onFireBall.subscribe(this, &HubRecorder::onFireBall);
        BaseGameManager::onWhiteBallHitBall.subscribe(this, &HubRecorder::onWhiteBallHitBall);
        BaseGameManager::onBallEnterPocket.subscribe(this, &HubRecorder::onBallEnterPocket);
        BaseGameManager::onBallHitWall.subscribe(this, &HubRecorder::onBallHitWall);
    }
    ~HubRecorder() {
        BaseGameManager::onFireBall.unsubscribe(this, &HubRecorder::onFireBall);
        BaseGameManager::onWhiteBallHitBall.unsubscribe(this, &HubRecorder::onWhiteBallHitBall);
        BaseGameManager::onBallEnterPocket.unsubscribe(this, &HubRecorder::onBallEnterPocket);
        BaseGameManager::onBallHitWall.unsubscribe(this, &HubRecorder::onBallHitWall);
    }
    int fireBalls = 0;
    int wallHits = 0;
    std::vector<std::string> firstBalls;
    // (pocket id, ball name, ball still unpocketed when announced)
    std::vector<std::pair<std::string, std::string>> pockets;
    bool announcedBeforePocketed = true;

private:
    void onFireBall() { ++fireBalls; }
    void onBallHitWall(platform::Vec3) { ++wallHits; }
    void onWhiteBallHitBall(bool, PoolBall* ball) {
        firstBalls.push_back(ball->gameObject().name());
    }
    void onBallEnterPocket(const std::string& id, PoolBall* ball) {
        pockets.emplace_back(id, ball->gameObject().name());
        announcedBeforePocketed = announcedBeforePocketed && !ball->pocketed;
    }
};

class TableFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    platform::Engine engine;

    void SetUp() override { staticValues::isPause = false; }

    // Opens a table built from `def` as the scene with `index`, which decides the rules
    // the balls follow.
    void open(int index, TableDef def = TableDef::eightBall()) {
        engine.sceneTable().add(index, "Table",
                                [def](platform::Scene& s) { TableBuilder::build(s, def); });
        ASSERT_TRUE(engine.openScene(index));
        run(0.1f);
    }
    void run(float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) engine.frame(kFrame);
    }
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
