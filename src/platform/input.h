#pragma once
// What the pointer, fingers and keys did this frame, from the window or a script.

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
