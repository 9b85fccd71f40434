#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

using platform::AdsService;
using Op = AdsService::Op;

TEST(AdsService, InitialisationCompletesBeforeItReturns) {
    platform::Engine engine;
    bool completed = false;
    engine.ads().initialize([&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_TRUE(engine.ads().isInitialized());
}

// No ad is ever served yet: loads stay unanswered, and a show displays nothing.
TEST(AdsService, KeepsEveryCallInOrderAndNeverHasAnAdLoaded) {
    AdsService ads;
    ads.loadBanner("banner-unit");
    ads.showBanner();
    ads.loadInterstitial("inter-unit", {{"game"}, {{"npa", "1"}}});
    EXPECT_FALSE(ads.isInterstitialLoaded());
    ads.showInterstitial();
    ads.hideBanner();
    EXPECT_FALSE(ads.isBannerLoaded());

    const auto& calls = ads.calls();
    ASSERT_EQ(calls.size(), 6u);
    const Op order[] = {Op::LoadBanner,           Op::ShowBanner,       Op::LoadInterstitial,
                        Op::IsInterstitialLoaded, Op::ShowInterstitial, Op::HideBanner};
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].op, order[i]) << i;
    EXPECT_EQ(calls[0].adUnitId, "banner-unit");
    EXPECT_TRUE(calls[0].request.keywords.empty());
    EXPECT_EQ(calls[2].adUnitId, "inter-unit");
    ASSERT_EQ(calls[2].request.extras.size(), 1u);
    EXPECT_EQ(calls[2].request.extras[0].second, "1");
    EXPECT_EQ(ads.count(Op::ShowInterstitial), 1);
}

}  // namespace
