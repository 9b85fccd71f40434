/*
 * Borrows the card's x for the title while enabled and leaves its y alone.
 */
#include "ui/TitleOverCard.h"

void TitleOverCard::onEnable() {
    platform::RectTransform* t = title.get();
    platform::RectTransform* c = card.get();
    if (!t || !c) return;
    // Saved before the move overwrites it, for onDisable.
    screenX_ = t->anchoredPosition().x;
    t->setAnchoredPosition(platform::Vec2(c->anchoredPosition().x, t->anchoredPosition().y));
}

void TitleOverCard::onDisable() {
    if (platform::RectTransform* t = title.get())
        t->setAnchoredPosition(platform::Vec2(screenX_, t->anchoredPosition().y));
}
