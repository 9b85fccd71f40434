#pragma once
// Sounds: clips, sources on objects, what they were heard playing, and the sound device.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
