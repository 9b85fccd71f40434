#pragma once
// How a mesh is shaded: a shader, its uniform values and textures, and the render state it is
// drawn with. Renderers that share one draw in order of their materials' queue (lower first;
// within a queue, in the scene's order). A material with instance properties is instanced:
// the renderers that share its mesh and it are drawn in one call, each renderer's model
// matrix and listed properties read per instance. A static material's renderers may be kept
// in the first camera's offscreen picture and drawn again only when they, the camera or the
// fog change; they go in front of everything else. Needs no GL.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/Shader.h"
#include "platform/render/ShaderProperties.h"
#include "platform/render/Texture.h"

namespace platform {

class Material {
public:
    enum class Blend {
        Opaque,
        // source alpha over what is there
        Alpha,
        // what is there times one minus the source alpha: shadows, stains
        Darken,
    };
    enum class Cull { None, Back };
    static constexpr int kBackground = 1000, kGeometry = 2000, kTransparent = 3000;

    explicit Material(std::shared_ptr<const Shader> shader);

    const std::shared_ptr<const Shader>& shader() const { return shader_; }

    void set(std::string_view name, const ShaderProperties::Value& value);
    const ShaderProperties& uniforms() const { return uniforms_; }
    void setTexture(std::string_view sampler, std::shared_ptr<const Texture> texture);
    const std::vector<std::pair<std::string, std::shared_ptr<const Texture>>>& textures() const {
        return textures_;
    }

    // Changes with the uniforms and the textures.
    std::uint64_t version() const { return std::max(uniforms_.version(), texturesVersion_); }
    bool instanced() const { return !instanceProperties.empty(); }

    int queue = kGeometry;
    Blend blend = Blend::Opaque;
    bool depthWrite = true;
    Cull cull = Cull::None;
    bool isStatic = false;
    // At most seven, each a vec4 attribute from location 9 on, in this order.
    std::vector<std::string> instanceProperties;

private:
    std::shared_ptr<const Shader> shader_;
    ShaderProperties uniforms_;
    std::vector<std::pair<std::string, std::shared_ptr<const Texture>>> textures_;
    std::uint64_t texturesVersion_ = 0;
};

}  // namespace platform
