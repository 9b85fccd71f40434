#pragma once
// One pocket: where its mouth is, the trigger box that catches a dropping ball, its id.

#include <string>

#include "platform/platform.h"

struct PocketDef {
    std::string triggerID;
    // Centre of the pocket's mouth on the cushion line, at ball height.
    platform::Vec3 mouth{0};
    // The trigger box, in world coordinates.
    platform::Vec3 boxCenter{0};
    platform::Vec3 boxSize{0.5f};
};
