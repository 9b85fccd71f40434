#include "ui/SplashScript.h"

#include "ads/AdsAccount.h"
#include "ads/ManagerAds.h"
#include "common/SceneIndex.h"

namespace {

constexpr float kFirstAlpha = 0.1f;

}  // namespace

void SplashScript::start() {
    platform::Application& app = engine().application();
    app.targetFrameRate = 60;
    app.vSyncCount = 0;
    async = engine().loadSceneAsync(SceneIndex::Menu);
    if (async) async->allowSceneActivation = false;
    FadeIn();
    startSequence(EsperarCargarTienda(), "EsperarCargarTienda");
    startSequence(DisplayLoadingScreen(), "DisplayLoadingScreen");
}

void SplashScript::FadeIn() {
    if (!img) return;
    img->setRenderedAlpha(kFirstAlpha);
    img->crossFadeAlpha(1.0f, fadeInTime, false);
}

bool SplashScript::adsReady() {
    if (!AdsAccount::shipped) return true;
    const ManagerAds* ads = ManagerAds::instance(engine());
    return ads && ads->GetIsManagerLoad();
}

bool SplashScript::cardShown() const {
    return !img || img->renderedAlpha() >= 1.0f;
}

platform::Sequence SplashScript::DisplayLoadingScreen() {
    if (!barraCarga) co_return;
    while (barraCarga->value() < 1) {
        // The load reports 0 to 0.9 while its activation is held back; the bar clamps.
        barraCarga->setValue(async ? async->progress * 100 : 0);
        co_await platform::NextFrame{};
    }
    barraCarga->setValue(barraCarga->value() - 0.1f);
}

platform::Sequence SplashScript::EsperarCargarTienda() {
    co_await platform::WaitUntil{[this] { return adsReady(); }};
    // On a phone the ads take longer than the fade; on a desktop they are ready at once, and the
    // card would be gone before it was seen.
    co_await platform::WaitUntil{[this] { return cardShown(); }};
    co_await platform::WaitRealSeconds{kHandOverDelay};
    if (barraCarga) barraCarga->setValue(1);
    if (async) async->allowSceneActivation = true;
}
