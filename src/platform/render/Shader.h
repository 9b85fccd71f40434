#pragma once
// A GLSL program the game provides: a vertex and a fragment source in the GLES 3.0 subset,
// without a #version line. The renderer puts its prelude in front of both: the camera's
// uniforms (uViewProj, uEye, uForward, uRight, uUp, uOrtho, uPixel: the height of a pixel at
// unit distance, or in world units for a parallel camera), the light (uLightDir, towards the
// light), the fog (uFog: linear colour and density) and helpers (linearFrom, displayFrom,
// shoulder, fogVisibility, applyFog, viewDirection). Vertex inputs are at fixed locations:
// 0 aPosition, 1 aNormal, 2 aUv, 3 aColor, 4 aExtra; a renderer's model matrix is the uniform
// uModel, or the attribute iModel at 5 (to 8) for an instanced material, whose per-instance
// properties follow from 9 on as vec4s.

#include <memory>
#include <string>

namespace platform {

struct Shader {
    std::string name;
    std::string vertex;
    std::string fragment;

    static std::shared_ptr<const Shader> make(std::string name, std::string vertex,
                                              std::string fragment) {
        return std::make_shared<const Shader>(
            Shader{std::move(name), std::move(vertex), std::move(fragment)});
    }
    // Lit vertex colours times the uniform uTint (its alpha the surface's), with a highlight
    // of strength uGloss; what mesh renderers without a material of their own are drawn with.
    static const std::shared_ptr<const Shader>& standard();
};

}  // namespace platform
