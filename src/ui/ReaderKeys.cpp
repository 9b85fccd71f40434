/*
 * Writes the key list, in the run's language each time the component is enabled.
 */
#include "ui/ReaderKeys.h"

#include "common/RunState.h"

void ReaderKeys::show(bool isUk) {
    if (platform::Label* label = text.get()) label->text = kKeys.shown(isUk);
}

void ReaderKeys::onEnable() {
    show(RunState::of(engine()).isUk);
}
