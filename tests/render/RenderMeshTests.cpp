/*
 * Checks geometry and pixel work that happens in memory: the ribbon that LineMesh builds from a
 * LineRenderer, the world bounds that a MeshRenderer reports, and the halving of a TextureImage.
 * Each test makes its own input and reads the result straight after the setters, without stepping
 * a frame or opening a window.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/platform.h"
#include "platform/render/gl/LineMesh.h"

namespace {

using platform::Vec3;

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
    // Three points make two segments, and 12 vertices fit two triangles for each of them.
    ASSERT_EQ(mesh.vertices.size(), 12u);
    float widthAtStart = 0, widthAtEnd = 0;
    for (const auto& v : mesh.vertices) {
        EXPECT_NEAR(v.position.y, 0.0f, 1e-6f) << "a ribbon seen from above lies flat";
        // The line runs along z = 0, so the largest |z| near an end is half the width there: 0.2
        // at the start, doubled to 0.4 below.
        if (v.position.x < 0.01f) widthAtStart = std::max(widthAtStart, std::abs(v.position.z));
        if (v.position.x > 1.99f) widthAtEnd = std::max(widthAtEnd, std::abs(v.position.z));
        // x runs from 0 to 2, so t is the fraction of the way along; at the middle point, x = 1,
        // red and blue are both 0.5.
        const float t = v.position.x / 2;
        EXPECT_NEAR(v.color.r, 1 - t, 1e-5f);
        EXPECT_NEAR(v.color.b, t, 1e-5f);
    }
    EXPECT_NEAR(widthAtStart * 2, 0.4f, 1e-5f);
    EXPECT_NEAR(widthAtEnd * 2, 0.2f, 1e-5f);

    mesh.clear();
    // Two equal points leave the segment without a direction to build a width across.
    line.setPositions({Vec3(1, 1, 1), Vec3(1, 1, 1)});
    mesh.add(line, Vec3(0, 10, 0), Vec3(0, -1, 0), true);
    EXPECT_TRUE(mesh.vertices.empty()) << "a line of no length draws nothing";
}

TEST(MeshRendererBounds, FollowTheShapeTheTransformAndTheCollider) {
    platform::Engine engine;
    platform::GameObject& o = engine.createObject("Thing");
    o.transform().setPosition(Vec3(1, 2, 3));
    o.transform().setEulerAngles({0, 90, 0});
    auto& r = o.addComponent<platform::MeshRenderer>();
    r.mesh = platform::MeshRenderer::Mesh::Box;
    r.size = Vec3(4, 1, 2);
    // Extents are half sizes: (4, 1, 2) gives (2, 0.5, 1) before the turn and (1, 0.5, 2) after
    // it.
    platform::Bounds b = r.bounds();
    // A quarter turn about y swaps the box's x and z extents.
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 2.0f, 1e-5f);
    EXPECT_NEAR(b.center.y, 2.0f, 1e-5f);

    r.mesh = platform::MeshRenderer::Mesh::Sphere;
    o.transform().setLocalScale(Vec3(1, 3, 1));
    b = r.bounds();
    EXPECT_NEAR(b.extents.y, 6.0f, 1e-5f) << "diameter 4 at the largest scale 3";

    r.mesh = platform::MeshRenderer::Mesh::FromCollider;
    // Back to scale 1, so that the radius of 0.5 set below reaches the bounds unchanged.
    o.transform().setLocalScale(Vec3(1));
    auto& s = o.addComponent<platform::SphereCollider>();
    s.setRadius(0.5f);
    // The object's y of 2 plus this offset of 1 puts the centre at 3 and the top at 3.5, so the
    // point at 3.4 is still inside.
    s.setCenter(Vec3(0, 1, 0));
    b = r.bounds();
    EXPECT_NEAR(b.center.y, 3.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    EXPECT_TRUE(b.contains(Vec3(1, 3.4f, 3)));
}

TEST(TextureImage, HalvingAveragesEachTwoByTwo) {
    platform::TextureImage image(2, 2, 1);
    // One channel, so four bytes are the whole picture: (0 + 100 + 200 + 100) / 4 = 100.
    image.pixels = {0, 100, 200, 100};
    const platform::TextureImage half = image.halved();
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.at(0, 0), 100);
}

}  // namespace
