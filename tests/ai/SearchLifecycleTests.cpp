#include "SearchFixture.h"
#include "ai/SearchGhostBall.h"
#include "common/BaseGameManager.h"
#include "scenes/GhostBallTemplates.h"

using platform::Vec3;

namespace {

class SearchLifecycleTest : public SearchFixture {
protected:
    // The rack left as it is, every ball a candidate.
    void wholeRackCandidates() {
        player()->bolasUtiles.clear();
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
            if (!b->isCueBall()) player()->bolasUtiles.emplace_back(b);
    }
    void expectIdleAtNormalSpeed() {
        EXPECT_EQ(timeScale(), 1.0f);
        if (AI_CapaFantasma* s = search()) {
            EXPECT_FALSE(s->searching());
        }
    }
};

struct BlindCase {
    const char* label;
    int level;
    // The candidate list; "" is an entry that reads as absent, "pocketed" a ball off the table.
    std::vector<std::string> entries;
    friend void PrintTo(const BlindCase& c, std::ostream* os) { *os << c.label; }
};

class BlindShotTest : public SearchLifecycleTest,
                      public ::testing::WithParamInterface<BlindCase> {};

// With nothing usable to search (the list empty, or every entry gone or pocketed since the list
// was made) both searches take the blind shot at once and give the time scale back.
TEST_P(BlindShotTest, NothingToSearchTakesTheBlindShot) {
    const BlindCase& c = GetParam();
    openSearch();
    player()->bolasUtiles.clear();
    for (const std::string& e : c.entries) {
        if (e.empty()) {
            player()->bolasUtiles.emplace_back(nullptr);
        } else {
            ball("Ball3")->pocketed = true;
            player()->bolasUtiles.emplace_back(ball("Ball3"));
        }
    }
    startLevel(c.level);
    EXPECT_EQ(timeScale(), AI_CapaFantasma::kSearchTimeScale);
    engine.frame(kFrame);
    const ShotRecorder::Shot& shot = onlyShot();
    EXPECT_FALSE(shot.atPoint);
    EXPECT_EQ(shot.index, -1);
    EXPECT_EQ(shot.power, float(PowerTable::kBlindPower));
    EXPECT_EQ(shot.timeScale, 1.0f);
    expectIdleAtNormalSpeed();
}

INSTANTIATE_TEST_SUITE_P(Lists, BlindShotTest,
                         ::testing::Values(BlindCase{"simulated_empty", 1, {}},
                                           BlindCase{"simulated_all_gone", 1, {"", "pocketed"}},
                                           BlindCase{"geometric_empty", 2, {}},
                                           BlindCase{"geometric_all_gone", 2, {"", "pocketed"}}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// A candidate pocketed since the list was made is passed over by both searches.
TEST_F(SearchLifecycleTest, APocketedCandidateIsPassedOver) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        openSearch();
        layOut(onCloth(-8.1f, 0), {{"Ball3", onCloth(-10, -2)}, {"Ball5", onCloth(-5, 1.5f)}});
        ball("Ball3")->pocketed = true;
        candidates({"Ball3", "Ball5"});
        startLevel(level);
        ASSERT_TRUE(runSearch());
        const ShotRecorder::Shot& shot = onlyShot();
        if (level == 1) {
            EXPECT_EQ(shot.index, 1);
        } else {
            EXPECT_TRUE(geometric().bolasUtilesPosibles()[0].listaDisparos.empty());
            EXPECT_TRUE(shot.atPoint);
        }
    }
}

TEST_F(SearchLifecycleTest, WithoutAComputerPlayerNoStepEverRuns) {
    engine.settings().setInt(SettingsKeys::nomAI, 0);
    openSearch();
    EXPECT_FALSE(search()->enabled());
    wholeRackCandidates();
    startLevel(2);
    search()->startSearch(SearchRoutine::Carom);
    run(1);
    EXPECT_TRUE(player()->shots.empty());
    expectIdleAtNormalSpeed();
}

struct StopCase {
    const char* label;
    void (*stop)(SearchLifecycleTest&);
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.label; }
};

class InterruptedSearchTest : public SearchLifecycleTest,
                              public ::testing::WithParamInterface<StopCase> {
public:
    void reload() { engine.loadScene(engine.activeScene().index()); }
    void removePlayer() { engine.destroy(player()->gameObject()); }
    void passTurn() { hub().playersTurn(1); }
    void endMatch() { hub().gameover("x"); }
};

// A search cut short (its scene unloaded, the turn or the match over, its player gone) hands no
// shot over and leaves the game at its normal speed.
TEST_P(InterruptedSearchTest, LeavesNoShotAndTheNormalSpeed) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        openSearch();
        wholeRackCandidates();
        startLevel(level);
        engine.frame(kFrame);
        engine.frame(kFrame);
        ASSERT_EQ(timeScale(), AI_CapaFantasma::kSearchTimeScale);
        ShotRecorder* before = player();
        GetParam().stop(*this);
        run(2);
        if (player() == before) {
            EXPECT_TRUE(before->shots.empty());
        }
        expectIdleAtNormalSpeed();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stops, InterruptedSearchTest,
    ::testing::Values(StopCase{"scene_load",
                               [](SearchLifecycleTest& test) {
                                   static_cast<InterruptedSearchTest&>(test).reload();
                               }},
                      StopCase{"turn_passes",
                               [](SearchLifecycleTest& test) {
                                   static_cast<InterruptedSearchTest&>(test).passTurn();
                               }},
                      StopCase{"match_over",
                               [](SearchLifecycleTest& test) {
                                   static_cast<InterruptedSearchTest&>(test).endMatch();
                               }},
                      StopCase{"player_gone",
                               [](SearchLifecycleTest& test) {
                                   static_cast<InterruptedSearchTest&>(test).removePlayer();
                               }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// Two computer players share the table's search: each search serves the one whose turn it is.
TEST_F(SearchLifecycleTest, ServesTheComputerPlayerWhoseTurnItIs) {
    openSearch(5, TableDef::eightBall(), 2);
    run(1.5f);
    ASSERT_TRUE(search()->correcto);
    hub().playersTurn(1);
    player(1)->bolasUtiles = {ball("Ball3")};
    startLevel(2);
    ASSERT_TRUE(runSearch());
    EXPECT_TRUE(player(0)->shots.empty());
    EXPECT_EQ(player(1)->shots.size(), 1u);
}

// The first turn may come before the search's own first look for its player: the shot still
// reaches the player that asked.
TEST_F(SearchLifecycleTest, AShotAskedForBeforeTheFirstLookStillArrives) {
    openSearch();
    ASSERT_FALSE(search()->correcto);
    startLevel(1);
    engine.frame(kFrame);
    EXPECT_EQ(onlyShot().index, -1);
}

// Counts the contact sounds the hub of a scene is asked for.
class HitCounter {
public:
    explicit HitCounter(BaseGameManager& hub)
        : listening_(subscriptions(hub.onBallHitBall.subscribeScoped(this, &HitCounter::onHit),
                                   hub.onBallHitWall.subscribeScoped(this, &HitCounter::onHit))) {}
    int hits = 0;

private:
    void onHit(Vec3) { ++hits; }

    std::vector<HubSubscription> listening_;
};

// The trials make no sound, and once the shot is handed over the ghosts wait, still, above the
// table, out of the way of the preview's ghosts.
TEST_F(SearchLifecycleTest, TrialsAreSilentAndTheGhostsAreParkedAfterwards) {
    openSearch();
    wholeRackCandidates();
    HitCounter counter(hub());
    startLevel(1);
    ASSERT_TRUE(runSearch());
    EXPECT_GT(trialSteps, 2);
    EXPECT_EQ(counter.hits, 0);
    run(1);
    for (const PoolGhostBall* ghost :
         {search()->probe().cueGhost(), search()->probe().objectGhost()}) {
        EXPECT_GT(ghost->transform().position().y, 5.0f);
        EXPECT_EQ(ghost->getComponent<platform::Rigidbody>()->velocity(), Vec3(0));
    }
}

// Only a touch of its partner counts as a trial's contact: the preview's ghost, left on the
// cloth after a player's aim, is not taken for the struck ball.
TEST_F(SearchLifecycleTest, OnlyThePartnerGhostCountsAsTheTouch) {
    GhostBallTemplates::registerAll(engine);
    openSearch();
    keepOnlyCue();
    platform::GameObject* stranger =
        engine.instantiate(GhostBallTemplates::kObjectGhost, onCloth(-8, 0), platform::Quat());
    ASSERT_NE(stranger, nullptr);
    PoolGhostBall& white = *search()->probe().cueGhost();
    auto shoot = [&](Vec3 from) {
        white.bolaGolpeada = false;
        white.transform().setPosition(from);
        white.m_rigidbody->setVelocity(Vec3(3, 0, 0));
        run(0.5f);
    };
    shoot(onCloth(-9, 0));
    EXPECT_TRUE(white.SabeDir);
    EXPECT_FALSE(white.bolaGolpeada);
    search()->probe().objectGhost()->transform().setPosition(onCloth(-8, 1));
    shoot(onCloth(-9, 1));
    EXPECT_TRUE(white.bolaGolpeada);
}

}  // namespace
