#pragma once
// The splash: fixes the frame rate for the run, fades the title card in, loads the menu scene
// in the background while the loading bar follows it, and lets the menu replace the splash
// once the ads have started and the card is fully shown.

#include <memory>

#include "platform/platform.h"

class SplashScript : public platform::Component {
public:
    platform::Image* img = nullptr;
    // Scaled seconds the card takes to fade in.
    static constexpr float kFadeIn = 0.6f;
    float fadeInTime = kFadeIn;
    // Filled by the background load; its range is scene content.
    platform::Slider* barraCarga = nullptr;
    std::shared_ptr<platform::AsyncSceneLoad> async;

    // Real seconds between the ads being ready and the hand-over.
    static constexpr float kHandOverDelay = 0.2f;

protected:
    void start() override;

private:
    void FadeIn();
    platform::Sequence DisplayLoadingScreen();
    platform::Sequence EsperarCargarTienda();
    // The run's ads manager has initialised the ads.
    bool adsReady();
    bool cardShown() const;
};
