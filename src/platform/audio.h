#pragma once
// Sounds: clips, sources on objects and what they were heard playing. The SDL_mixer device
// is the backend's, in audio/sdl/.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
