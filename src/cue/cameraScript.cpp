#include "cue/cameraScript.h"

#include <string>

#include "core/staticValues.h"

namespace {

// The ads manager's two calls at a table start, served by the runtime's ads service while the
// manager does not exist: the banner is asked to show, and an interstitial shows only when the
// SDK reports one loaded (true when it was shown).
void showBanner(platform::AdsService& ads) {
    ads.showBanner();
}

bool showInterstitial(platform::AdsService& ads) {
    if (!ads.isInterstitialLoaded()) return false;
    ads.showInterstitial();
    return true;
}

}  // namespace

void cameraScript::start() {
    platform::Log& log = engine().log();
    // The table's pictures keep the window's own shape, whatever it is and however it changes:
    // stretched to one fixed shape, every ball would be drawn as an ellipse on any other. The
    // table is fitted into the window by the cameras' size and field of view instead.
    if (platform::Camera* main = mainC.get())
        main->resetAspect();
    else
        log.warning("cameraScript on " + gameObject().name() + ": no main camera set");
    if (hayDosCams) {
        if (platform::Camera* second = cueC.get())
            second->resetAspect();
        else
            log.warning("cameraScript on " + gameObject().name() + ": no second camera set");
    }

    platform::AdsService& ads = engine().ads();
    if (!staticValues::isLoad) {
        staticValues::isLoad = true;
        showBanner(ads);
    }
    log.debug("anuncios = " + std::to_string(anuncio));
    if (anuncio >= 1 && showInterstitial(ads)) anuncio = 0;
    ++anuncio;
}
