/*
 * Checks how the renderer handles materials, using coloured quads in a scene built by hand instead
 * of a match. BareRender sets up a camera looking down and an unlit material whose colour comes
 * from each renderer, so expected pixels are known exactly. The tests place quads, shoot a frame,
 * then compare pixels and the renderer's statistics to cover instancing, reuse of static shading
 * and shaders that fail to build.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace {

using platform::Material;
using platform::Vec3;
using platform::Vec4;

// Flat colour: a renderer's model matrix and its own iColor per instance.
const char* const kFlatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 5) in mat4 iModel;
layout(location = 9) in vec4 iColor;
flat out vec4 vColor;
void main() {
    vColor = iColor;
    gl_Position = uViewProj * iModel * vec4(aPosition, 1.0);
}
)";
// Writes the colour with no lighting, which is what lets the tests demand a distance of 0.
const char* const kFlatFragment = R"(
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// A bare scene under a camera looking straight down on the xz plane, ten units across.
class BareRender : public WindowedMatch {
protected:
    void SetUp() override {
        WindowedMatch::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so it has to be
        // checked here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        // Cleared to black: no room around a table here.
        engine.renderSettings().background = nullptr;
        platform::GameObject& o = engine.createObject("Camera");
        // The fixture's at() projects through the engine's main camera, so this camera has to be
        // found as that one.
        o.setTag("MainCamera");
        o.transform().setPosition(Vec3(0, 10, 0));
        o.transform().setEulerAngles({90, 0, 0});
        auto& camera = o.addComponent<platform::Camera>();
        camera.orthographic = true;
        // Half the view's height: ten units over 720 rows make 72 pixels per unit.
        camera.orthographicSize = 5;
        flat =
            std::make_shared<Material>(platform::Shader::make("flat", kFlatVertex, kFlatFragment));
        // Names the property each renderer supplies for itself, so that renderers can share one
        // material and still differ in colour.
        flat->instanceProperties = {"iColor"};
    }
    // The engine owns the new object; the returned reference lets a test change the renderer
    // later. Mesh and material are shared between quads, while the colour is set on the renderer.
    platform::MeshRenderer& quad(Vec3 at, Vec4 colour, std::shared_ptr<Material> material) {
        platform::GameObject& o = engine.createObject("Quad");
        o.transform().setPosition(at);
        // The quad faces +z; turned to face the camera above.
        o.transform().setEulerAngles({-90, 0, 0});
        auto& r = o.addComponent<platform::MeshRenderer>();
        r.sharedMesh = mesh;
        r.material = std::move(material);
        r.properties.set("iColor", colour);
        return r;
    }
    std::shared_ptr<const platform::Mesh> mesh =
        std::make_shared<const platform::Mesh>(platform::Mesh::quad());
    std::shared_ptr<Material> flat;
};

TEST_F(BareRender, RenderersSharingAnInstancedMaterialDrawInOneCallEachInItsOwnColour) {
    quad(Vec3(-2, 0, 0), Vec4(1, 0, 0, 1), flat);
    quad(Vec3(2, 0, 0), Vec4(0, 0, 1, 1), flat);
    // Has no shared material, so it is missing from the count for flat but included in the total
    // of meshes.
    auto& plain = engine.createObject("Box").addComponent<platform::MeshRenderer>();
    plain.mesh = platform::MeshRenderer::Mesh::Box;
    plain.transform().setPosition(Vec3(0, 0, 3));
    plain.color = {0.2f, 0.9f, 0.2f, 1};
    shoot();
    EXPECT_EQ(renderer->glErrorCount(), 0) << renderer->lastGlError();
    EXPECT_EQ(renderer->stats().drawn(*flat), 2);
    EXPECT_EQ(renderer->stats().meshes, 3);
    // The static picture's copy, the two quads at once and the box.
    EXPECT_EQ(renderer->stats().drawCalls, 3);
    EXPECT_EQ(at(Vec3(-2, 0, 0)).distance({255, 0, 0}), 0);
    EXPECT_EQ(at(Vec3(2, 0, 0)).distance({0, 0, 255}), 0);
    // Seen from straight above, the height does not move the pixel. The box is lit, so its colour
    // is checked by a margin and not exactly.
    const Rgb box = at(Vec3(0, 0.5f, 3));
    EXPECT_GT(box.g, box.r + 60) << "lit in its colour: " << box;
    EXPECT_EQ(at(Vec3(0, 0, 0)).distance({0, 0, 0}), 0) << "cleared to the clear colour";
}

TEST_F(BareRender, StaticRenderersAreShadedAgainOnlyWhenTheyChange) {
    // A copy, so that marking it static leaves the fixture's flat material as it was.
    auto still = std::make_shared<Material>(*flat);
    still->isStatic = true;
    platform::MeshRenderer& r = quad(Vec3(0), Vec4(1, 1, 0, 1), still);
    shoot();
    EXPECT_TRUE(renderer->stats().staticShaded);
    shoot();
    EXPECT_FALSE(renderer->stats().staticShaded);
    // Read from the frame that was not shaded again, so this shows that the reused picture still
    // holds the quad.
    EXPECT_EQ(at(Vec3(0)).distance({255, 255, 0}), 0);
    // Changing a property and moving the transform are tried apart, each with its own frame, to
    // show that either one alone causes new shading.
    r.properties.set("iColor", Vec4(0, 1, 1, 1));
    shoot();
    EXPECT_TRUE(renderer->stats().staticShaded);
    EXPECT_EQ(at(Vec3(0)).distance({0, 255, 255}), 0);
    r.transform().setPosition(Vec3(3, 0, 0));
    shoot();
    EXPECT_TRUE(renderer->stats().staticShaded);
    EXPECT_EQ(at(Vec3(3, 0, 0)).distance({0, 255, 255}), 0);
    EXPECT_EQ(at(Vec3(0)).distance({0, 0, 0}), 0) << "the old place is cleared";
}

TEST_F(BareRender, AShaderThatDoesNotBuildIsReportedOnceAndItsRenderersLeftOut) {
    // The fragment source uses an undeclared x, so it cannot compile.
    auto broken = std::make_shared<Material>(
        platform::Shader::make("broken", kFlatVertex, "out vec4 fragColor; void main() { x; }"));
    broken->instanceProperties = {"iColor"};
    quad(Vec3(-2, 0, 0), Vec4(1, 0, 0, 1), broken);
    quad(Vec3(2, 0, 0), Vec4(0, 0, 1, 1), flat);
    shoot();
    // A second frame is needed to tell one report from one per frame, which would make the count
    // below 2.
    shoot();
    EXPECT_EQ(renderer->glErrorCount(), 0) << renderer->lastGlError();
    // The working quad is still drawn in the same frame, while the broken one leaves the
    // background black.
    EXPECT_EQ(at(Vec3(2, 0, 0)).distance({0, 0, 255}), 0);
    EXPECT_EQ(at(Vec3(-2, 0, 0)).distance({0, 0, 0}), 0);
    int reports = 0;
    for (const std::string& line : engine.log().lines())
        reports +=
            line.find("GL program 'broken': fragment shader does not compile") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

}  // namespace
