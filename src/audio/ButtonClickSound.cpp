/*
 * Hooks `click` to each listed button that exists at start.
 */
#include "audio/ButtonClickSound.h"

void ButtonClickSound::start() {
    for (const platform::Ref<platform::Button>& button : buttons)
        if (button)
            button->onClick.addListener([self = platform::Ref<ButtonClickSound>(this)] {
                // The listener stays on the button, so it checks that this component is still
                // there.
                if (self) self->click();
            });
}

void ButtonClickSound::click() {
    if (!clickAC) return;
    auto* source = getComponent<platform::AudioSource>();
    if (source && source->isActiveAndEnabled()) source->playOneShot(clickAC);
}
