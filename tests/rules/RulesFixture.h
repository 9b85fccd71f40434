#pragma once
// A match of the game's own scene (table, cue, HUD, referee of the scene's rule set, two human
// players) in a headless engine, with shots a test can rely on whatever the table's calibration:
// balls are set out where the shot needs them, the rest parked out of the way, and each shot is
// a short stun shot straight along its line (into a pocket, onto a ball, or at nothing). A
// recorder keeps what the hub announced.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/BaseGameManager.h"
#include "common/HubListeners.h"
#include "common/MatchContext.h"
#include "common/RunState.h"
#include "common/SettingsKeys.h"
#include "core/BasePlayer.h"
#include "core/PoolGameScript.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"
#include "support/EngineRun.h"
#include "table/PocketTrigger.h"
#include "table/WhiteBall.h"

class RulesRecorder {
public:
    struct Pocket {
        long frame;
        std::string ball;
    };
    std::vector<Pocket> pockets;
    std::vector<std::string> cards, gameOvers;
    std::vector<int> turns;
    int fouls = 0, stops = 0, shots = 0;
    // Cards raised by the last judgement, before its hand-over.
    std::vector<std::string> judgementCards;

    explicit RulesRecorder(platform::Engine& engine)
        : engine_(engine), listening_(HubListeners::of(engine).add([this](BaseGameManager& hub) {
              return subscriptions(
                  hub.onBallEnterPocket.subscribeScoped(this, &RulesRecorder::onPocket),
                  hub.onShowTitleCard.subscribeScoped(this, &RulesRecorder::onCard),
                  hub.onGameOver.subscribeScoped(this, &RulesRecorder::onGameOver),
                  hub.onPlayerTurn.subscribeScoped(this, &RulesRecorder::onTurn),
                  hub.onFoul.subscribeScoped(this, &RulesRecorder::onFoul),
                  hub.onBallStop.subscribeScoped(this, &RulesRecorder::onStop),
                  hub.onFireBall.subscribeScoped(this, &RulesRecorder::onFire));
          })) {}

private:
    platform::Engine& engine_;
    HubSubscription listening_;
    // Cards come with the judgement until the balls stop; the hand-over's card comes after.
    bool judging_ = false;
    void onPocket(const std::string&, PoolBall* ball) {
        pockets.push_back({engine_.time().frameCount(), ball->gameObject().name()});
    }
    void onCard(const std::string& text) {
        cards.push_back(text);
        if (judging_) judgementCards.push_back(text);
    }
    void onGameOver(const std::string& text) { gameOvers.push_back(text); }
    void onTurn(int seat) { turns.push_back(seat); }
    void onFoul(const std::string&) { ++fouls; }
    void onStop() {
        ++stops;
        judging_ = false;
    }
    void onFire() {
        ++shots;
        judging_ = true;
        judgementCards.clear();
    }
};

// The fixture's shots by kind, for tables of cases.
enum class Shot { Pot, Touch, Miss, Scratch };

class RulesFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = test_support::kFrameSeconds;
    using Vec3 = platform::Vec3;
    platform::Engine engine;
    RulesRecorder hub{engine};

    void SetUp() override {
        runState().isUk = true;
        GameScenes::registerAll(engine);
    }

    // Opens the game's match scene `index` for `humans` people at one device.
    void open(int index, int humans = 2) {
        engine.settings().setInt(SettingsKeys::nomHumans, humans);
        engine.settings().setInt(SettingsKeys::nomAI, 0);
        ASSERT_TRUE(engine.openScene(index));
        run(0.1f);
        ASSERT_NE(engine.findObjectOfType<PoolGameScript>(), nullptr);
    }
    void run(float seconds) { test_support::runFor(engine, seconds); }
    RunState& runState() { return RunState::of(engine); }
    // The open match's hub, and its scores and winner.
    BaseGameManager& matchHub() { return hubOf(engine.activeScene()); }
    MatchContext& match() { return MatchContext::of(engine.activeScene()); }

    // The scene's referee as `Rules`; a scene with another one ends the test as a failure.
    template <class Rules = PoolGameScript>
    Rules& referee() {
        auto* rules = dynamic_cast<Rules*>(engine.findObjectOfType<PoolGameScript>());
        if (!rules) throw std::runtime_error("the scene has no referee of the rule set asked for");
        return *rules;
    }
    WhiteBall& cue() { return *engine.findObjectOfType<WhiteBall>(); }
    PoolBall* ball(const std::string& name) {
        platform::GameObject* o = engine.find(name);
        return o ? o->getComponent<PoolBall>() : nullptr;
    }
    BasePlayer* seat(int i) {
        for (BasePlayer* p : engine.findObjectsOfType<BasePlayer>())
            if (p->playerIndex == i) return p;
        return nullptr;
    }
    float radius() { return cue().getRadius(); }
    float ballY() { return cue().m_initalPos.y; }
    Vec3 spot(float x, float z) { return Vec3(x, ballY(), z); }

    // Pocket `n` (1..6): its mouth and the way into it along the cloth.
    Vec3 mouth(int n) { return engine.find("pocket" + std::to_string(n))->transform().position(); }
    Vec3 into(int n) {
        for (PocketTrigger* p : engine.findObjectsOfType<PocketTrigger>())
            if (p->triggerID == "pocket" + std::to_string(n)) {
                Vec3 d = p->getPosition() - mouth(n);
                d.y = 0;
                return platform::normalizeOrZero(d);
            }
        ADD_FAILURE() << "no pocket" << n;
        return Vec3(0);
    }
    // The centre of pocket `n`'s trigger box: a ball put there has dropped in.
    Vec3 inside(int n) {
        for (PocketTrigger* p : engine.findObjectsOfType<PocketTrigger>())
            if (p->triggerID == "pocket" + std::to_string(n)) return p->getPosition();
        return Vec3(0);
    }

    static void place(PoolBall& b, Vec3 p) {
        b.transform().setPosition(p);
        b.m_rigidbody->setVelocity(Vec3(0));
        b.m_rigidbody->setAngularVelocity(Vec3(0));
    }
    // Puts the named balls on their spots and parks every other ball still on the table in a
    // grid on the foot half, clear of the spots the shots use.
    void layout(const std::vector<std::pair<std::string, Vec3>>& spots) {
        int parked = 0;
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>()) {
            bool named = false;
            for (const auto& [name, at] : spots)
                if (b->gameObject().name() == name) {
                    place(*b, at);
                    named = true;
                }
            if (named || b == &cue()) continue;
            const float gap = 2 * radius() + 0.1f;
            place(*b, spot(-6.0f + float(parked % 7) * gap, -1.2f + float(parked / 7) * gap));
            ++parked;
        }
    }

    // Sends the cue ball off along `dir` at `speed` (units a second), as the cue's strike does.
    void strike(Vec3 dir, float speed) {
        cue().fireBall(platform::normalizeOrZero(dir) * speed * cue().m_rigidbody->mass());
    }
    // Runs until the shot is judged and handed over, or the match is decided; false if neither
    // came within `seconds`.
    bool finishShot(float seconds = 30) {
        const std::size_t turns = hub.turns.size();
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            engine.frame(kFrame);
            if (hub.turns.size() > turns) return true;
            if (!hub.gameOvers.empty() && allAtRest()) return true;
        }
        return false;
    }
    bool allAtRest() {
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
            if (!b->isDoneRolling()) return false;
        return true;
    }

    // The shots. Each lays the table out, strikes and plays the shot to its judgement.
    //
    // `object` goes straight into pocket `n`: a stun shot from just behind it, so the cue ball
    // stays where it struck.
    bool pot(const std::string& object, int n) {
        const Vec3 u = into(n), o = mouth(n) - u * 0.45f;
        layout({{object, o}, {"WhiteBall", o - u * (2 * radius() + 0.05f)}});
        strike(u, 3);
        return finishShot();
    }
    // The cue ball touches `object` first and sends it a short way along the table, into no
    // pocket.
    bool touch(const std::string& object) {
        const Vec3 o = spot(-10, 0);
        layout({{object, o}, {"WhiteBall", o - Vec3(2 * radius() + 0.05f, 0, 0)}});
        strike(Vec3(1, 0, 0), 0.8f);
        return finishShot();
    }
    // The cue ball rolls a short way and touches nothing.
    bool miss() {
        layout({{"WhiteBall", spot(-10, -1)}});
        strike(Vec3(-1, 0, 0), 0.5f);
        return finishShot();
    }
    // The cue ball alone goes into pocket `n`.
    bool scratch(int n) {
        const Vec3 u = into(n);
        layout({{"WhiteBall", mouth(n) - u * 0.6f}});
        strike(u, 3);
        return finishShot();
    }

    // A shot by kind, for tables of cases.
    bool play(Shot shot, const std::string& object, int pocket) {
        switch (shot) {
            case Shot::Pot:
                return pot(object, pocket);
            case Shot::Touch:
                return touch(object);
            case Shot::Miss:
                return miss();
            case Shot::Scratch:
                return scratch(pocket);
        }
        return false;
    }

    // Sets `b` rolling as a ball struck by another does, so that it keeps the shot on.
    static void setRolling(PoolBall& b, Vec3 velocity) {
        b.m_rigidbody->setVelocity(velocity);
        b.m_state = PoolBall::State::ROLL;
        b.m_slowTime = 0;
    }
    // One shot of a whole match, and the seat that must be playing it.
    struct Step {
        Shot shot;
        std::string ball;
        int pocket;
        int shooter;
    };
    // Plays a match shot by shot until its last step; what each seat pocketed goes to `byShooter`
    // (the cue ball included). Fails at the first shot played by the wrong seat, after the
    // match was decided, or not brought to its end.
    ::testing::AssertionResult playMatch(const std::vector<Step>& steps,
                                         std::vector<std::string> byShooter[2]) {
        for (const Step& step : steps) {
            const std::string what = step.ball.empty() ? "the cue ball" : step.ball;
            if (!hub.gameOvers.empty())
                return ::testing::AssertionFailure() << "decided before " << what;
            const int turn = engine.findObjectOfType<PoolGameScript>()->m_playerTurn;
            if (turn != step.shooter)
                return ::testing::AssertionFailure() << "seat " << turn << " plays " << what;
            const std::size_t before = hub.pockets.size();
            if (!play(step.shot, step.ball, step.pocket))
                return ::testing::AssertionFailure() << "the shot at " << what << " never ended";
            for (const std::string& name : pocketedSince(before))
                byShooter[step.shooter].push_back(name);
        }
        return ::testing::AssertionSuccess();
    }

    // Drops `b` into pocket `n` where it lies, as a ball arriving there does.
    void dropIn(PoolBall& b, int n) { place(b, inside(n)); }
    // Names of the balls announced as pocketed, in order, since entry `from`.
    std::vector<std::string> pocketedSince(std::size_t from) const {
        std::vector<std::string> names;
        for (std::size_t i = from; i < hub.pockets.size(); ++i)
            names.push_back(hub.pockets[i].ball);
        return names;
    }
};
