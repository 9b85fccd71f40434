#include "ui/TitleCard.h"

#include <algorithm>

#include "common/MatchContext.h"

void TitleCard::onEnable() {
    if (!subMenu) {
        subMenu = getComponent<platform::RectTransform>();
        panel = getComponent<platform::Panel>();
        // Laid out first: on a scene's first activation the canvas has not placed it yet.
        rest_ = subMenu->anchoredPosition();
        takePlaces();
        wait = platform::WaitSeconds{0.6f};
    }
    showCard(false);
    hubOf(*this).onShowTitleCard.subscribe(this, &TitleCard::onShowTitleCard);
}

void TitleCard::onDisable() {
    hubOf(*this).onShowTitleCard.unsubscribe(this, &TitleCard::onShowTitleCard);
}

void TitleCard::takePlaces() {
    const platform::Screen& s = engine().screen();
    placedWidth_ = s.width;
    placedHeight_ = s.height;
    posFInal = 2.0f * float(s.width);
    init = platform::Vec3(subMenu->screenPosition(), 0);
    fin = platform::Vec3(posFInal, init.y, 0);
}

void TitleCard::showCard(bool shown) {
    if (labeltxt) labeltxt->gameObject().setActive(shown);
    if (panel) panel->setEnabled(shown);
}

void TitleCard::onShowTitleCard(const std::string& str) {
    if (labeltxt) labeltxt->text = str;
    showCard(true);
    // The places are in pixels: after the window changed size they are taken again, from where
    // the layout now rests the card.
    const platform::Screen& s = engine().screen();
    if (subMenu && (s.width != placedWidth_ || s.height != placedHeight_)) {
        subMenu->setAnchoredPosition(rest_);
        takePlaces();
    }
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
