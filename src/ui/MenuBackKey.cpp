/*
 * On Escape, looks through the scene's buttons for a back button within reach and presses it, then
 * tries the screen's own `back`, and last asks whether to quit. The question takes the place of
 * the exit button's panel: ask hides that panel and remembers the button, and answer uses it to
 * bring the panel back.
 */
#include "ui/MenuBackKey.h"

#include "common/RunState.h"

namespace {

platform::GameObject* panelOf(platform::Button& button) {
    platform::Transform* parent = button.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

void MenuBackKey::update() {
    if (!engine().input().getKeyDown(platform::Key::Escape)) return;
    const platform::EventSystem* events = engine().findObjectOfType<platform::EventSystem>();
    // A button under another control fails the test at its centre point. With no event system,
    // being interactable is enough.
    const auto reachable = [events](platform::Button& b) {
        return b.isInteractable() && (!events || events->controlAt(b.screenRect().center()) == &b);
    };
    platform::Button* exit = nullptr;
    for (platform::Button* b : engine().findObjectsOfType<platform::Button>()) {
        if (!reachable(*b)) continue;
        const std::string& name = b->gameObject().name();
        if (name == kBackButton || name == kConsentClose) {
            b->onClick.invoke();
            return;
        }
        // Only remembered, since a back button may still turn up later in the list and goes first.
        if (name == kExitButton) exit = b;
    }
    if (platform::Button* b = back.get(); b && reachable(*b)) {
        b->onClick.invoke();
        return;
    }
    if (exit && question) ask(*exit);
}

void MenuBackKey::ask(platform::Button& exit) {
    platform::GameObject* panel = panelOf(exit);
    if (!panel || !question) return;
    exit_ = &exit;
    const bool isUk = RunState::of(engine()).isUk;
    if (platform::Label* l = quitText.get()) l->text = kQuit.shown(isUk);
    if (platform::Label* l = stayText.get()) l->text = kStay.shown(isUk);
    panel->setActive(false);
    question->setActive(true);
}

void MenuBackKey::answer(bool yes) {
    if (question) question->setActive(false);
    platform::Button* exit = exit_.get();
    if (!exit) return;
    // The panel returns for either answer, before quit runs. Without a remembered button, answer
    // stops above and does not quit.
    if (platform::GameObject* panel = panelOf(*exit)) panel->setActive(true);
    if (yes && quit) quit();
}
