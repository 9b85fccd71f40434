#pragma once
// Where the look's balls and shadows draw, for the renderer, which copies back only what moving
// things covered: their vertex shaders place them from their properties, not their meshes.

#include <optional>

#include "platform/math/Bounds.h"

namespace platform {
class MeshRenderer;
}

class LookReach {
public:
    // A world box round what `r` draws, when its material is one the look places by its
    // properties; none for the others.
    static std::optional<platform::Bounds> of(const platform::MeshRenderer& r);
};
