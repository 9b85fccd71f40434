#pragma once
// Sounds: clips, sources on objects and what they would be heard playing.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
