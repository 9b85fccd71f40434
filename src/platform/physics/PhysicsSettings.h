#pragma once
// What a scene declares about the physics world, applied when the scene becomes active: gravity,
// the pairs of layers that never meet, names for the scene's own layers and the contact
// materials of pairs of named materials. Left as it is, it declares the runtime's defaults:
// earth's gravity, every layer meeting every other, only the built-in layer names, and each
// contact combining the two bodies' own values.

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/PhysicsMaterial.h"

namespace platform {

struct PhysicsSettings {
    struct LayerPair {
        int a;
        int b;
    };
    struct NamedLayer {
        int layer;
        std::string name;
    };
    struct MaterialPair {
        std::string a;
        std::string b;
        ContactMaterial values;
    };

    Vec3 gravity{0, -9.81f, 0};
    std::vector<LayerPair> separatedLayers;
    // Only layers without a built-in name take one, and no name goes to two layers.
    std::vector<NamedLayer> layerNames;
    std::vector<MaterialPair> contactMaterials;
};

}  // namespace platform
