#pragma once
// A real match scene in a headless engine: a table built by TableBuilder, a referee whose
// judgement the test scripts (the rule sets do that in the game), a player spawner with player
// templates, the cue, and a recorder of what the hub announced.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/SettingsKeys.h"
#include "core/BaseGameManager.h"
#include "core/BasePlayer.h"
#include "core/PlayerSpawner.h"
#include "core/PoolGameScript.h"
#include "core/staticValues.h"
#include "cue/PoolCue.h"
#include "cue/cameraScript.h"
#include "platform/platform.h"
#include "scenes/CueBuilder.h"
#include "scenes/GhostBallTemplates.h"
#include "scenes/TableBuilder.h"
#include "table/WhiteBall.h"

// Judges every shot as the test says, the way a rule set would.
class ScriptedReferee : public PoolGameScript {
public:
    bool verdictFoul = false;
    int verdictTipoFalta = 0;
    int judgements = 0;

    bool handleFouls() override {
        ++judgements;
        m_foul = verdictFoul;
        tipoFalta = verdictTipoFalta;
        return verdictFoul;
    }
};

class MatchRecorder {
public:
    struct Entry {
        double time;
        std::string text;
    };
    std::vector<Entry> titleCards, fouls, gameOvers;
    std::vector<double> ballStops;
    std::vector<int> turns;
    int gameStarts = 0;
    platform::Engine* clock = nullptr;

    MatchRecorder() {
        BaseGameManager::onShowTitleCard.subscribe(this, &MatchRecorder::onTitle);
        BaseGameManager::onFoul.subscribe(this, &MatchRecorder::onFoul);
        BaseGameManager::onGameOver.subscribe(this, &MatchRecorder::onGameOver);
        BaseGameManager::onBallStop.subscribe(this, &MatchRecorder::onBallStop);
        BaseGameManager::onPlayerTurn.subscribe(this, &MatchRecorder::onTurn);
        BaseGameManager::onGameStart.subscribe(this, &MatchRecorder::onGameStart);
    }
    ~MatchRecorder() {
        BaseGameManager::onShowTitleCard.unsubscribe(this, &MatchRecorder::onTitle);
        BaseGameManager::onFoul.unsubscribe(this, &MatchRecorder::onFoul);
        BaseGameManager::onGameOver.unsubscribe(this, &MatchRecorder::onGameOver);
        BaseGameManager::onBallStop.unsubscribe(this, &MatchRecorder::onBallStop);
        BaseGameManager::onPlayerTurn.unsubscribe(this, &MatchRecorder::onTurn);
        BaseGameManager::onGameStart.unsubscribe(this, &MatchRecorder::onGameStart);
    }

private:
    double now() const { return clock ? clock->time().time() : 0; }
    void onTitle(const std::string& t) { titleCards.push_back({now(), t}); }
    void onFoul(const std::string& t) { fouls.push_back({now(), t}); }
    void onGameOver(const std::string& t) { gameOvers.push_back({now(), t}); }
    void onBallStop() { ballStops.push_back(now()); }
    void onTurn(int seat) { turns.push_back(seat); }
    void onGameStart() { ++gameStarts; }
};

class MatchFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    struct Flags {
        bool isUk, isPause, isNuevoControl, isLoad, sacarBolaBlanca;
        int anuncio;
    } saved{};
    // Declared first so that it outlives the engine's teardown.
    MatchRecorder hub;
    platform::Engine engine;

    void SetUp() override {
        hub.clock = &engine;
        saved = {
            staticValues::isUk,   staticValues::isPause,           staticValues::isNuevoControl,
            staticValues::isLoad, PoolGameScript::sacarBolaBlanca, cameraScript::anuncio};
        staticValues::isUk = true;
        staticValues::isPause = false;
        GhostBallTemplates::registerAll(engine);
        addPlayerTemplate("HumanPlayer1", 0, "Player 1");
        addPlayerTemplate("HumanPlayer2", 1, "Player 2");
    }

    // Run-wide flags outlive a test as they outlive a scene: each test leaves them as found.
    void TearDown() override {
        staticValues::isUk = saved.isUk;
        staticValues::isPause = saved.isPause;
        staticValues::isNuevoControl = saved.isNuevoControl;
        staticValues::isLoad = saved.isLoad;
        PoolGameScript::sacarBolaBlanca = saved.sacarBolaBlanca;
        cameraScript::anuncio = saved.anuncio;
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

    // Opens scene `index` as a match with `humans` players from the templates.
    void open(int index, int humans, TableDef def = TableDef::eightBall()) {
        engine.settings().setInt(SettingsKeys::nomHumans, humans);
        engine.settings().setInt(SettingsKeys::nomAI, 0);
        engine.sceneTable().add(index, "Match", [def](platform::Scene& s) {
            TableBuilder::build(s, def);
            CueBuilder::build(s);
            s.createObject("GameManager").addComponent<ScriptedReferee>();
            s.createObject("PlayerSpawner").addComponent<PlayerSpawner>();
        });
        ASSERT_TRUE(engine.openScene(index));
        run(0.1f);
    }
    void run(float seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) engine.frame(kFrame);
    }
    ScriptedReferee& referee() { return *engine.findObjectOfType<ScriptedReferee>(); }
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
        referee().m_ballsPocketed = pocketed;
    }
    // Fires and runs until the hand-over's title card; false if none came within 6 s.
    bool shot(bool foul, int tipoFalta, int pocketed = 0) {
        referee().verdictFoul = foul;
        referee().verdictTipoFalta = tipoFalta;
        const std::size_t cards = hub.titleCards.size();
        fire(pocketed);
        for (int i = 0; i < int(6 / kFrame) && hub.titleCards.size() == cards; ++i)
            engine.frame(kFrame);
        return hub.titleCards.size() > cards;
    }
};
