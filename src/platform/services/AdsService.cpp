/*
 * Simulates an ad network on the frame clock: requests are only noted when made, and deliver()
 * later counts them down and calls the game back. Each deliver() runs queued actions first, then
 * finished initialisations, then ad answers and close notices. Ads are held weakly, so the game's
 * shared pointers decide how long they live. Since callbacks may re-enter the service, state is
 * updated and lists are detached before they run.
 */
#include "platform/services/AdsService.h"

#include <algorithm>
#include <cctype>

namespace platform {

// Only ad loads fail under this; initialisation still completes, as deliver() does not look at
// networkDown there.
AdsService::Behaviour AdsService::Behaviour::noNetwork() {
    Behaviour b;
    b.networkDown = true;
    return b;
}

AdsService::Behaviour AdsService::Behaviour::slowNetwork() {
    Behaviour b;
    b.initSeconds = 2.0f;
    b.loadSeconds = 6.0f;
    return b;
}

void AdsService::record(Op op, std::string adUnitId, AdRequest request) {
    calls_.push_back({op, std::move(adUnitId), std::move(request)});
}

int AdsService::count(Op op) const {
    // The iterator form: the browser build's libc++ 14 has no ranges algorithms.
    return int(
        std::count_if(calls_.begin(), calls_.end(), [op](const Call& c) { return c.op == op; }));
}

void AdsService::setHouseAds(std::vector<std::string> banners,
                             std::vector<std::string> interstitials) {
    houseBanners_ = std::move(banners);
    houseInterstitials_ = std::move(interstitials);
    nextBanner_ = nextInterstitial_ = 0;
}

void AdsService::initialize(std::function<void()> onComplete) {
    record(Op::Initialize);
    // The delay is fixed here, so a later change of behaviour does not affect an initialisation
    // already waiting.
    pendingInit_.push_back({std::move(onComplete), behaviour_.initSeconds});
}

void AdsService::executeInUpdate(std::function<void()> action) {
    // Empty actions are dropped here because deliver() calls each one unchecked.
    if (action) nextUpdate_.push_back(std::move(action));
}

void AdsService::track(const std::shared_ptr<AdObject>& ad) {
    // Dropped ads leave the list here, so it does not grow with every ad ever made.
    std::erase_if(ads_, [](const std::weak_ptr<AdObject>& w) { return w.expired(); });
    ads_.push_back(ad);
}

std::shared_ptr<BannerView> AdsService::createBanner(std::string adUnitId, AdSize size,
                                                     AdPosition position) {
    std::shared_ptr<BannerView> banner(new BannerView(*this, std::move(adUnitId), size, position));
    track(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> AdsService::createInterstitial(std::string adUnitId) {
    std::shared_ptr<InterstitialAd> ad(new InterstitialAd(*this, std::move(adUnitId)));
    track(ad);
    return ad;
}

const BannerView* AdsService::visibleBanner() const {
    // Walked backwards so that the newest of several shown banners wins. The returned pointer is
    // borrowed: it stays valid only while the game holds the ad.
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
        if (const auto ad = it->lock(); ad && ad->kind() == AdObject::Kind::Banner) {
            const auto* banner = static_cast<const BannerView*>(ad.get());
            if (banner->isLoaded() && banner->showRequested() && !banner->destroyed())
                return banner;
        }
    return nullptr;
}

InterstitialAd* AdsService::shownInterstitial() const {
    for (const auto& w : ads_)
        if (const auto ad = w.lock(); ad && ad->kind() == AdObject::Kind::Interstitial)
            if (auto* inter = static_cast<InterstitialAd*>(ad.get()); inter->isShowing())
                return inter;
    return nullptr;
}

bool AdsService::wellFormedAdUnit(const std::string& id) {
    const auto slash = id.find('/');
    // Something must precede the first slash and exactly ten characters follow it:
    // "abc/1234567890" has 14 - 3 - 1 = 10.
    if (slash == std::string::npos || slash == 0 || id.size() - slash - 1 != 10) return false;
    return std::all_of(id.begin() + long(slash) + 1, id.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

void AdsService::answer(AdObject& ad) {
    // Cleared before any handler runs, so a handler can start the next load without it being wiped
    // afterwards.
    ad.loading_ = false;
    const bool banner = ad.kind() == AdObject::Kind::Banner;
    const std::vector<std::string>& house = banner ? houseBanners_ : houseInterstitials_;
    std::string failure;
    if (!wellFormedAdUnit(ad.adUnitId()))
        failure = "Invalid ad unit ID '" + ad.adUnitId() + "': expected ACCOUNT/NNNNNNNNNN";
    else if (behaviour_.networkDown)
        failure = "Network error: the ad server cannot be reached";
    else if (house.empty())
        failure = "No fill: there is no house ad of this kind";
    // Each handler is called through a copy: it may drop or destroy its own ad, and with it the
    // function being run.
    if (!failure.empty()) {
        // A failure leaves loaded_ and creative_ as they were, so an ad filled earlier is kept.
        if (auto onFailed = ad.onAdFailedToLoad) onFailed(failure);
        return;
    }
    std::size_t& next = banner ? nextBanner_ : nextInterstitial_;
    // House ads take turns: with three names, a counter at 4 picks index 1.
    ad.creative_ = house[next % house.size()];
    ++next;
    ad.loaded_ = true;
    if (auto onLoaded = ad.onAdLoaded) onLoaded();
}

void AdsService::deliver(float realSeconds) {
    // A negative or NaN frame time counts as zero, so waits never lengthen.
    const double dt = realSeconds > 0 ? realSeconds : 0.0;
    // Queued before this frame: what the notifications below queue waits for the next one.
    for (auto& action : std::exchange(nextUpdate_, {})) action();

    // Collected first and called after the erase, because a callback may call initialize() and
    // grow pendingInit_. initialized_ is already true when they run.
    std::vector<std::function<void()>> completed;
    for (PendingInit& p : pendingInit_)
        if ((p.remaining -= dt) <= 0) completed.push_back(std::move(p.onComplete));
    std::erase_if(pendingInit_, [](const PendingInit& p) { return p.remaining <= 0; });
    if (!completed.empty()) initialized_ = true;
    for (auto& onComplete : completed)
        if (onComplete) onComplete();

    // A notification may make, load or drop ads: walk a snapshot, holding each ad meanwhile.
    std::vector<std::shared_ptr<AdObject>> live;
    for (const auto& w : ads_)
        if (auto ad = w.lock()) live.push_back(std::move(ad));
    for (const auto& ad : live) {
        // An earlier notification in this same pass may have destroyed it.
        if (ad->destroyed()) continue;
        // The countdown moves only while loading: 6 seconds at 0.5 a frame is answered on the
        // twelfth pass.
        if (ad->loading_ && (ad->remaining_ -= dt) <= 0) answer(*ad);
        if (ad->kind() != AdObject::Kind::Interstitial) continue;
        auto& inter = static_cast<InterstitialAd&>(*ad);
        // Clearing the flag first reports each close once; destroyed() is checked again because
        // the load answer just above may have ended the ad.
        if (std::exchange(inter.closePending_, false) && !inter.destroyed())
            if (auto onClosed = inter.onAdClosed) onClosed();
    }
}

}  // namespace platform
