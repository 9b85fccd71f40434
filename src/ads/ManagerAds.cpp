/*
 * Moves one banner and one interstitial through request, load, show and the next request. The SDK
 * is initialised at start, and the work queued by its completion reads the consent, then asks for
 * both ads. Two fields govern the banner: bannerState says how its load stands, bannerShow whether
 * a match wants it, and whichever of load and wish comes second puts it on screen. The
 * interstitial keeps no wish: it shows at once or the call returns false.
 */
#include "ads/ManagerAds.h"

#include <algorithm>

#include "ads/HouseAdCreative.h"
#include "ads/ManagerAnalytics.h"
#include "ads/MatchBanner.h"
#include "common/SettingsKeys.h"

// Defined ahead of its callers, since an auto return type must be deduced before use. The closure
// holds a Ref, so an SDK answer that outlives the manager is dropped.
template <class... Args>
auto ManagerAds::handler(void (ManagerAds::*method)(Args...)) {
    return [self = platform::Ref<ManagerAds>(this), method](Args... args) {
        if (ManagerAds* manager = self.get()) (manager->*method)(args...);
    };
}

ManagerAds* ManagerAds::instance(platform::Engine& engine) {
    for (ManagerAds* m : engine.persistentScene().findComponents<ManagerAds>(true))
        if (m->isInstance_) return m;
    return nullptr;
}

const char* ManagerAds::stateName(AdState state) {
    switch (state) {
        case AdState::none:
            return "none";
        case AdState::solicitado:
            return "solicitado";
        case AdState::cargado:
            return "cargado";
        case AdState::fallo:
            return "fallo";
    }
    return "none";
}

void ManagerAds::awake() {
    // isInstance_ is not set yet, so this finds only an earlier manager. The one that gives way
    // keeps the flag false, which stops its start as well.
    if (instance(engine())) {
        engine().destroy(gameObject());
        return;
    }
    isManagerLoad = false;
    isInstance_ = true;
    engine().dontDestroyOnLoad(gameObject());
    // Set here rather than at start: a match camera of this same scene may ask for the banner
    // in its own start, before this manager's, and that wish must not be reset.
    bannerState = AdState::none;
    bannerShow = BannerShow::oculto;
    intertitialState = AdState::none;
}

void ManagerAds::start() {
    if (!isInstance_) return;
    deviceIds.clear();
    if (!ID_Phone.empty()) deviceIds.push_back(ID_Phone);
    if (isDebug) deviceIds.emplace_back(platform::AdsService::kSimulatorDevice);
    platform::AdsService& ads = engine().ads();
    // Given before initialize, whose completion leads to the first requests.
    ads.setRequestConfiguration(
        {platform::AdsService::ChildDirectedTreatment::Unspecified, deviceIds});
    ads.initialize(handler(&ManagerAds::HandleInitCompleteAction));
}

void ManagerAds::onDestroy() {
    if (bannerView) bannerView->destroy();
    if (interstitial) interstitial->destroy();
}

void ManagerAds::HandleInitCompleteAction() {
    // The manager may go between the completion and this update, hence the second check. The
    // consent is read first because the interstitial's request carries it; isManagerLoad means
    // requested, not loaded.
    engine().ads().executeInUpdate([self = platform::Ref<ManagerAds>(this)] {
        ManagerAds* manager = self.get();
        if (!manager) return;
        manager->LoadGDPR();
        manager->RequestBanner();
        manager->RequestInterstitial();
        manager->isManagerLoad = true;
    });
}

void ManagerAds::LoadGDPR() {
    // A stored value the key may not hold reads as absent and is dropped: 1 is stored again.
    gdpr = SettingsKeys::gdpr.read(engine(), 1);
    if (!engine().settings().hasKey(SettingsKeys::gdpr))
        engine().settings().setInt(SettingsKeys::gdpr, 1);
}

// A refused value changes neither the field nor the setting. An accepted one reaches the next
// interstitial request; an ad already requested keeps the earlier consent.
void ManagerAds::CambiarGDPR(int v) {
    if (!SettingsKeys::gdpr.holds(v)) {
        engine().log().warning("ManagerAds: a consent value is " + SettingsKeys::gdpr.allowed() +
                               ", not " + std::to_string(v) + "; the choice stays " +
                               std::to_string(gdpr));
        return;
    }
    gdpr = v;
    engine().settings().setInt(SettingsKeys::gdpr, v);
}

bool ManagerAds::CheckInernet() const {
    return engine().application().internetReachable;
}

platform::AdRequest ManagerAds::CreateAdRequest() const {
    return {{"game"}, {{"npa", std::to_string(gdpr)}}};
}

platform::AdRequest ManagerAds::CreateAdRequestBanner() const {
    return {};
}

// Reads the settings at each call, so the answer can differ from the list given when the current
// banner was requested; ShowBanner relies on that.
std::vector<std::string> ManagerAds::bannersForTheMatch() const {
    platform::Engine& e = engine();
    return HouseAdCreative::besides(SettingsKeys::GameType.read(e),
                                    SettingsKeys::modoGame.read(e) == 1,
                                    SettingsKeys::nomHumans.read(e) == 2);
}

// Leaves bannerShow alone, so a waiting wish survives the new request. The handlers are set before
// loadAd so that no answer finds them missing.
void ManagerAds::RequestBanner() {
    if (bannerView) bannerView->destroy();
    engine().ads().setHouseAds(bannersForTheMatch(), HouseAdCreative::names());
    bannerState = AdState::solicitado;
    bannerView = engine().ads().createBanner(idBanner, platform::AdSize::banner(), bannerPosition);
    bannerView->onAdLoaded = handler(&ManagerAds::BannerCargadoEvent);
    bannerView->onAdFailedToLoad = handler(&ManagerAds::BannerFalloEvent);
    bannerView->loadAd(CreateAdRequestBanner());
}

void ManagerAds::BannerCargadoEvent() {
    engine().log().debug("banner cargado");
    bannerState = AdState::cargado;
    if (bannerShow == BannerShow::quieroMostrar) {
        bannerShow = BannerShow::mostrando;
        bannerView->show();
    }
}

void ManagerAds::BannerFalloEvent(const std::string& message) {
    engine().log().debug("Load error BANNER CARGA MSG: " + message);
    // No retry here: a waiting wish stays, and the next ShowBanner asks again on seeing fallo.
    bannerState = AdState::fallo;
    ManagerAnalytics::ERROR_ADS(engine(), "banner", message);
}

void ManagerAds::ShowBanner() {
    // Made before any return, so that a wish still waiting for its load also ends with the match.
    platform::GameObject& tie = engine().activeScene().createObject("MatchBanner");
    tie.addComponent<MatchBanner>().ads = this;
    if (bannerShow == BannerShow::mostrando) return;
    // A banner loaded for another match may promote the game this one plays: another is asked
    // for, and shows once it comes.
    const std::vector<std::string> fitting = bannersForTheMatch();
    if (bannerState == AdState::cargado && bannerView &&
        std::find(fitting.begin(), fitting.end(), bannerView->creative()) == fitting.end()) {
        bannerShow = BannerShow::quieroMostrar;
        RequestBanner();
        return;
    }
    if (bannerState == AdState::cargado) {
        bannerShow = BannerShow::mostrando;
        bannerView->show();
        return;
    }
    // Before initialisation bannerState is none: only the wish is kept, and the first banner to
    // load turns quieroMostrar into mostrando.
    bannerShow = BannerShow::quieroMostrar;
    // The show follows on load.
    if (bannerState == AdState::fallo) RequestBanner();
}

void ManagerAds::HiddenBanner() {
    if (bannerShow == BannerShow::oculto) return;
    // Cancels a waiting wish too, so a banner that loads late stays hidden. bannerState is kept,
    // so a loaded banner can serve the next match.
    bannerShow = BannerShow::oculto;
    if (bannerView) bannerView->hide();
}

void ManagerAds::RequestInterstitial() {
    if (interstitial) interstitial->destroy();
    intertitialState = AdState::solicitado;
    interstitial = engine().ads().createInterstitial(idIntertitial);
    interstitial->onAdLoaded = handler(&ManagerAds::InterLoadEvent);
    interstitial->onAdFailedToLoad = handler(&ManagerAds::InterFailEvent);
    interstitial->onAdClosed = handler(&ManagerAds::InterCloseEvent);
    interstitial->loadAd(CreateAdRequest());
}

void ManagerAds::InterLoadEvent() {
    engine().log().debug("Inter LOAD");
    intertitialState = AdState::cargado;
}

void ManagerAds::InterFailEvent(const std::string& message) {
    engine().log().debug("Load error INTER CARGA MSG: " + message);
    intertitialState = AdState::fallo;
    ManagerAnalytics::ERROR_ADS(engine(), "interstitial", message);
}

void ManagerAds::InterCloseEvent() {
    engine().log().debug("HandleAdClosed event received");
    // The next one loads while play goes on.
    RequestInterstitial();
}

bool ManagerAds::ShowInterstitial() {
    // Only the SDK's answer decides: the state may say loaded of one that has been shown.
    const bool loaded = interstitial && interstitial->isLoaded();
    platform::Log& log = engine().log();
    log.debug(std::string("INTER CARGADO =  ") + (loaded ? "True" : "False"));
    log.debug(std::string("INTER STATE = ") + stateName(intertitialState));
    if (loaded) {
        interstitial->show();
        return true;
    }
    // Only a failed load is asked for again; under solicitado an answer is still due. The new
    // request serves a later call.
    if (intertitialState == AdState::fallo) RequestInterstitial();
    return false;
}
