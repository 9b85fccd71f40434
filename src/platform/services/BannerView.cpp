/*
 * Records each show and hide and sets one flag, whatever the state of the load;
 * AdsService::visibleBanner() weighs that flag with the loaded and destroyed states.
 */
#include "platform/services/BannerView.h"

#include "platform/services/AdsService.h"

namespace platform {

BannerView::BannerView(AdsService& service, std::string adUnitId, AdSize size, AdPosition position)
    : AdObject(service, Kind::Banner, std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::show() {
    service().record(AdsService::Op::ShowBanner);
    shown_ = true;
}

void BannerView::hide() {
    service().record(AdsService::Op::HideBanner);
    shown_ = false;
}

}  // namespace platform
