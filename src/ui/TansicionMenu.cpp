/*
 * Moves a panel along x between -posFInal and posFInal. Each enable puts it at the negative end
 * and starts a slide; each later call to Button_Sub_Menu starts one from wherever the panel is,
 * and abrirMenu, flipped per call, picks the end.
 */
#include "ui/TansicionMenu.h"

#include <algorithm>

void TansicionMenu::onEnable() {
    if (!isCargado) {
        isCargado = true;
        if (!subMenu) subMenu = getComponent<platform::RectTransform>();
        // Integer division: a width of 1281 gives 640.
        posFInal = float(engine().screen().width / 2);
    }
    if (!subMenu) return;
    platform::Transform& t = subMenu->transform();
    t.setLocalPosition({-posFInal, t.localPosition().y, 0});
    abrirMenu = true;
    Button_Sub_Menu();
}

void TansicionMenu::Button_Sub_Menu() {
    if (!subMenu) return;
    const platform::Vec3 from = subMenu->transform().localPosition();
    const platform::Vec3 to{abrirMenu ? posFInal : -posFInal, from.y, 0};
    // A press mid-slide turns the panel round instead of having two slides pull at it.
    stopSequence(running_);
    running_ = startSequence(slide(from, to), "TansicionMenu slide");
    abrirMenu = !abrirMenu;
}

platform::Sequence TansicionMenu::slide(platform::Vec3 from, platform::Vec3 to) {
    platform::Transform& panel = subMenu->transform();
    float t = 0;
    while (t < tiempo) {
        panel.setLocalPosition(from + (to - from) * std::clamp(t / tiempo, 0.0f, 1.0f));
        co_await platform::NextFrame{};
        t += engine().time().deltaTime();
    }
    // The loop can stop short of the end: with tiempo 0.5 and 0.2 s frames it draws 0, 0.4 and 0.8
    // of the way.
    panel.setLocalPosition(to);
}
