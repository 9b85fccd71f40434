#include "ui/TitleCard.h"

#include <algorithm>

#include "core/BaseGameManager.h"

void TitleCard::onEnable() {
    if (!subMenu) {
        subMenu = getComponent<platform::RectTransform>();
        panel = getComponent<platform::Panel>();
        posFInal = 2.0f * float(engine().screen().width);
        // Laid out first: on a scene's first activation the canvas has not placed it yet.
        init = platform::Vec3(subMenu->screenPosition(), 0);
        fin = platform::Vec3(posFInal, init.y, 0);
        wait = platform::WaitSeconds{0.6f};
    }
    showCard(false);
    BaseGameManager::onShowTitleCard.subscribe(this, &TitleCard::onShowTitleCard);
}

void TitleCard::onDisable() {
    BaseGameManager::onShowTitleCard.unsubscribe(this, &TitleCard::onShowTitleCard);
}

void TitleCard::showCard(bool shown) {
    if (labeltxt) labeltxt->gameObject().setActive(shown);
    if (panel) panel->setEnabled(shown);
}

void TitleCard::onShowTitleCard(const std::string& str) {
    if (labeltxt) labeltxt->text = str;
    showCard(true);
    // A running slide goes on: both write the card each frame and each ends at fin.
    startSequence(slide(++messages_), "TitleCard slide");
}

platform::Sequence TitleCard::slide(long message) {
    transform().setPosition(init);
    co_await wait;
    float t = 0;
    while (t < tiempo) {
        transform().setPosition(init + (fin - init) * std::clamp(t / tiempo, 0.0f, 1.0f));
        co_await platform::NextFrame{};
        t += engine().time().deltaTime();
    }
    transform().setPosition(fin);
    if (message == messages_) showCard(false);
}
