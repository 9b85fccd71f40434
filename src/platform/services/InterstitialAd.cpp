/*
 * Takes an ad from loaded to showing to a pending close, which AdsService::deliver() turns into
 * onAdClosed.
 */
#include "platform/services/InterstitialAd.h"

#include "platform/services/AdsService.h"

namespace platform {

InterstitialAd::InterstitialAd(AdsService& service, std::string adUnitId)
    : AdObject(service, Kind::Interstitial, std::move(adUnitId)) {}

bool InterstitialAd::isLoaded() {
    service().record(AdsService::Op::IsInterstitialLoaded);
    return loaded_ && !destroyed();
}

void InterstitialAd::show() {
    service().record(AdsService::Op::ShowInterstitial);
    // A call during a show changes nothing, so an ad loaded meanwhile stays for the next one.
    if (!loaded_ || destroyed() || showing_) return;
    // An interstitial is seen once: it has to be loaded again for another show.
    loaded_ = false;
    showing_ = true;
}

void InterstitialAd::close() {
    service().record(AdsService::Op::CloseInterstitial);
    // A second close is recorded but brings no second onAdClosed.
    if (!showing_) return;
    showing_ = false;
    closePending_ = true;
}

void InterstitialAd::destroy() {
    AdObject::destroy();
    // An ad destroyed while on screen leaves it without onAdClosed.
    showing_ = false;
    closePending_ = false;
    onAdClosed = nullptr;
}

}  // namespace platform
