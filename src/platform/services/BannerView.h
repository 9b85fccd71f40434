#pragma once
// A banner ad of the ads stand-in: made for one ad unit, a size and an edge of the screen. It is
// on screen while it is loaded and asked to show; a show asked for before the load completes
// takes effect when it does. The game's UI draws the banner on screen (AdsService::
// visibleBanner).

#include "platform/services/AdObject.h"

namespace platform {

// In density-independent units; a phone's standard banner is 320×50.
struct AdSize {
    int width = 0;
    int height = 0;
    static constexpr AdSize banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

class BannerView : public AdObject {
public:
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool isLoaded() const { return loaded_; }
    void show();
    void hide();
    // A show is asked for (it is on screen once it is loaded too).
    bool showRequested() const { return shown_; }

private:
    friend class AdsService;
    BannerView(AdsService& service, std::string adUnitId, AdSize size, AdPosition position);

    AdSize size_;
    AdPosition position_;
    bool shown_ = false;
};

}  // namespace platform
