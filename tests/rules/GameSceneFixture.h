#pragma once
// A real match scene of the game, as GameScenes builds it, in a headless engine with two human
// players, and the means to play shots on it: place the balls and strike the cue ball, or, where
// the rule needs a state no shot makes reliably, fire the cue ball in place and report what it
// touched and potted through the hub as the balls and the pockets do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/BaseGameManager.h"
#include "common/MatchContext.h"
#include "common/RunState.h"
#include "common/SettingsKeys.h"
#include "core/BasePlayer.h"
#include "core/PoolGameScript.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"
#include "support/EngineRun.h"
#include "support/HubRecorder.h"
#include "table/WhiteBall.h"

class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = test_support::kFrameSeconds;
    // Declared before the engine so that it outlives its teardown.
    platform::ScriptedInput input;
    platform::Engine engine;
    test_support::HubRecorder hub{engine};

    void SetUp() override {
        runState().isUk = true;
        GameScenes::registerAll(engine);
        engine.setInputSource([this](long frame, platform::Input& in) { input.feed(frame, in); });
    }

    void open(int scene, int humans = 2) {
        engine.settings().setInt(SettingsKeys::nomHumans, humans);
        engine.settings().setInt(SettingsKeys::nomAI, 0);
        ASSERT_TRUE(engine.openScene(scene));
        run(0.1f);
    }
    void run(float seconds) { test_support::runFor(engine, seconds); }
    RunState& runState() { return RunState::of(engine); }
    // The open match's hub, and its scores and winner.
    BaseGameManager& matchHub() { return hubOf(engine.activeScene()); }
    MatchContext& match() { return MatchContext::of(engine.activeScene()); }
    // Names of the balls the hub heard pocketed, in order.
    std::vector<std::string> pocketed() const {
        std::vector<std::string> names;
        for (const test_support::HubRecorder::Entry& e : hub.pocketed) names.push_back(e.text);
        return names;
    }

    PoolGameScript& referee() { return *engine.findObjectOfType<PoolGameScript>(); }
    WhiteBall& cue() { return *engine.findObjectsOfType<WhiteBall>(true).front(); }
    // Inactive balls too: a colour potted in free play is off the table.
    PoolBall* ball(const std::string& name) {
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>(true))
            if (b->gameObject().name() == name) return b;
        return nullptr;
    }
    BasePlayer* seat(int i) {
        for (BasePlayer* p : engine.findObjectsOfType<BasePlayer>())
            if (p->playerIndex == i) return p;
        return nullptr;
    }
    // The judgement's title cards since card `from`, without the hand-over's turn card.
    std::vector<std::string> cardsSince(std::size_t from) const {
        std::vector<std::string> out;
        for (std::size_t i = from; i < hub.titleCards.size(); ++i) {
            const std::string& t = hub.titleCards[i].text;
            if (t.ends_with(": TURN!") || t.ends_with(": SU TURNO")) continue;
            out.push_back(t);
        }
        return out;
    }

    // Puts a ball somewhere on the cloth at rest.
    void place(PoolBall& b, float x, float z) {
        b.transform().setPosition(platform::Vec3(x, -2.3f, z));
        b.m_rigidbody->setVelocity(platform::Vec3(0));
        b.m_rigidbody->setAngularVelocity(platform::Vec3(0));
    }
    // A real shot: the cue ball struck towards (x, z) with `impulse` (full power is 10).
    void strikeTowards(float x, float z, float impulse) {
        engine.frame(kFrame);
        platform::Vec3 d = platform::Vec3(x, -2.3f, z) - cue().transform().position();
        d.y = 0;
        cue().fireBall(platform::normalizeOrZero(d) * impulse);
    }

    // A reported shot: the cue ball fired where it lies, then told what it met.
    void fireInPlace() { cue().fireBall(platform::Vec3(0)); }
    void touch(PoolBall& first) {
        cue().m_hitBall = true;
        matchHub().whiteBallHitBall(false, &first);
    }
    void pot(PoolBall& b) {
        matchHub().ballEnterPocket("pocket1", &b);
        b.enterPocket();
    }

    // Runs until the shot's hand-over or the end of the match; false when neither came.
    bool finishShot(float maxSeconds = 30) {
        const std::size_t turns = hub.turns.size(), overs = hub.gameOvers.size();
        for (int i = 0; i < int(maxSeconds / kFrame); ++i) {
            engine.frame(kFrame);
            if (hub.turns.size() > turns || hub.gameOvers.size() > overs) {
                // A game-over may come while the balls still roll: let them settle.
                run(0.5f);
                return true;
            }
        }
        return false;
    }
};
