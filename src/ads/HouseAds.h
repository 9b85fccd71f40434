#pragma once
// Draws the house ads of the runtime's ads stand-in with the game's own UI, over every other
// canvas: the banner on screen as a strip at the edge its view asked for, and a shown
// interstitial over the whole screen, with a close button that appears after a few seconds of
// real time (a countdown stands in its place until then). Texts follow the run's language when
// an ad comes on screen. It belongs on the run's ads manager's object, which survives scene
// loads, so an interstitial shown just before a load stays up through it; on an object about to
// be destroyed (a second manager's) it draws nothing.

#include <string>

#include "platform/platform.h"

struct HouseAdCreative;

class HouseAds : public platform::Component {
public:
    // Real seconds before the interstitial's close button appears.
    float closeDelay = 3.0f;
    // Canvas units between the banner and its edge of the screen.
    static constexpr float kBannerMargin = 7;
    static constexpr int kSortingOrder = 1000;

    // The strip and the interstitial's close button, once built (nullptr before).
    platform::GameObject* banner() const { return banner_.get(); }
    platform::GameObject* closeButton() const { return close_.get(); }

protected:
    void awake() override;
    void lateUpdate() override;

private:
    struct Face {
        platform::Ref<platform::Image> background, art;
        platform::Ref<platform::Label> title, line, badge;
    };

    void build();
    void buildBanner(platform::GameObject& canvas);
    void buildPage(platform::GameObject& canvas);
    void followBanner(const platform::BannerView* view);
    void followInterstitial(platform::InterstitialAd* ad);
    // Puts a creative's picture, colours and texts on the parts of one ad.
    void paint(const Face& face, const HouseAdCreative& creative) const;

    platform::Ref<platform::GameObject> banner_, page_, close_;
    platform::Ref<platform::Label> countdown_, callToAction_;
    platform::Ref<platform::Image> callBackground_;
    Face bannerFace_, pageFace_;
    // What is on screen and in which language it was written.
    std::string bannerShown_, pageShown_;
    bool bannerEnglish_ = false, bannerTop_ = false;
    platform::Vec2 bannerSize_{0};
    double pageShownAt_ = 0;
};
