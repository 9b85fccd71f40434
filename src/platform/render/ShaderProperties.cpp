/*
 * Keeps named values in a flat list searched from the front, with one entry per name in the order
 * first set.
 */
#include "platform/render/ShaderProperties.h"

#include "platform/render/RenderVersion.h"

namespace platform {

ShaderProperties::ShaderProperties() : version_(nextRenderVersion()) {}

void ShaderProperties::set(std::string_view name, const Value& value) {
    for (auto& [key, v] : values_)
        if (key == name) {
            // Variants are equal only when they hold the same type, so int 1 replaced by float 1
            // counts as a change.
            if (v == value) return;
            v = value;
            version_ = nextRenderVersion();
            return;
        }
    values_.emplace_back(std::string(name), value);
    version_ = nextRenderVersion();
}

// The pointer leads into values_, so adding a new name later may leave it dangling.
const ShaderProperties::Value* ShaderProperties::find(std::string_view name) const {
    for (const auto& [key, v] : values_)
        if (key == name) return &v;
    return nullptr;
}

Vec4 ShaderProperties::vec4(std::string_view name) const {
    const Value* v = find(name);
    if (!v) return Vec4(0);
    if (const float* f = std::get_if<float>(v)) return Vec4(*f, 0, 0, 0);
    if (const Vec2* a = std::get_if<Vec2>(v)) return Vec4(*a, 0, 0);
    if (const Vec3* b = std::get_if<Vec3>(v)) return Vec4(*b, 0);
    if (const Vec4* c = std::get_if<Vec4>(v)) return *c;
    // An int, a matrix or an array of Vec3 ends up here.
    return Vec4(0);
}

}  // namespace platform
