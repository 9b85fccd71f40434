#include <string>

#include "AdsFixture.h"
#include "common/RunState.h"

namespace {

using Behaviour = platform::AdsService::Behaviour;

// No network: both first loads fail and are remembered as failed; the first match's banner wish
// sends one new banner request, every later match start and the RETRY one new interstitial
// request each, and nothing is ever shown. Each failure is reported to the analytics.
TEST_F(AdsRun, WithoutNetworkEveryLaterShowAsksOnceAgainAndNothingShows) {
    ManagerAds& manager = startRun(Behaviour::noNetwork());
    run(1.0f);
    EXPECT_EQ(manager.bannerState, AdState::fallo);
    EXPECT_EQ(manager.intertitialState, AdState::fallo);
    EXPECT_EQ(count(Op::LoadBanner), 1);
    EXPECT_EQ(count(Op::LoadInterstitial), 1);
    EXPECT_TRUE(
        logged("Load error BANNER CARGA MSG: Network error: the ad server cannot be reached"));

    startMatch();
    EXPECT_EQ(count(Op::LoadBanner), 2);
    EXPECT_EQ(manager.bannerShow, BannerShow::quieroMostrar);
    EXPECT_EQ(manager.bannerState, AdState::solicitado);
    run(1.0f);
    EXPECT_EQ(manager.bannerState, AdState::fallo);
    EXPECT_EQ(count(Op::LoadInterstitial), 1) << "the first match of a run tries no interstitial";

    for (int later = 1; later <= 2; ++later) {
        SCOPED_TRACE("later match start " + std::to_string(later));
        startMatch();
        EXPECT_EQ(count(Op::LoadInterstitial), 1 + later);
        run(1.0f);
        EXPECT_EQ(manager.intertitialState, AdState::fallo);
    }
    EXPECT_FALSE(retryOrNext());
    // The reloaded match finds the RETRY's request still out, and sends none of its own.
    EXPECT_EQ(count(Op::LoadInterstitial), 4);
    run(1.0f);
    EXPECT_EQ(count(Op::LoadInterstitial), 4);
    EXPECT_EQ(count(Op::LoadBanner), 2) << "the banner is asked for once per run";
    EXPECT_EQ(count(Op::ShowInterstitial), 0);
    EXPECT_EQ(count(Op::ShowBanner), 0);
    EXPECT_FALSE(shown("HouseBanner"));
    EXPECT_FALSE(shown("HouseInterstitial"));

    int banners = 0, interstitials = 0;
    for (const auto& event : engine().analytics().events()) {
        banners += event.name == "banner";
        interstitials += event.name == "interstitial";
        ASSERT_EQ(event.parameters.size(), 1u);
        EXPECT_EQ(event.parameters[0].first, "error: ");
        EXPECT_TRUE(event.parameters[0].second.starts_with("Network error")) << event.name;
    }
    EXPECT_EQ(banners, 2);
    EXPECT_EQ(interstitials, 4);
}

// With the ads loaded: the first match shows the banner and no interstitial; the second shows
// the interstitial, and its counter goes to 0 and then 1. The interstitial's close button comes
// after its delay in real time, even with the game frozen; a close loads the next one, which the
// third match shows.
TEST_F(AdsRun, TheSecondMatchShowsTheInterstitialAndItsCloseLoadsTheNext) {
    ManagerAds& manager = startRun();
    run(1.0f);
    ASSERT_EQ(manager.intertitialState, AdState::cargado);
    startMatch();
    EXPECT_EQ(manager.bannerShow, BannerShow::mostrando);
    EXPECT_TRUE(shown("HouseBanner"));
    EXPECT_EQ(count(Op::ShowInterstitial), 0);
    EXPECT_EQ(RunState::of(engine()).anuncio, 1);

    startMatch();
    EXPECT_EQ(count(Op::ShowInterstitial), 1);
    EXPECT_TRUE(logged("anuncios = 1"));
    EXPECT_TRUE(logged("INTER CARGADO =  True"));
    EXPECT_TRUE(logged("INTER STATE = cargado"));
    EXPECT_EQ(RunState::of(engine()).anuncio, 1);
    EXPECT_TRUE(shown("HouseInterstitial"));

    engine().time().timeScale = 0;
    run(view().closeDelay - 0.2f);
    EXPECT_FALSE(shown("InterClose"));
    EXPECT_TRUE(shown("InterCountdown"));
    run(0.3f);
    ASSERT_TRUE(shown("InterClose"));
    EXPECT_FALSE(shown("InterCountdown"));
    engine().time().timeScale = 1;
    click("InterClose");
    EXPECT_FALSE(shown("HouseInterstitial"));
    EXPECT_TRUE(logged("HandleAdClosed event received"));
    EXPECT_EQ(count(Op::LoadInterstitial), 2);
    EXPECT_EQ(manager.intertitialState, AdState::solicitado);
    run(1.0f);
    EXPECT_EQ(manager.intertitialState, AdState::cargado);

    startMatch();
    EXPECT_EQ(count(Op::ShowInterstitial), 2);
    EXPECT_EQ(RunState::of(engine()).anuncio, 1);
    EXPECT_EQ(count(Op::ShowBanner), 1) << "the banner is asked for once a run";
    EXPECT_FALSE(shown("HouseBanner")) << "the banner went with the first match";
}

// The banner belongs to the match that showed it: it goes when the referee ends that match, and
// when the player leaves the match for the menu before its end. It never promotes the game
// being played, nor a friend on the same device to two who are.
TEST_F(AdsRun, TheBannerGoesWithItsMatchAndPromotesAnotherGame) {
    struct Case {
        int gameType;
        const char* game;
        bool endedByReferee;
    };
    for (const Case c : {Case{7, "Snooker", true}, Case{6, "ThreeCushion", false},
                         Case{3, "EightBall", true}}) {
        SCOPED_TRACE(c.game);
        newEngine();
        engine().settings().setInt(SettingsKeys::GameType, c.gameType);
        startRun();
        run(1.0f);
        startMatch(c.gameType);
        run(1.0f);
        ASSERT_TRUE(shown("HouseBanner"));
        const platform::BannerView* banner = engine().ads().visibleBanner();
        ASSERT_TRUE(banner);
        EXPECT_NE(banner->creative(), c.game);
        EXPECT_NE(banner->creative(), "TwoPlayers");
        if (c.endedByReferee) {
            hubOf(engine().activeScene()).gameover("Player 1: Wins!");
            frame();
        } else {
            ASSERT_TRUE(engine().loadScene(SceneIndex::Menu));
            frame();
        }
        frame();
        EXPECT_FALSE(shown("HouseBanner"));
        EXPECT_EQ(engine().ads().visibleBanner(), nullptr);
    }
}

// RETRY, and NEXT after a won championship stage, show the loaded interstitial before their
// reload, which carries it through, and the reloaded match shows no second one.
TEST_F(AdsRun, RetryAndNextShowTheInterstitialAndTheReloadedMatchNone) {
    for (const bool championship : {false, true}) {
        SCOPED_TRACE(championship ? "NEXT" : "RETRY");
        newEngine();
        // A normal game carries stage 8 too.
        engine().settings().setInt(SettingsKeys::RankChamp, 8);
        if (championship) {
            engine().settings().setInt(SettingsKeys::nomHumans, 1);
            engine().settings().setInt(SettingsKeys::nomAI, 1);
            engine().settings().setInt(SettingsKeys::modoGame, 1);
        }
        startRun();
        run(1.0f);
        startMatch();
        EXPECT_TRUE(retryOrNext());
        EXPECT_EQ(SettingsKeys::RankChamp.read(engine()), championship ? 4 : 8);
        EXPECT_EQ(count(Op::ShowInterstitial), 1);
        EXPECT_EQ(count(Op::IsInterstitialLoaded), 1) << "the reloaded match did not ask";
        EXPECT_EQ(RunState::of(engine()).anuncio, 1);
        EXPECT_TRUE(shown("HouseInterstitial"));
    }
}

// The consent is read once the SDK has initialised: absent, 1 is stored and interstitial
// requests carry "npa" = "1"; after the consent panel stores 0, the next one carries "0" while
// the one already loaded keeps its own. Banner requests carry neither keyword nor extra.
TEST_F(AdsRun, InterstitialRequestsCarryTheStoredConsentAndBannerRequestsNothing) {
    ASSERT_FALSE(engine().settings().hasKey(SettingsKeys::gdpr));
    ManagerAds& manager = startRun();
    EXPECT_EQ(engine().settings().getInt(SettingsKeys::gdpr, -1), 1);
    EXPECT_EQ(manager.gdpr, 1);
    const auto& inter = last(Op::LoadInterstitial);
    EXPECT_EQ(inter.adUnitId, manager.idIntertitial);
    EXPECT_EQ(inter.request.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(inter.request.extra("npa"), "1");
    EXPECT_EQ(inter.request.extras.size(), 1u);
    const auto& banner = last(Op::LoadBanner);
    EXPECT_EQ(banner.adUnitId, manager.idBanner);
    EXPECT_TRUE(banner.request.keywords.empty());
    EXPECT_TRUE(banner.request.extras.empty());

    run(1.0f);
    manager.CambiarGDPR(0);
    EXPECT_EQ(engine().settings().getInt(SettingsKeys::gdpr, -1), 0);
    EXPECT_EQ(manager.interstitial->request().extra("npa"), "1");
    ASSERT_TRUE(manager.ShowInterstitial());
    engine().ads().shownInterstitial()->close();
    frame();
    EXPECT_EQ(last(Op::LoadInterstitial).request.extra("npa"), "0");

    manager.CambiarGDPR(7);
    EXPECT_EQ(manager.gdpr, 0);
    EXPECT_EQ(engine().log().levelOf("a consent value is 0 or 1, not 7"),
              platform::LogLevel::Warning);
}

// A manager in a later scene removes its object at once; the first keeps its state, its one
// initialisation and its one drawing of the house ads through every load.
TEST_F(AdsRun, AManagerInALaterSceneRemovesItselfAndTheFirstStaysInCharge) {
    ManagerAds& first = startRun();
    run(1.0f);
    for (int match = 0; match < 3; ++match) {
        startMatch(match == 1 ? SceneIndex::Snooker : SceneIndex::EightBallRace);
        EXPECT_EQ(ads(), &first);
        frame();
        EXPECT_EQ(engine().findObjectsOfType<ManagerAds>(true).size(), 1u);
        EXPECT_EQ(engine().findObjectsOfType<HouseAds>(true).size(), 1u);
        EXPECT_EQ(&first.gameObject().scene(), &engine().persistentScene());
    }
    EXPECT_TRUE(first.GetIsManagerLoad());
    EXPECT_EQ(count(Op::Initialize), 1);
    int canvases = 0;
    for (platform::Canvas* c : engine().findObjectsOfType<platform::Canvas>(true))
        canvases += c->gameObject().name() == "HouseAdsCanvas";
    EXPECT_EQ(canvases, 1);
}

// A run opened straight on a match (the command line's) takes that scene's manager. The camera's
// banner wish comes before initialisation has even completed, on a slow network: the banner is
// wanted until its load ends, then on screen. An interstitial asked for so early finds none.
TEST_F(AdsRun, ARunOpenedOnAMatchShowsTheBannerItWantedOnceLoaded) {
    engine().ads().setBehaviour(Behaviour::slowNetwork());
    ASSERT_TRUE(engine().openScene(SceneIndex::EightBallClassic));
    frame();
    ManagerAds* manager = ads();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->bannerShow, BannerShow::quieroMostrar);
    EXPECT_FALSE(manager->ShowInterstitial());
    EXPECT_TRUE(logged("INTER CARGADO =  False"));
    EXPECT_TRUE(logged("INTER STATE = none"));
    run(Behaviour::slowNetwork().initSeconds - 0.2f);
    EXPECT_FALSE(manager->GetIsManagerLoad());
    run(0.3f);
    EXPECT_TRUE(manager->GetIsManagerLoad());
    run(Behaviour::slowNetwork().loadSeconds - 0.5f);
    EXPECT_EQ(manager->bannerState, AdState::solicitado);
    EXPECT_FALSE(shown("HouseBanner"));
    run(0.6f);
    EXPECT_EQ(manager->bannerState, AdState::cargado);
    EXPECT_EQ(manager->bannerShow, BannerShow::mostrando);
    EXPECT_TRUE(shown("HouseBanner"));
    EXPECT_TRUE(logged("banner cargado"));

    manager->HiddenBanner();
    frame();
    EXPECT_EQ(manager->bannerShow, BannerShow::oculto);
    EXPECT_FALSE(shown("HouseBanner"));
    manager->ShowBanner();
    frame();
    EXPECT_TRUE(shown("HouseBanner"));
    EXPECT_EQ(count(Op::LoadBanner), 1);
}

}  // namespace
