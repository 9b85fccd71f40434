#include "cue/cameraScript.h"

#include <string>

#include "core/staticValues.h"

namespace {

constexpr float kAspect16by9 = 16.0f / 9.0f;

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
    // The picture is stretched or squeezed to 16:9 on every screen.
    if (platform::Camera* main = mainC.get())
        main->setAspect(kAspect16by9);
    else
        log.warning("cameraScript on " + gameObject().name() + ": no main camera set");
    if (hayDosCams) {
        if (platform::Camera* second = cueC.get())
            second->setAspect(kAspect16by9);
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
