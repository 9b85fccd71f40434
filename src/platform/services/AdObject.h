#pragma once
// What the two kinds of ad of the ads stand-in (AdsService) share: one ad unit, at most one load
// at a time, and the answer to it, which never comes inside the call: onAdLoaded or
// onAdFailedToLoad is called during the update phase of a later frame (AdsService::deliver).
// An ad lives as long as the game keeps its shared pointer; destroyed, or dropped, it gets no
// more notifications. Main thread only.

#include <functional>
#include <string>

#include "platform/services/AdRequest.h"

namespace platform {

class AdsService;

class AdObject {
public:
    enum class Kind { Banner, Interstitial };

    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    std::function<void()> onAdLoaded;
    // With the network's message.
    std::function<void(const std::string& message)> onAdFailedToLoad;

    Kind kind() const { return kind_; }
    const std::string& adUnitId() const { return adUnitId_; }
    // Asks for an ad; a load still running is replaced by this one. What was loaded before stays
    // until the answer comes.
    void loadAd(AdRequest request);
    bool isLoading() const { return loading_; }
    // The request of the latest load.
    const AdRequest& request() const { return request_; }
    // The house ad it holds: a name from the stand-in's inventory, empty before the first fill.
    const std::string& creative() const { return creative_; }
    // Ends its life as an ad: off the screen, and no notification from now on.
    virtual void destroy();
    bool destroyed() const { return destroyed_; }

protected:
    AdObject(AdsService& service, Kind kind, std::string adUnitId);
    AdsService& service() const { return *service_; }
    // A filled load makes it loaded; a shown interstitial is loaded no more.
    bool loaded_ = false;

private:
    friend class AdsService;

    AdsService* service_;
    Kind kind_;
    std::string adUnitId_;
    AdRequest request_;
    std::string creative_;
    bool loading_ = false;
    bool destroyed_ = false;
    // Real seconds until the running load is answered.
    double remaining_ = 0;
};

}  // namespace platform
