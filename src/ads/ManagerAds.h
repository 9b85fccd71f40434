#pragma once
// The run's one owner of advertising: it initialises the ads SDK, loads the stored consent
// choice, keeps one banner and one interstitial loaded and shows them when the game asks. The
// first manager of a run stays for the whole run (its object survives scene loads); a manager
// found in a later scene removes its own object.
//
// The places that ask, each through ManagerAds::instance(engine) (nullptr only in a run that
// has no manager, e.g. a test scene; callers check):
//   - the match camera's start (cameraScript): ShowBanner() once per run, ShowInterstitial() at
//     every later match start; the banner goes when that match ends (MatchBanner) and shows a
//     house ad for another way to play than the match's;
//   - the result screen's RETRY and NEXT, before their reload (MenuGameScript):
//         if (ManagerAds* ads = ManagerAds::instance(engine()); ads && ads->ShowInterstitial())
//             RunState::of(engine()).anuncio = 0;
//   - the alternative main menu's ad button: ads->ShowInterstitial(), answer ignored;
//   - the splash, which holds the menu back until ads->GetIsManagerLoad();
//   - the consent panel: the manager's gdpr, and CambiarGDPR() for a choice.

#include <memory>
#include <string>
#include <vector>

#include "common/RunState.h"
#include "platform/platform.h"

class ManagerAds : public platform::Component {
public:
    enum class AdState { none = 0, solicitado = 1, cargado = 2, fallo = 3 };
    enum class BannerShow { oculto = 0, quieroMostrar = 1, mostrando = 2 };

    // Initialisation has completed and the first requests are out.
    bool isManagerLoad = false;
    // The account's identifiers: build settings, set by the scene that makes the manager.
    std::string idBanner;
    std::string idIntertitial;
    // Held for the account; no call passes it.
    std::string appId;
    // Consent: 0 personalised ads allowed, 1 non-personalised only (stored as "gdpr"). 1 until
    // the stored choice is loaded.
    int gdpr = 1;
    std::shared_ptr<platform::InterstitialAd> interstitial;
    std::shared_ptr<platform::BannerView> bannerView;
    AdState bannerState = AdState::none;
    BannerShow bannerShow = BannerShow::oculto;
    AdState intertitialState = AdState::none;
    // Also registers the simulator as a test device.
    bool isDebug = false;
    // A registered test device.
    std::string ID_Phone;
    // The test devices given to the SDK.
    std::vector<std::string> deviceIds;
    // Where the banner sits: at the bottom, since the top strip of a match holds the scores and
    // the message card, and the bottom strip under the table holds no control.
    platform::AdPosition bannerPosition = platform::AdPosition::Bottom;

    // The run's manager in `engine`, if it has one.
    static ManagerAds* instance(platform::Engine& engine);

    bool GetIsManagerLoad() const { return isManagerLoad; }
    // Sets and stores the consent value `v`, 0 or 1.
    void CambiarGDPR(int v);
    // Whether the device reports a network it can reach.
    bool CheckInernet() const;
    // Shows the banner for the match of the active scene, until that match ends.
    void ShowBanner();
    void HiddenBanner();
    // True when an interstitial is being shown.
    bool ShowInterstitial();

    // "none", "solicitado", "cargado" or "fallo".
    static const char* stateName(AdState state);

protected:
    // Takes the run's place, or gives it up, before any start of its scene, so that every
    // component there finds the run's manager from its own start on.
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void LoadGDPR();
    platform::AdRequest CreateAdRequest() const;
    platform::AdRequest CreateAdRequestBanner() const;
    void RequestBanner();
    // The house ads the banner may show during the match the settings describe.
    std::vector<std::string> bannersForTheMatch() const;
    void RequestInterstitial();
    // The SDK's completion: the work is handed to the next frame's update.
    void HandleInitCompleteAction();
    void BannerCargadoEvent();
    void BannerFalloEvent(const std::string& message);
    void InterLoadEvent();
    void InterFailEvent(const std::string& message);
    void InterCloseEvent();
    // A handler that reaches this manager only while it exists.
    template <class... Args>
    auto handler(void (ManagerAds::*method)(Args...));

    // This is the run's manager.
    bool isInstance_ = false;
};
