#pragma once
// The markings printed on a table's cloth where a player sets the balls up (spots, lines, the
// D of snooker), laid out by the table's builder in world units on the cloth's xz plane. The
// table's look bakes them once into a texture over the playing area; they are paint only, with
// no collider and no layer, and nothing but the picture ever sees them.

#include <vector>

#include "platform/platform.h"

class ClothMarks : public platform::Component {
public:
    // How strongly a mark covers the cloth: quiet enough to stay apart from the aim line and
    // the ghost ball, which are drawn solid.
    static constexpr float kOpacity = 0.42f;
    // A line the eye should barely catch, such as the head string of a pool table.
    static constexpr float kFaintOpacity = 0.22f;

    struct Spot {
        platform::Vec2 centre{0};
        float radius = 0;
        float opacity = kOpacity;
        bool operator==(const Spot&) const = default;
    };
    struct Line {
        platform::Vec2 from{0}, to{0};
        float opacity = kOpacity;
        bool operator==(const Line&) const = default;
    };
    // The half of a circle on the side `towards` points to from its centre.
    struct HalfCircle {
        platform::Vec2 centre{0};
        float radius = 0;
        platform::Vec2 towards{1, 0};
        float opacity = kOpacity;
        bool operator==(const HalfCircle&) const = default;
    };
    struct Drawing {
        // The rectangle the marks are baked over; nothing outside it is marked.
        platform::Vec2 areaMin{0}, areaMax{0};
        // Stroke of the lines and half circles.
        float lineWidth = 0;
        std::vector<Spot> spots;
        std::vector<Line> lines;
        std::vector<HalfCircle> halfCircles;

        bool empty() const { return spots.empty() && lines.empty() && halfCircles.empty(); }
        bool operator==(const Drawing&) const = default;
    };

    Drawing drawing;

    // One channel over the drawing's area, `texelsPerUnit` texels to a world unit: each texel
    // the opacity of the marks over its centre, antialiased across a texel. Row 0 lies along
    // areaMin's z, column 0 along its x. Only the texels near a mark are visited.
    static platform::TextureImage bake(const Drawing& drawing, float texelsPerUnit);
};
