#include "platform/services/AdsService.h"

#include <algorithm>

namespace platform {

void AdsService::record(Op op, std::string adUnitId, AdRequest request) {
    calls_.push_back({op, std::move(adUnitId), std::move(request)});
}

int AdsService::count(Op op) const {
    return int(std::ranges::count_if(calls_, [op](const Call& c) { return c.op == op; }));
}

void AdsService::initialize(const std::function<void()>& onComplete) {
    record(Op::Initialize);
    initialized_ = true;
    if (onComplete) onComplete();
}

void AdsService::loadBanner(std::string adUnitId, AdRequest request) {
    record(Op::LoadBanner, std::move(adUnitId), std::move(request));
}

void AdsService::showBanner() {
    record(Op::ShowBanner);
}

void AdsService::hideBanner() {
    record(Op::HideBanner);
}

void AdsService::loadInterstitial(std::string adUnitId, AdRequest request) {
    record(Op::LoadInterstitial, std::move(adUnitId), std::move(request));
}

bool AdsService::isInterstitialLoaded() {
    record(Op::IsInterstitialLoaded);
    return false;
}

void AdsService::showInterstitial() {
    record(Op::ShowInterstitial);
}

}  // namespace platform
