/*
 * Drives the ads service by hand, with no real network or screen. Calls on the service and its ads
 * start work, and deliver(seconds) moves the service's clock and runs the callbacks that have come
 * due, so a test decides exactly when an answer arrives. Handlers write into locals of the test,
 * which then checks what was heard, the state of each ad and the service's record of calls. The
 * last test lets the engine's frames do the delivering instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

using platform::AdPosition;
using platform::AdSize;
using platform::AdsService;
using Op = AdsService::Op;

// Well-formed ids have an account, a slash and ten digits; the AdLoad cases show which shapes are
// refused.
constexpr const char* kBannerUnit = "house/0000000001";
constexpr const char* kInterUnit = "house/0000000002";

// What an ad heard, in order: "loaded", "failed: <message>", "closed".
struct Heard {
    std::vector<std::string> lines;
    // A template, so that banners and interstitials can share it. The handlers keep a pointer to
    // this Heard, which must stay where it is for as long as the ad may call them.
    template <class Ad>
    void listen(Ad& ad) {
        ad.onAdLoaded = [this] { lines.push_back("loaded"); };
        ad.onAdFailedToLoad = [this](const std::string& m) { lines.push_back("failed: " + m); };
    }
};

TEST(AdsService, InitialisationAndTheExecutorAnswerInLaterFramesNeverInTheCall) {
    AdsService ads;
    std::vector<std::string> order;
    ads.initialize([&] {
        order.push_back("complete");
        // Queued from inside a callback, this must wait for the following deliver() and not run
        // within the current one.
        ads.executeInUpdate([&] { order.push_back("next update"); });
    });
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(ads.isInitialized());
    // Half of the 0.1 seconds delivered in all: the answer is still due after the first 0.05 and
    // has come after the second.
    ads.deliver(0.05f);
    EXPECT_TRUE(order.empty()) << "the lag has not passed";
    ads.deliver(0.05f);
    EXPECT_EQ(order, std::vector<std::string>{"complete"});
    EXPECT_TRUE(ads.isInitialized());
    // No time needs to pass for queued work: a deliver() of zero seconds counts as the next
    // update.
    ads.deliver(0.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "next update"}));
    EXPECT_EQ(ads.count(Op::Initialize), 1);
}

// One row of the table below: the service's settings and the ad unit that go in, and the answer
// expected for both kinds of ad.
struct LoadCase {
    const char* label;
    AdsService::Behaviour behaviour;
    bool houseAds;
    const char* adUnit;
    // Empty when the load fills; else the start of the failure's message.
    const char* failure;
};

class AdLoad : public ::testing::TestWithParam<LoadCase> {};

// Each kind of ad is answered once, after the behaviour's lag, by a house ad or by the reason
// there is none; a failure leaves the ad unloaded.
TEST_P(AdLoad, IsAnsweredOnceAfterTheLag) {
    const LoadCase& c = GetParam();
    AdsService ads;
    ads.setBehaviour(c.behaviour);
    // Without this call the service has nothing to fill a load with, which is the NoHouseAds case.
    if (c.houseAds) ads.setHouseAds({"B1"}, {"I1"});
    auto banner = ads.createBanner(c.adUnit, AdSize::banner(), AdPosition::Bottom);
    auto inter = ads.createInterstitial(c.adUnit);
    Heard heardBanner, heardInter;
    heardBanner.listen(*banner);
    heardInter.listen(*inter);
    banner->loadAd({});
    inter->loadAd({{"game"}, {{"npa", "1"}}});
    const float lag = c.behaviour.loadSeconds;
    // Stops just short of the lag, then goes just past it: for a lag of 1 second, 0.9 and then
    // 1.1. The further 10 seconds would bring out a second answer if there were one.
    ads.deliver(lag * 0.9f);
    EXPECT_TRUE(heardBanner.lines.empty());
    EXPECT_TRUE(banner->isLoading());
    ads.deliver(lag * 0.2f);
    ads.deliver(10.0f);
    for (const Heard* heard : {&heardBanner, &heardInter}) {
        ASSERT_EQ(heard->lines.size(), 1u);
        if (*c.failure == '\0')
            EXPECT_EQ(heard->lines[0], "loaded");
        else
            EXPECT_TRUE(heard->lines[0].starts_with(std::string("failed: ") + c.failure))
                << heard->lines[0];
    }
    const bool filled = *c.failure == '\0';
    EXPECT_EQ(banner->isLoaded(), filled);
    EXPECT_EQ(inter->isLoaded(), filled);
    // The creative names the house ad that filled the load, and stays empty after a failure.
    EXPECT_EQ(banner->creative(), filled ? "B1" : "");
    EXPECT_EQ(inter->creative(), filled ? "I1" : "");
    EXPECT_FALSE(banner->isLoading());
}

// The label becomes part of the test's name, so it must be unique and made of letters and digits.
// The cases with a bad ad unit do have house ads, so their failure can come from the id alone.
INSTANTIATE_TEST_SUITE_P(
    Behaviours, AdLoad,
    ::testing::Values(
        LoadCase{"House", {}, true, kBannerUnit, ""},
        LoadCase{"SlowNetwork", AdsService::Behaviour::slowNetwork(), true, kBannerUnit, ""},
        LoadCase{"NoNetwork", AdsService::Behaviour::noNetwork(), true, kBannerUnit,
                 "Network error"},
        LoadCase{"NoHouseAds", {}, false, kBannerUnit, "No fill"},
        LoadCase{"AdUnitWithoutAccount", {}, true, "/0000000001", "Invalid ad unit ID"},
        LoadCase{"AdUnitNotTenDigits", {}, true, "house/12345", "Invalid ad unit ID"},
        LoadCase{"EmptyAdUnit", {}, true, "", "Invalid ad unit ID"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

TEST(AdsService, LoadsTakeTheHouseAdsInTurnAndANewLoadReplacesARunningOne) {
    AdsService ads;
    ads.setHouseAds({"B1", "B2"}, {});
    auto banner = ads.createBanner(kBannerUnit, AdSize::banner(), AdPosition::Top);
    Heard heard;
    heard.listen(*banner);
    std::vector<std::string> creatives;
    banner->onAdLoaded = [&] { creatives.push_back(banner->creative()); };
    for (int i = 0; i < 3; ++i) {
        banner->loadAd({});
        ads.deliver(0.3f);
        // Asked again half-way: only the second load is answered, a whole lag after it.
        banner->loadAd({});
        ads.deliver(0.3f);
        // Each round loads at 0 and again at 0.3. At 0.6 the first load would have been answered
        // had it not been replaced; the second is answered by 0.9.
        EXPECT_EQ(creatives.size(), std::size_t(i));
        ads.deliver(0.3f);
    }
    // Six loads used just three turns: a replaced load takes no house ad, and the list starts over
    // after its last entry.
    EXPECT_EQ(creatives, (std::vector<std::string>{"B1", "B2", "B1"}));
    // The record counts calls as they are made, including the loads that were replaced.
    EXPECT_EQ(ads.count(Op::LoadBanner), 6);
}

// The banner is on screen once it is both loaded and asked to show, in either order, until it is
// hidden or destroyed; the newest of two on screen is the one drawn.
TEST(AdsService, BannerIsOnScreenWhileLoadedAndShown) {
    AdsService ads;
    ads.setHouseAds({"B1"}, {});
    auto first = ads.createBanner(kBannerUnit, AdSize::banner(), AdPosition::Bottom);
    // The wish to show is remembered, so the banner appears as soon as its load is answered.
    first->show();
    first->loadAd({});
    EXPECT_EQ(ads.visibleBanner(), nullptr);
    ads.deliver(1.0f);
    EXPECT_EQ(ads.visibleBanner(), first.get());
    first->hide();
    EXPECT_EQ(ads.visibleBanner(), nullptr);
    // Hiding keeps the loaded ad, so showing it again needs no new load.
    first->show();
    auto second = ads.createBanner(kBannerUnit, AdSize::banner(), AdPosition::Top);
    second->loadAd({});
    ads.deliver(1.0f);
    EXPECT_EQ(ads.visibleBanner(), first.get()) << "loaded but never asked to show";
    second->show();
    EXPECT_EQ(ads.visibleBanner(), second.get());
    // Both banners were on screen with the second in front; destroying it uncovers the first.
    second->destroy();
    EXPECT_EQ(ads.visibleBanner(), first.get());
    // visibleBanner() hands out a plain pointer, so a banner whose owner lets go of it must leave
    // the service's view at once.
    first.reset();
    EXPECT_EQ(ads.visibleBanner(), nullptr);
}

// Shown once per load, on screen until the player closes it; the close is heard in the next
// frame.
TEST(AdsService, InterstitialShowsOncePerLoadAndItsCloseIsHeardInTheNextFrame) {
    AdsService ads;
    ads.setHouseAds({}, {"I1"});
    auto inter = ads.createInterstitial(kInterUnit);
    int closed = 0;
    inter->onAdClosed = [&] { ++closed; };
    // Unlike a banner's, this early show is not kept for later: the ad is still loaded and unshown
    // after its load is answered.
    inter->show();
    EXPECT_FALSE(inter->isShowing()) << "not loaded yet";
    inter->loadAd({});
    ads.deliver(1.0f);
    ASSERT_TRUE(inter->isLoaded());
    inter->show();
    EXPECT_TRUE(inter->isShowing());
    // Showing uses up the load; another show needs another loadAd().
    EXPECT_FALSE(inter->isLoaded());
    EXPECT_EQ(ads.shownInterstitial(), inter.get());
    // A show while the ad is up changes nothing, and no amount of time closes it.
    inter->show();
    ads.deliver(1.0f);
    EXPECT_EQ(closed, 0);
    // The ad leaves the screen within the call, but its handler waits for the next deliver(), even
    // one of zero seconds, and runs once.
    inter->close();
    EXPECT_EQ(ads.shownInterstitial(), nullptr);
    EXPECT_EQ(closed, 0);
    ads.deliver(0.0f);
    EXPECT_EQ(closed, 1);
    ads.deliver(0.0f);
    EXPECT_EQ(closed, 1);
    // Shows that had no effect are recorded too: one before the load, one that worked, one while
    // on screen.
    EXPECT_EQ(ads.count(Op::ShowInterstitial), 3);
    EXPECT_EQ(ads.count(Op::CloseInterstitial), 1);
}

// A handler may replace its own ad, as the ads manager does on a close; an ad destroyed or
// dropped while its answer is on the way hears nothing.
TEST(AdsService, HandlersMayDropTheirAdAndGoneAdsHearNothing) {
    AdsService ads;
    ads.setHouseAds({"B1"}, {"I1"});
    std::shared_ptr<platform::InterstitialAd> inter = ads.createInterstitial(kInterUnit);
    int closes = 0, loads = 0;
    inter->onAdClosed = [&] {
        ++closes;
        inter->destroy();
        // Lets go of the ad whose handler is running. The handler still uses its captures on the
        // lines below, so it has to stay alive until it returns.
        inter = ads.createInterstitial(kInterUnit);
        inter->onAdLoaded = [&] { ++loads; };
        inter->loadAd({});
    };
    inter->loadAd({});
    ads.deliver(1.0f);
    inter->show();
    inter->close();
    // Two steps: this one runs the close handler, which starts the new load, and the next passes
    // that load's lag. The new ad has no close handler, so closes stays at 1.
    ads.deliver(0.0f);
    ads.deliver(1.0f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(inter->isLoaded());

    // Two ways to be gone: destroyed is still held here after destroy(), while dropped has no
    // owner left.
    auto destroyed = ads.createBanner(kBannerUnit, AdSize::banner(), AdPosition::Top);
    auto dropped = ads.createInterstitial(kInterUnit);
    int heard = 0;
    // The casts to the common base give the list a single element type, so one loop can set up
    // both kinds of ad.
    for (platform::AdObject* ad : {static_cast<platform::AdObject*>(destroyed.get()),
                                   static_cast<platform::AdObject*>(dropped.get())}) {
        ad->onAdLoaded = [&] { ++heard; };
        ad->onAdFailedToLoad = [&](const std::string&) { ++heard; };
        ad->loadAd({});
    }
    destroyed->destroy();
    dropped.reset();
    ads.deliver(1.0f);
    // Neither success nor failure may be heard, which is why both handlers count.
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(destroyed->isLoaded());
}

TEST(AdsService, KeepsEveryCallInOrderWithTheLoadsRequests) {
    AdsService ads;
    ads.setRequestConfiguration(
        {AdsService::ChildDirectedTreatment::Unspecified,
         {"0123456789ABCDEF0123456789ABCDEF", AdsService::kSimulatorDevice}});
    auto banner = ads.createBanner(kBannerUnit, AdSize::banner(), AdPosition::Top);
    auto inter = ads.createInterstitial(kInterUnit);
    banner->loadAd({});
    banner->show();
    inter->loadAd({{"game"}, {{"npa", "1"}}});
    // This question is itself recorded, so its place between the load and the show matters to the
    // expected order below.
    EXPECT_FALSE(inter->isLoaded());
    inter->show();
    banner->hide();

    // Setting the configuration and creating ads leave no entry. Nothing is delivered in this
    // test, so entries are made at the call and not at its answer.
    const Op order[] = {Op::LoadBanner,           Op::ShowBanner,       Op::LoadInterstitial,
                        Op::IsInterstitialLoaded, Op::ShowInterstitial, Op::HideBanner};
    const auto& calls = ads.calls();
    // Must stop the test on a mismatch, as the loop and the fixed indices below rely on there
    // being six entries.
    ASSERT_EQ(calls.size(), std::size(order));
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].op, order[i]) << i;
    EXPECT_EQ(calls[0].adUnitId, kBannerUnit);
    EXPECT_TRUE(calls[0].request.keywords.empty());
    EXPECT_EQ(calls[2].adUnitId, kInterUnit);
    EXPECT_EQ(calls[2].request.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(calls[2].request.extra("npa"), "1");
    // An extra that was not sent gives no value, which differs from an empty one.
    EXPECT_EQ(calls[2].request.extra("other"), std::nullopt);
    EXPECT_EQ(ads.requestConfiguration().testDeviceIds.size(), 2u);
}

// The engine hands its ads service each frame's real time, whatever the game's time scale.
TEST(AdsService, TheEngineDeliversInRealTime) {
    platform::Engine engine;
    // At scale 0 the game's own clock stands still, so the callback can come just from real time:
    // 0.05 is too early, 0.11 in all is enough.
    engine.time().timeScale = 0;
    bool completed = false;
    engine.ads().initialize([&] { completed = true; });
    engine.frame(0.05f);
    EXPECT_FALSE(completed);
    engine.frame(0.06f);
    EXPECT_TRUE(completed);
}

}  // namespace
