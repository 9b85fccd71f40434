#pragma once
// What every match's look shares, made once per process when first asked for: the textures, the
// shaders, the meshes and the materials that hold nothing of one table (the room, the balls,
// their shadows, the cue). install() puts the room and the lamp into the engine's render
// settings.

#include <memory>

#include "platform/platform.h"

class LookAssets {
public:
    static void install(platform::Engine& engine);

    // Towards the lamp over the table: a little to the left and the top of the picture, so
    // highlights sit up-left on the balls and shadows fall down-right.
    static platform::Vec3 lightDirection();

    static const std::shared_ptr<const platform::Texture>& noise();
    static const std::shared_ptr<const platform::Texture>& wood();
    static const std::shared_ptr<const platform::Texture>& numbers();
    static const std::shared_ptr<const platform::Mesh>& quad();
    static const std::shared_ptr<const platform::Mesh>& cueMesh();

    static const std::shared_ptr<const platform::Material>& room();
    static const std::shared_ptr<const platform::Material>& ball();
    static const std::shared_ptr<const platform::Material>& shadow();
    static const std::shared_ptr<const platform::Material>& cue();
    // A table's own material: its layout goes into the uniforms (see TableLook).
    static std::shared_ptr<platform::Material> table();

    // Numbers printed on balls: a pool set's.
    static constexpr int kMaxNumber = 15;
};
