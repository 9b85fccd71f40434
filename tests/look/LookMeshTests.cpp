#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/SceneIndex.h"
#include "look/CueMesh.h"
#include "look/ProceduralTextures.h"
#include "look/TableLook.h"
#include "look/TableMesh.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"

namespace {

using platform::Vec3;

// The table of an eight-ball match, as its look finds it after a frame.
class MatchTableMesh : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests use `look` and `mesh`
    // without checking them.
    void SetUp() override {
        GameScenes::registerAll(engine);
        ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
        engine.frame(1.0f / 60);
        look = engine.findObjectOfType<TableLook>();
        ASSERT_NE(look, nullptr);
        mesh = TableMesh::build(look->boxes(), look->layout());
    }
    platform::Engine engine;
    // Points into the engine's scene, so it is valid only as long as `engine` and that scene are.
    const TableLook* look = nullptr;
    platform::Mesh mesh;
};

TEST_F(MatchTableMesh, EveryTriangleFacesOutwardWithUnitNormals) {
    // Eleven table boxes and four rails, six faces of two triangles each.
    ASSERT_EQ(mesh.indices.size(), std::size_t(15 * 6 * 6));
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
        // Counter-clockwise around the normal: what back-face culling keeps.
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        // The cross product's length is twice the triangle's area, so the strict comparison also
        // refuses a triangle without area.
        ASSERT_GT(glm::dot(n, a.normal), 0.0f) << "triangle " << i / 3;
    }
}

TEST_F(MatchTableMesh, TheCatchFrameIsDrawnAsARimJustAboveTheRails) {
    const float railTop = look->layout().railTop;
    float highest = -1e9f;
    int railVertices = 0;
    for (const auto& v : mesh.vertices) {
        highest = std::max(highest, v.position.y);
        railVertices += v.extra.x == float(int(TableLayout::Surface::Rail));
    }
    // The frame's boxes stand a unit above the balls, which would hide the cue.
    EXPECT_NEAR(highest, railTop + TableMesh::kRimAboveRails, 1e-4f);
    // Each box has 24 vertices, four for each of six faces: corners are not shared between faces,
    // so each face keeps its own normal. Four rails make 96.
    EXPECT_EQ(railVertices, 4 * 24);
}

// Each cushion's nose stops short of its ends where the pockets are, cut back into jaws, while
// its back runs on to the rail: the top is a trapezoid, not the physics' square box.
TEST_F(MatchTableMesh, CushionNosesAreCutBackIntoJawsAtThePockets) {
    const TableLayout& t = look->layout();
    const glm::vec2 centre = (t.fieldMin + t.fieldMax) * 0.5f;
    int cushions = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 6) {
        const auto& first = mesh.vertices[mesh.indices[i]];
        if (first.extra.x != float(int(TableLayout::Surface::Cushion)) || first.normal.y < 0.99f)
            continue;
        // The top face's four corners, split into the side nearer the field and the back.
        std::vector<glm::vec2> corners;
        for (std::size_t k : {0u, 1u, 2u, 5u})
            corners.push_back({mesh.vertices[mesh.indices[i + k]].position.x,
                               mesh.vertices[mesh.indices[i + k]].position.z});
        const glm::vec2 mid = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
        const glm::vec2 toField = centre - mid;
        const bool acrossZ = std::abs(toField.y) * (t.fieldMax.x - t.fieldMin.x) >
                             std::abs(toField.x) * (t.fieldMax.y - t.fieldMin.y);
        const int along = acrossZ ? 0 : 1, across = 1 - along;
        std::sort(corners.begin(), corners.end(),
                  [&](glm::vec2 a, glm::vec2 b) { return a[across] < b[across]; });
        const bool noseHigh = toField[across] > 0;
        const glm::vec2 n0 = noseHigh ? corners[2] : corners[0], n1 = noseHigh ? corners[3] : corners[1];
        const glm::vec2 b0 = noseHigh ? corners[0] : corners[2], b1 = noseHigh ? corners[1] : corners[3];
        const float nose = std::abs(n1[along] - n0[along]), back = std::abs(b1[along] - b0[along]);
        SCOPED_TRACE(testing::Message() << "cushion at " << mid.x << ", " << mid.y);
        EXPECT_LT(nose, back - 0.1f);
        ++cushions;
    }
    EXPECT_EQ(cushions, 6);
}

// The catch frame's boards meet on mitres: their tops tile the frame without overlapping, where
// boxes laid over each other at the corners showed steps.
TEST_F(MatchTableMesh, TheFramesBoardsMeetAtTheCornersWithoutOverlapping) {
    const float rim = look->layout().railTop + TableMesh::kRimAboveRails;
    float area = 0;
    std::vector<glm::vec2> corners;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        if (a.extra.x != float(int(TableLayout::Surface::Wood)) || a.normal.y < 0.99f ||
            std::abs(a.position.y - rim) > 1e-4f)
            continue;
        const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += 0.5f * glm::length(glm::cross(b - a.position, c - a.position));
        for (const Vec3& p : {a.position, b, c}) corners.push_back({p.x, p.z});
    }
    ASSERT_FALSE(corners.empty());
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 p : corners) lo = glm::min(lo, p), hi = glm::max(hi, p);
    // The hole in the frame: the corners off its outer edge.
    glm::vec2 innerLo(1e30f), innerHi(-1e30f);
    for (glm::vec2 p : corners) {
        const bool outerEdge = std::abs(p.x - lo.x) < 1e-4f || std::abs(p.x - hi.x) < 1e-4f ||
                               std::abs(p.y - lo.y) < 1e-4f || std::abs(p.y - hi.y) < 1e-4f;
        if (!outerEdge) innerLo = glm::min(innerLo, p), innerHi = glm::max(innerHi, p);
    }
    const glm::vec2 outer = hi - lo, inner = innerHi - innerLo;
    ASSERT_GT(inner.x, 0);
    EXPECT_NEAR(area, outer.x * outer.y - inner.x * inner.y, 1e-3f * area);
}

TEST(CueMesh, TheCueRunsFromItsTipAtTheOriginBackAlongMinusZ) {
    const platform::Mesh cue = CueMesh::build(6.0f, 0.03f, 0.07f);
    // The starting values lie away from the expected ends: a vertex has to raise zMax from -1 to
    // 0, and another has to lower zMin to -6.
    float zMin = 0, zMax = -1, tipRadius = 0, buttRadius = 0;
    for (const auto& v : cue.vertices) {
        zMin = std::min(zMin, v.position.z);
        zMax = std::max(zMax, v.position.z);
        const float r = std::hypot(v.position.x, v.position.y);
        // A band of 1e-4 picks the vertices of each end. The largest radius counts, so a vertex on
        // the axis would not disturb the result.
        if (v.position.z > -1e-4f) tipRadius = std::max(tipRadius, r);
        if (v.position.z < -6 + 1e-4f) buttRadius = std::max(buttRadius, r);
    }
    EXPECT_NEAR(zMax, 0.0f, 1e-5f);
    EXPECT_NEAR(zMin, -6.0f, 1e-5f);
    EXPECT_NEAR(tipRadius, 0.03f, 1e-5f);
    EXPECT_NEAR(buttRadius, 0.07f, 1e-5f);
    for (std::uint32_t i : cue.indices) ASSERT_LT(i, cue.vertices.size());
}

TEST(ProceduralTextures, EachNumberHasItsOwnInkInsideItsCircleAndCellZeroIsBlank) {
    constexpr int cell = 64, maxNumber = 15;
    const platform::TextureImage atlas = ProceduralTextures::ballNumbers(cell, maxNumber);
    ASSERT_EQ(atlas.width, cell * ProceduralTextures::kNumberColumns);
    ASSERT_EQ(atlas.height, cell * ProceduralTextures::numberRows(maxNumber));
    auto ink = [&](int n, int x, int y) {
        const int cx = (n % ProceduralTextures::kNumberColumns) * cell;
        const int cy = (n / ProceduralTextures::kNumberColumns) * cell;
        return atlas.at(cx + x, cy + y);
    };
    std::vector<std::vector<std::uint8_t>> cells;
    for (int n = 0; n <= maxNumber; ++n) {
        int inked = 0, outside = 0;
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const std::uint8_t v = ink(n, x, y);
                pixels.push_back(v);
                inked += v > 128;
                // The ring the shader blends against the ball's colour must stay clear.
                const float r =
                    std::hypot(float(x) + 0.5f - cell / 2.0f, float(y) + 0.5f - cell / 2.0f);
                if (r > cell * 0.45f) outside += v;
            }
        EXPECT_EQ(outside, 0) << "number " << n;
        if (n == 0)
            EXPECT_EQ(inked, 0);
        else
            EXPECT_GT(inked, cell * cell / 40) << "number " << n;
        for (std::size_t m = 1; m < cells.size(); ++m)
            EXPECT_NE(cells[m], pixels) << "numbers " << m << " and " << n << " look alike";
        cells.push_back(std::move(pixels));
    }
}

}  // namespace
