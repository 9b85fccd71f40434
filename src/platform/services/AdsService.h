#pragma once
// The runtime's stand-in for a mobile ads SDK, served offline by house ads: the game names the
// ads it has (setHouseAds), and the stand-in fills banner and interstitial loads with them in
// turn, after a lag, or fails them, as its behaviour says, so that every state of the game's ads
// can be seen. It draws nothing itself: the game's UI draws the banner and the interstitial on
// screen.
//
// As with a real SDK, nothing is answered inside a call: initialisation completes, loads are
// answered and closes reported in deliver(), which the engine calls once per frame at the start
// of its update phase; actions handed to executeInUpdate() run in the next frame's deliver().
// Every call the game makes is kept in order, so that tests can see what was asked for.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdRequest.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"

namespace platform {

class AdsService {
public:
    // The name under which the SDKs know a simulator among the test devices.
    static constexpr const char* kSimulatorDevice = "SIMULATOR";

    // How the stand-in answers: lags in real seconds, and whether the network is there.
    struct Behaviour {
        float initSeconds = 0.1f;
        float loadSeconds = 0.5f;
        // Every load fails; initialisation still completes, as the SDKs' does without network.
        bool networkDown = false;

        static Behaviour noNetwork();
        // A network that takes its time: initialisation and loads lag by seconds.
        static Behaviour slowNetwork();
    };

    enum class ChildDirectedTreatment { Unspecified, Yes, No };
    struct RequestConfiguration {
        ChildDirectedTreatment tagForChildDirectedTreatment = ChildDirectedTreatment::Unspecified;
        std::vector<std::string> testDeviceIds;
    };

    enum class Op {
        Initialize,
        LoadBanner,
        ShowBanner,
        HideBanner,
        LoadInterstitial,
        IsInterstitialLoaded,
        ShowInterstitial,
        CloseInterstitial,
    };
    struct Call {
        Op op;
        // Set for loads only.
        std::string adUnitId;
        AdRequest request;
    };

    void setBehaviour(Behaviour behaviour) { behaviour_ = behaviour; }
    const Behaviour& behaviour() const { return behaviour_; }
    // The house ads it serves, by name, for each kind; with none of a kind, its loads find no fill.
    void setHouseAds(std::vector<std::string> banners, std::vector<std::string> interstitials);

    void setRequestConfiguration(RequestConfiguration configuration) {
        configuration_ = std::move(configuration);
    }
    const RequestConfiguration& requestConfiguration() const { return configuration_; }

    // `onComplete` is called in a later deliver(), once the behaviour's lag has passed.
    void initialize(std::function<void()> onComplete);
    bool isInitialized() const { return initialized_; }
    // Runs `action` during the next frame's update phase.
    void executeInUpdate(std::function<void()> action);

    // An ad unit identifier is an account, a slash and ten digits; loads for any other fail.
    std::shared_ptr<BannerView> createBanner(std::string adUnitId, AdSize size,
                                             AdPosition position);
    std::shared_ptr<InterstitialAd> createInterstitial(std::string adUnitId);

    // What the game's UI draws: the banner on screen (the newest, if several are) and the
    // interstitial being shown; nullptr when there is none.
    const BannerView* visibleBanner() const;
    InterstitialAd* shownInterstitial() const;

    // Completes what is due after `realSeconds` more of real time (see above).
    void deliver(float realSeconds);

    const std::vector<Call>& calls() const { return calls_; }
    int count(Op op) const;
    void clearCalls() { calls_.clear(); }

private:
    friend class AdObject;
    friend class BannerView;
    friend class InterstitialAd;

    void record(Op op, std::string adUnitId = {}, AdRequest request = {});
    // Keeps a new ad in the list deliver() walks.
    void track(const std::shared_ptr<AdObject>& ad);
    // Answers the load `ad` has just finished: a house ad, or the reason there is none.
    void answer(AdObject& ad);
    static bool wellFormedAdUnit(const std::string& id);

    Behaviour behaviour_;
    RequestConfiguration configuration_;
    std::vector<std::string> houseBanners_, houseInterstitials_;
    // The next house ad of each kind to serve.
    std::size_t nextBanner_ = 0, nextInterstitial_ = 0;
    bool initialized_ = false;
    struct PendingInit {
        std::function<void()> onComplete;
        double remaining = 0;
    };
    std::vector<PendingInit> pendingInit_;
    std::vector<std::function<void()>> nextUpdate_;
    std::vector<std::weak_ptr<AdObject>> ads_;
    std::vector<Call> calls_;
};

}  // namespace platform
