#pragma once
// A full-screen ad of the ads stand-in, shown once per load: show() puts a loaded one on screen,
// where the game's UI draws it (AdsService::shownInterstitial) until the player closes it;
// onAdClosed follows in the next frame's update phase.

#include <functional>

#include "platform/services/AdObject.h"

namespace platform {

class InterstitialAd : public AdObject {
public:
    std::function<void()> onAdClosed;

    bool isLoaded();
    // Shows it if it is loaded; nothing otherwise.
    void show();
    bool isShowing() const { return showing_; }
    // The player's close: off the screen now, onAdClosed in the next frame's update phase.
    void close();
    void destroy() override;

private:
    friend class AdsService;
    InterstitialAd(AdsService& service, std::string adUnitId);

    bool showing_ = false;
    bool closePending_ = false;
};

}  // namespace platform
