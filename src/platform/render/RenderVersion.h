#pragma once
// Version numbers for what the renderer keeps copies of (meshes, materials, property blocks):
// one clock for all of them, so that a new object never takes a number an old one had and a
// cached copy can be told from the thing it copied by comparing numbers alone.

#include <cstdint>

namespace platform {

std::uint64_t nextRenderVersion();

}  // namespace platform
