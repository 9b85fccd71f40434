#include "cue/cameraScript.h"

#include <string>

#include "ads/ManagerAds.h"
#include "common/RunState.h"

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

    // A table scene without the run's ads manager (a test's) asks nobody, and counts the same.
    ManagerAds* ads = ManagerAds::instance(engine());
    RunState& run = RunState::of(engine());
    if (!run.isLoad) {
        run.isLoad = true;
        if (ads) ads->ShowBanner();
    }
    log.debug("anuncios = " + std::to_string(run.anuncio));
    if (run.anuncio >= 1 && ads && ads->ShowInterstitial()) run.anuncio = 0;
    ++run.anuncio;
}
