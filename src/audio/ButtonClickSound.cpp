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
    if (!source || !source->isActiveAndEnabled()) return;
    // Most taps open another screen, whose load takes this source with it at the frame's end
    // and would cut a one-shot of its own a few milliseconds in: the click goes to the output
    // on its own, at the source's volume, and is heard to its end over the next screen.
    engine().audio().start(clickAC, source->volume(), engine().time().time(), true);
}
