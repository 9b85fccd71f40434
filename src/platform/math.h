#pragma once
// Vectors, rotations, rays, rectangles and boxes, shared by every part of the runtime.

#include "platform/math/Bounds.h"
#include "platform/math/Math.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
