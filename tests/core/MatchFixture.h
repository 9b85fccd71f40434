#pragma once
// A real match scene in a headless engine: a table built by TableBuilder, a referee whose
// judgement the test scripts (the rule sets do that in the game), a player spawner with player
// templates, the cue, and a recorder of what the hub announced.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/BaseGameManager.h"
#include "common/MatchContext.h"
#include "common/RunState.h"
#include "common/SettingsKeys.h"
#include "core/BasePlayer.h"
#include "core/PlayerSpawner.h"
#include "core/PoolGameScript.h"
#include "cue/PoolCue.h"
#include "platform/platform.h"
#include "scenes/CueBuilder.h"
#include "scenes/GhostBallTemplates.h"
#include "scenes/TableBuilder.h"
#include "support/EngineRun.h"
#include "support/HubRecorder.h"
#include "support/SceneGames.h"
#include "table/WhiteBall.h"

// What a test says the judgement of each shot is.
struct ScriptedVerdict {
    virtual ~ScriptedVerdict() = default;
    bool verdictFoul = false;
    int verdictTipoFalta = 0;
    int judgements = 0;
};

// The referee of the rule set `Rules`, whose judgement of every shot the test scripts; its turn
// policy and the rest are the rule set's own.
template <class Rules>
class Scripted : public Rules, public ScriptedVerdict {
public:
    bool handleFouls() override {
        ++judgements;
        this->m_foul = verdictFoul;
        this->tipoFalta = verdictTipoFalta;
        return verdictFoul;
    }
};
using ScriptedReferee = Scripted<PoolGameScript>;

class MatchFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = test_support::kFrameSeconds;
    platform::Engine engine;
    test_support::HubRecorder hub{engine};

    void SetUp() override {
        RunState::of(engine).isUk = true;
        GhostBallTemplates::registerAll(engine);
        addPlayerTemplate("HumanPlayer1", 0, "Player 1");
        addPlayerTemplate("HumanPlayer2", 1, "Player 2");
    }

    void addPlayerTemplate(const std::string& name, int seat, const std::string& playerName) {
        engine.templates().add(name, [=](platform::Scene& s) -> platform::GameObject& {
            platform::GameObject& o = s.createObject(name);
            auto& p = o.addComponent<BasePlayer>();
            p.playerIndex = seat;
            p.playerName = playerName;
            return o;
        });
    }

    // Opens scene `index` as a match of the rule set `Rules` with `humans` players from the
    // templates; `prepare` sees the scene once it is built, before its components start.
    template <class Rules = PoolGameScript>
    void open(int index, int humans, const TableDef& def = TableDef::eightBall(),
              const std::function<void(platform::Scene&)>& prepare = {}) {
        engine.settings().setInt(SettingsKeys::nomHumans, humans);
        engine.settings().setInt(SettingsKeys::nomAI, 0);
        engine.sceneTable().add(index, "Match", [def, prepare](platform::Scene& s) {
            test_support::describeGameOf(s);
            TableBuilder::build(s, def);
            CueBuilder::build(s);
            s.createObject("GameManager").addComponent<Scripted<Rules>>();
            s.createObject("PlayerSpawner").addComponent<PlayerSpawner>();
            if (prepare) prepare(s);
        });
        ASSERT_TRUE(engine.openScene(index));
        run(0.1f);
    }
    void run(float seconds) { test_support::runFor(engine, seconds); }
    // The open match's hub and flags.
    BaseGameManager& matchHub() { return hubOf(engine.activeScene()); }
    MatchContext& match() { return MatchContext::of(engine.activeScene()); }
    template <class Rules = PoolGameScript>
    Scripted<Rules>& referee() {
        return *engine.findObjectOfType<Scripted<Rules>>();
    }
    // The open match's referee, whatever its rule set, and its script.
    PoolGameScript& anyReferee() { return *engine.findObjectOfType<PoolGameScript>(); }
    ScriptedVerdict& script() { return dynamic_cast<ScriptedVerdict&>(anyReferee()); }
    WhiteBall* cue() { return engine.findObjectOfType<WhiteBall>(); }
    BasePlayer* seat(int i) {
        for (BasePlayer* p : engine.findObjectsOfType<BasePlayer>())
            if (p->playerIndex == i) return p;
        return nullptr;
    }
    // Fires the cue ball without an impulse: the referee follows a whole shot (the ball rolls
    // in name, is slow for a second, turns done). `pocketed` is what the rule set would have
    // counted meanwhile.
    void fire(int pocketed = 0) {
        cue()->fireBall(platform::Vec3(0));
        anyReferee().m_ballsPocketed = pocketed;
    }
    // Fires and runs until the hand-over's title card; false if none came within 6 s.
    bool shot(bool foul, int tipoFalta, int pocketed = 0) {
        script().verdictFoul = foul;
        script().verdictTipoFalta = tipoFalta;
        const std::size_t cards = hub.titleCards.size();
        fire(pocketed);
        for (int i = 0; i < int(6 / kFrame) && hub.titleCards.size() == cards; ++i)
            engine.frame(kFrame);
        return hub.titleCards.size() > cards;
    }
};
