#include "scenes/SplashScene.h"

#include "look/MenuArt.h"
#include "scenes/AdsManagerObject.h"
#include "ui/MenuKit.h"
#include "ui/SplashScript.h"

using platform::Vec2;

void SplashScene::build(platform::Scene& scene) {
    platform::GameObject& canvas = MenuKit::screen(scene);
    platform::GameObject& card = platform::UiKit::element(
        scene, canvas, "TitleCard", {.position = Vec2(0, 30), .size = Vec2(520)});
    auto& picture = card.addComponent<platform::Image>();
    picture.sprite = MenuArt::kTitleCard;
    picture.raycastTarget = false;
    auto& splash = canvas.addComponent<SplashScript>();
    splash.img = &picture;
    splash.barraCarga =
        &MenuKit::bar(scene, canvas, "LoadingBar",
                      {.anchor = Vec2(0.5f, 0), .position = Vec2(0, 70), .size = Vec2(420, 16)});
    // The run's manager comes from the start scene; this one stands in for a run opened here,
    // and gives way otherwise.
    AdsManagerObject::place(scene);
}
