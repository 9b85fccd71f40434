#pragma once
// The static geometry of a table as one mesh, built on the CPU once per scene (and again when a
// table box moves or is hidden): every table box, and the wooden rails between the cushions
// and the bed's edge. Positions and normals are in world space, texture coordinates in world
// units along the wood's grain, and each vertex carries its surface (TableLayout::Surface as a
// number) in the spare channel's x.

#include <vector>

#include "look/TableLayout.h"
#include "platform/platform.h"

class TableMesh {
public:
    static platform::Mesh build(const std::vector<TableLayout::Box>& boxes,
                                const TableLayout& layout);
    // Appends a box of half size `half` centred at `center` in the frame `model`.
    static void addBox(platform::Mesh& mesh, const platform::Mat4& model, platform::Vec3 center,
                       platform::Vec3 half, TableLayout::Surface surface);
    // Appends a table box as drawn: the catch frame cut down to the rails' rim.
    static void addTableBox(platform::Mesh& mesh, const platform::BoxCollider& box,
                            TableLayout::Surface surface, const TableLayout& table);

    // Appends an upright prism over the convex quadrilateral `corners` (x, z; counter-clockwise
    // seen from above, which is clockwise in x-z) from height y0 to y1, its top's grain along
    // the level `grain`.
    static void addPrism(platform::Mesh& mesh, const platform::Vec2 (&corners)[4], float y0,
                         float y1, platform::Vec3 grain, TableLayout::Surface surface);
    // Appends an upright, unturned cushion box with the ends of its nose cut back into jaws
    // where a pocket lies beyond them; false (nothing added) for any other box.
    static bool addCushionWithJaws(platform::Mesh& mesh, const platform::BoxCollider& box,
                                   const TableLayout& table);

    // Appends the catch frame's four boards, cut down to the rails' rim and mitred where they
    // meet, and gives the boxes it drew; none when the frame is not four boards round the rails.
    static std::vector<const platform::BoxCollider*> mitredFrame(
        platform::Mesh& mesh, const std::vector<TableLayout::Box>& boxes,
        const TableLayout& table);

    // How far the frame's rim stands above the rails' tops, world units.
    static constexpr float kRimAboveRails = 0.04f;
};
