#pragma once
// A real match scene of the game, as GameScenes builds it, in a headless engine with two human
// players, and the means to play shots on it: place the balls and strike the cue ball, or, where
// the rule needs a state no shot makes reliably, fire the cue ball in place and report what it
// touched and potted through the hub as the balls and the pockets do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/SettingsKeys.h"
#include "core/BaseGameManager.h"
#include "core/BasePlayer.h"
#include "core/MatchFixture.h"
#include "core/PoolGameScript.h"
#include "core/staticValues.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"
#include "table/WhiteBall.h"

class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    struct Flags {
        bool isUk, isPause, sacarBolaBlanca;
    } saved{};
    // Declared before the engine so that they outlive its teardown.
    MatchRecorder hub;
    // Names of the balls the hub heard pocketed, in order.
    std::vector<std::string> pocketed;
    platform::ScriptedInput input;
    platform::Engine engine;

    GameSceneFixture() {
        BaseGameManager::onBallEnterPocket.subscribe(this, &GameSceneFixture::onPocket);
    }
    ~GameSceneFixture() override {
        BaseGameManager::onBallEnterPocket.unsubscribe(this, &GameSceneFixture::onPocket);
    }

    void SetUp() override {
        saved = {staticValues::isUk, staticValues::isPause, PoolGameScript::sacarBolaBlanca};
        staticValues::isUk = true;
        staticValues::isPause = false;
        hub.clock = &engine;
        GameScenes::registerAll(engine);
        engine.setInputSource([this](long frame, platform::Input& in) { input.feed(frame, in); });
    }
    // Run-wide flags outlive a test as they outlive a scene: each test leaves them as found.
    void TearDown() override {
        staticValues::isUk = saved.isUk;
        staticValues::isPause = saved.isPause;
        PoolGameScript::sacarBolaBlanca = saved.sacarBolaBlanca;
    }

    void open(int scene, int humans = 2) {
        engine.settings().setInt(SettingsKeys::nomHumans, humans);
        engine.settings().setInt(SettingsKeys::nomAI, 0);
        ASSERT_TRUE(engine.openScene(scene));
        run(0.1f);
    }
    void run(float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) engine.frame(kFrame);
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
        BaseGameManager::whiteBallHitBall(false, &first);
    }
    void pot(PoolBall& b) {
        BaseGameManager::ballEnterPocket("pocket1", &b);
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

private:
    void onPocket(const std::string&, PoolBall* b) {
        pocketed.push_back(b ? b->gameObject().name() : std::string());
    }
};
