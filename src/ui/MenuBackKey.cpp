/*
 * On an Escape press, invokes the click of the first interactable button named kBackButton, then
 * stops, so that one press goes back once.
 */
#include "ui/MenuBackKey.h"

void MenuBackKey::update() {
    if (!engine().input().getKeyDown(platform::Key::Escape)) return;
    for (platform::Button* b : engine().findObjectsOfType<platform::Button>())
        if (b->isInteractable() && b->gameObject().name() == kBackButton) {
            b->onClick.invoke();
            return;
        }
}
