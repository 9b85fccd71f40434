/*
 * Plays the clip already set on the object's audio source.
 */
#include "audio/PlayOnStart.h"

void PlayOnStart::start() {
    if (auto* source = getComponent<platform::AudioSource>()) source->play();
}
