#pragma once
// The runtime's chief header: everything the game may use of the platform, one chief header per
// part. Backends (physics/bullet/, render/gl/, audio/sdl/, services/sqlite/) are not part of it.

#include "platform/audio.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/services.h"
#include "platform/ui.h"
