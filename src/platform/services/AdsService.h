#pragma once
// The runtime's stand-in for a mobile ads SDK: initialisation, one banner (load, show, hide) and
// interstitials (load, is-loaded, show). Every call is kept in order so that tests can see what
// the game asked for. It has no ads to serve yet: a load never finishes, so nothing is ever
// loaded and a show displays nothing.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class AdsService {
public:
    // What a load asks for besides the ad unit: keywords and text extras (e.g. "npa" = "1").
    struct AdRequest {
        std::vector<std::string> keywords;
        std::vector<std::pair<std::string, std::string>> extras;
    };

    enum class Op {
        Initialize,
        LoadBanner,
        ShowBanner,
        HideBanner,
        LoadInterstitial,
        IsInterstitialLoaded,
        ShowInterstitial,
    };

    struct Call {
        Op op;
        // Set for loads only.
        std::string adUnitId;
        AdRequest request;
    };

    // Completes at once, calling `onComplete` before it returns: offline there is nothing to
    // fetch first.
    void initialize(const std::function<void()>& onComplete);
    bool isInitialized() const { return initialized_; }

    void loadBanner(std::string adUnitId, AdRequest request = {});
    // Asks for the banner to be on screen once it has loaded.
    void showBanner();
    void hideBanner();
    bool isBannerLoaded() const { return false; }

    void loadInterstitial(std::string adUnitId, AdRequest request = {});
    bool isInterstitialLoaded();
    // Shows the loaded interstitial, if there is one.
    void showInterstitial();

    const std::vector<Call>& calls() const { return calls_; }
    int count(Op op) const;
    void clearCalls() { calls_.clear(); }

private:
    void record(Op op, std::string adUnitId = {}, AdRequest request = {});

    bool initialized_ = false;
    std::vector<Call> calls_;
};

}  // namespace platform
