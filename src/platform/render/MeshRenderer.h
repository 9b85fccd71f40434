#pragma once
// What an object looks like to the renderer, and the switch that hides it. Without one, the
// renderer draws an object from its collider (balls, cushions, cloth and frame boxes); with one,
// the object is drawn only while the component is enabled on an active object, as its `mesh`
// says. Plain data, so it works headless too.

#include <string>

#include "platform/math/Bounds.h"
#include "platform/runtime/Component.h"
#include "platform/math/Math.h"

namespace platform {

class MeshRenderer : public Component {
public:
    enum class Mesh {
        // The shape and look of the object's collider (a ball, a table box); a box of `size`
        // when it has none.
        FromCollider,
        // A box of `size` (local units, scaled by the object's world scale).
        Box,
        // A sphere of diameter `size.x` (local units, scaled by the largest world scale).
        Sphere,
    };

    Mesh mesh = Mesh::FromCollider;
    Vec3 size{1};
    // Colour of a plain Box or Sphere (alpha below 1 blends it); collider looks keep theirs.
    Color color{1, 1, 1, 1};
    // Table look for boxes: "Cloth", "Cushion" or "Wood"; empty picks it from the name.
    std::string material;

    // Drawn this frame: enabled, on an active object.
    bool isVisible() const { return isActiveAndEnabled(); }
    // The drawn shape's extent in world space.
    Bounds bounds() const;
};

}  // namespace platform
