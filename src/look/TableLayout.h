#pragma once
// The table as its look shades it, found from the scene's table boxes and pocket markers: how
// each box is shaded, where the cloth lies, the playing field inside the cushion noses, the
// wooden rails around it and the pocket holes. World units; xz rectangles as min and max.

#include <string>
#include <vector>

#include "platform/platform.h"

struct TableLayout {
    // How a table box is shaded; the numbers are what the table shader reads.
    enum class Surface { Cloth = 0, Cushion = 1, Wood = 2, Rail = 3 };
    struct Box {
        platform::Ref<platform::GameObject> object;
        platform::Ref<platform::BoxCollider> collider;
        Surface surface = Surface::Wood;
    };

    bool hasCloth = false;
    // Height of the cloth's surface (where the shadows fall).
    float clothTop = 0;
    // The playing field inside the cushion noses, when there are cushions.
    bool hasField = false;
    platform::Vec2 fieldMin{0}, fieldMax{0};
    // Wooden rails from the cushions' backs out to the cloth bed's edge, up to the top of the
    // cushions; present with both a cloth and cushions.
    bool hasRails = false;
    platform::Vec2 railInnerMin{0}, railInnerMax{0}, railOuterMin{0}, railOuterMax{0};
    float railTop = 0;
    // Pocket holes: centre (x, z) and radius, one per pocket marker.
    std::vector<platform::Vec3> pockets;

    // From the boxes and the positions of the pocket markers.
    static TableLayout of(const std::vector<Box>& boxes,
                          const std::vector<platform::Vec3>& pocketMarkers);
    // The shading a table box gets from its name.
    static Surface surfaceFor(const std::string& name);

    // Radius of a pocket hole, world units: a little over two ball radii.
    static constexpr float kPocketRadius = 0.27f;
};
