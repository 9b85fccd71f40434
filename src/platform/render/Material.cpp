/*
 * Stores uniform values and textures by name and takes a new version number only on a real change.
 * The numbers only grow, so the larger of the two versions moves whenever either part changes.
 */
#include "platform/render/Material.h"

#include "platform/render/RenderVersion.h"

namespace platform {

Material::Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {}

void Material::set(std::string_view name, const ShaderProperties::Value& value) {
    uniforms_.set(name, value);
}

void Material::setTexture(std::string_view sampler, std::shared_ptr<const Texture> texture) {
    // Each sampler name has one entry; a null texture is stored in it, not removed.
    for (auto& [name, t] : textures_)
        if (name == sampler) {
            // The same texture again changes nothing the renderer has to redo.
            if (t == texture) return;
            texturesVersion_ = nextRenderVersion();
            t = std::move(texture);
            return;
        }
    texturesVersion_ = nextRenderVersion();
    textures_.emplace_back(std::string(sampler), std::move(texture));
}

}  // namespace platform
