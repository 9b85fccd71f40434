#include <gtest/gtest.h>

#include <cmath>

#include "app/GameBallLook.h"
#include "common/SceneIndex.h"
#include "platform/platform.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/TableMesh.h"
#include "platform/render/gl/LineMesh.h"
#include "platform/render/gl/SceneDrawList.h"
#include "platform/render/gl/SolidMesh.h"
#include "scenes/GameScenes.h"

namespace {

using platform::Vec3;

TEST(TableMesh, EveryTriangleOfAMatchTableFacesOutwardWithUnitNormals) {
    platform::Engine engine;
    GameScenes::registerAll(engine);
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    platform::SceneDrawList list;
    list.refresh(engine, GameBallLook::of);
    const platform::TableMesh mesh = platform::TableMesh::build(list);
    // Eleven table boxes and four rails, six faces of two triangles each.
    ASSERT_EQ(mesh.indices.size(), std::size_t(15 * 6 * 6));
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
        // Counter-clockwise around the normal: what back-face culling keeps.
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::dot(n, a.normal), 0.0f) << "triangle " << i / 3;
    }
}

TEST(TableMesh, TheCatchFrameIsDrawnAsARimJustAboveTheRails) {
    platform::Engine engine;
    GameScenes::registerAll(engine);
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    platform::SceneDrawList list;
    list.refresh(engine, GameBallLook::of);
    const platform::TableMesh mesh = platform::TableMesh::build(list);
    const float railTop = list.table().railTop;
    float highest = -1e9f;
    int railVertices = 0;
    for (const auto& v : mesh.vertices) {
        highest = std::max(highest, v.position.y);
        railVertices += v.surface == float(int(platform::SceneDrawList::Surface::Rail));
    }
    // The frame's boxes stand a unit above the balls, which would hide the cue.
    EXPECT_NEAR(highest, railTop + platform::TableMesh::kRimAboveRails, 1e-4f);
    EXPECT_EQ(railVertices, 4 * 24);
}

TEST(LineMesh, TapersAndBlendsFromStartToEndFacingTheCamera) {
    platform::Engine engine;
    auto& line = engine.createObject("Line").addComponent<platform::LineRenderer>();
    line.setPositions({Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(2, 0, 0)});
    line.setStartWidth(0.4f);
    line.setEndWidth(0.2f);
    line.setColors({1, 0, 0, 1}, {0, 0, 1, 1});
    platform::LineMesh mesh;
    // Seen from straight above.
    mesh.add(line, Vec3(1, 10, 0), Vec3(0, -1, 0), true);
    ASSERT_EQ(mesh.vertices.size(), 12u);
    float widthAtStart = 0, widthAtEnd = 0;
    for (const auto& v : mesh.vertices) {
        EXPECT_NEAR(v.position.y, 0.0f, 1e-6f) << "a ribbon seen from above lies flat";
        if (v.position.x < 0.01f) widthAtStart = std::max(widthAtStart, std::abs(v.position.z));
        if (v.position.x > 1.99f) widthAtEnd = std::max(widthAtEnd, std::abs(v.position.z));
        const float t = v.position.x / 2;
        EXPECT_NEAR(v.color.r, 1 - t, 1e-5f);
        EXPECT_NEAR(v.color.b, t, 1e-5f);
    }
    EXPECT_NEAR(widthAtStart * 2, 0.4f, 1e-5f);
    EXPECT_NEAR(widthAtEnd * 2, 0.2f, 1e-5f);

    mesh.clear();
    line.setPositions({Vec3(1, 1, 1), Vec3(1, 1, 1)});
    mesh.add(line, Vec3(0, 10, 0), Vec3(0, -1, 0), true);
    EXPECT_TRUE(mesh.vertices.empty()) << "a line of no length draws nothing";
}

TEST(SolidMesh, TheCueRunsFromItsTipAtTheOriginBackAlongMinusZ) {
    const platform::SolidMesh cue = platform::SolidMesh::cue(6.0f, 0.03f, 0.07f);
    float zMin = 0, zMax = -1, tipRadius = 0, buttRadius = 0;
    for (const auto& v : cue.vertices) {
        zMin = std::min(zMin, v.position.z);
        zMax = std::max(zMax, v.position.z);
        const float r = std::hypot(v.position.x, v.position.y);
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
    const platform::TextureImage atlas = platform::ProceduralTextures::ballNumbers(cell, maxNumber);
    ASSERT_EQ(atlas.width, cell * platform::ProceduralTextures::kNumberColumns);
    ASSERT_EQ(atlas.height, cell * platform::ProceduralTextures::numberRows(maxNumber));
    auto ink = [&](int n, int x, int y) {
        const int cx = (n % platform::ProceduralTextures::kNumberColumns) * cell;
        const int cy = (n / platform::ProceduralTextures::kNumberColumns) * cell;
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
                const float r = std::hypot(x + 0.5f - cell / 2.0f, y + 0.5f - cell / 2.0f);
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

TEST(TextureImage, HalvingAveragesEachTwoByTwo) {
    platform::TextureImage image(2, 2, 1);
    image.pixels = {0, 100, 200, 100};
    const platform::TextureImage half = image.halved();
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.at(0, 0), 100);
}

}  // namespace
