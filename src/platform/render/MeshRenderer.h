#pragma once
// Draws its object: a mesh of the game's (sharedMesh) or a plain shape, in the object's frame,
// with a material, or lit in `color` when it has none. `properties` set uniforms of this
// renderer alone over the material's (for an instanced material, its instance properties).
// Drawn only while the component is enabled on an active object. Plain data, so it works
// headless too.

#include <memory>

#include "platform/math/Bounds.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ShaderProperties.h"
#include "platform/runtime/Component.h"

namespace platform {

class MeshRenderer : public Component {
public:
    // The plain shape drawn when there is no sharedMesh.
    enum class Mesh {
        // The shape of the object's collider, a sphere or a box; a box of `size` when it has
        // none.
        FromCollider,
        // A box of `size` (local units, scaled by the object's world scale).
        Box,
        // A sphere of diameter `size.x` (local units, scaled by the largest world scale).
        Sphere,
    };

    Mesh mesh = Mesh::FromCollider;
    Vec3 size{1};
    // Colour of a renderer without a material (alpha below 1 blends it).
    Color color{1, 1, 1, 1};
    std::shared_ptr<const ::platform::Mesh> sharedMesh;
    std::shared_ptr<const Material> material;
    ShaderProperties properties;

    // Drawn this frame: enabled, on an active object.
    bool isVisible() const { return isActiveAndEnabled(); }
    // The drawn shape's extent in world space.
    Bounds bounds() const;
    // Where a plain shape's unit box or sphere is drawn: the world matrix of the box from -0.5
    // to 0.5 (or the sphere of radius 0.5) it becomes.
    Mat4 shapeMatrix() const;
    bool drawsSphere() const;
};

}  // namespace platform
