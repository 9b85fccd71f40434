/*
 * Sets up and ends the load that AdsService::deliver() counts down through `remaining_` and
 * answers.
 */
#include "platform/services/AdObject.h"

#include "platform/services/AdsService.h"

namespace platform {

AdObject::AdObject(AdsService& service, Kind kind, std::string adUnitId)
    : service_(&service), kind_(kind), adUnitId_(std::move(adUnitId)) {}

void AdObject::loadAd(AdRequest request) {
    // Even a load on a destroyed ad is recorded. The request is copied here, since it is moved
    // from below.
    service_->record(
        kind_ == Kind::Banner ? AdsService::Op::LoadBanner : AdsService::Op::LoadInterstitial,
        adUnitId_, request);
    if (destroyed_) return;
    request_ = std::move(request);
    loading_ = true;
    remaining_ = service_->behaviour().loadSeconds;
}

void AdObject::destroy() {
    destroyed_ = true;
    loading_ = false;
    loaded_ = false;
    onAdLoaded = nullptr;
    onAdFailedToLoad = nullptr;
}

}  // namespace platform
