#pragma once
// Named values for a shader's uniforms: a material's own, or those one renderer sets over its
// material's (a property block). For an instanced material the renderer reads each listed
// property as a vec4 per instance. Setting a value it already has changes nothing, not even
// the version.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class ShaderProperties {
public:
    // A vector of Vec3 fills a uniform array (`uniform vec3 name[N]`) from its start.
    using Value = std::variant<int, float, Vec2, Vec3, Vec4, Mat4, std::vector<Vec3>>;

    ShaderProperties();

    void set(std::string_view name, const Value& value);
    // nullptr for a name never set.
    const Value* find(std::string_view name) const;
    // The value as a vec4: a float fills x, a vector its first components; zero when absent
    // or of another kind.
    Vec4 vec4(std::string_view name) const;
    bool empty() const { return values_.empty(); }

    const std::vector<std::pair<std::string, Value>>& values() const { return values_; }
    std::uint64_t version() const { return version_; }

private:
    std::vector<std::pair<std::string, Value>> values_;
    std::uint64_t version_;
};

}  // namespace platform
