/*
 * Checks that a Camera's conversions between world and screen agree with each other and with its
 * own matrices. The fixture looks straight down in parallel projection, where the expected pixels
 * can be worked out by hand; the last test repeats the round trips in perspective. Screen points
 * carry the distance in front of the camera as z, which is what lets a pixel be turned back into
 * one world point.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

using namespace platform;

void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Where the drawing puts a world point: through the view and projection matrices.
Vec2 drawnAt(const Camera& cam, const Screen& screen, Vec3 world) {
    // Dividing by w gives coordinates from -1 to 1, which are then scaled to pixels: 0 lands on
    // 640 of a width of 1280, and y grows upwards.
    const Vec4 clip = cam.projectionMatrix() * cam.viewMatrix() * Vec4(world, 1);
    const Vec2 ndc = Vec2(clip) / clip.w;
    return (ndc + 1.0f) * 0.5f * Vec2(float(screen.width), float(screen.height));
}

// The table's main camera: straight down over the cloth's centre, parallel projection of
// half-height 5 on a 1280×720 screen.
class TopDownCamera : public ::testing::Test {
protected:
    // The body can use object and cam, though they are declared below it, because members are
    // initialised before the body runs, in the order of their declaration.
    TopDownCamera() {
        object.setTag("MainCamera");
        object.transform().setPosition(centre + Vec3(0, 12.3f, 0));
        // A pitch of 90 degrees turns the camera's forward direction to -y.
        object.transform().setEulerAngles({90, 0, 0});
        cam.orthographic = true;
        cam.orthographicSize = 5;
    }
    const Vec3 centre{-7.6f, -2.3f, 0.05f};
    Engine engine;
    GameObject& object = engine.createObject("Main Camera");
    Camera& cam = object.addComponent<Camera>();
};

TEST_F(TopDownCamera, LooksDownWithScreenXAlongWorldXAndScreenYAlongWorldZ) {
    expectNear(cam.transform().forward(), {0, -1, 0}, 1e-6f);
    // Half the height times the aspect, about 8.89 units. 720 pixels over 10 units make 72 pixels
    // a unit on both axes.
    const float halfWidth = 5 * 16.0f / 9.0f;
    struct Case {
        Vec3 world, screen;
    };
    // In the last case a quarter of the width puts x at 640 + 320 = 960. Being 1 unit higher
    // brings the point nearer, 11.3 instead of 12.3, but doesn't move it on the screen, as the
    // projection is parallel.
    for (const Case& c :
         {Case{centre, {640, 360, 12.3f}}, Case{centre + Vec3(halfWidth, 0, 5), {1280, 720, 12.3f}},
          Case{centre + Vec3(-halfWidth, 0, -5), {0, 0, 12.3f}},
          Case{centre + Vec3(halfWidth / 2, 1, 0), {960, 360, 11.3f}}}) {
        expectNear(cam.worldToScreenPoint(c.world), c.screen, 1e-2f);
        const Vec2 drawn = drawnAt(cam, engine.screen(), c.world);
        EXPECT_NEAR(drawn.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(drawn.y, c.screen.y, 1e-2f);
    }
}

TEST_F(TopDownCamera, ScreenToWorldUndoesWorldToScreen) {
    // The last point lies above the cloth, so it comes back right only if its depth is used.
    for (Vec3 p :
         {centre, Vec3(-13.3f, -2.3f, -2.9f), Vec3(-1.9f, -2.3f, 3.0f), Vec3(-10.0f, 0.4f, 1.2f)})
        expectNear(cam.screenToWorldPoint(cam.worldToScreenPoint(p)), p, 1e-4f);
}

TEST_F(TopDownCamera, ScreenRayGoesStraightDownThroughThePointUnderThePixel) {
    const Vec3 onCloth(-4.0f, -2.3f, 2.0f);
    const Vec3 pixel = cam.worldToScreenPoint(onCloth);
    const Ray ray = cam.screenPointToRay(Vec2(pixel));
    expectNear(ray.direction, {0, -1, 0}, 1e-6f);
    // Rays start on the near plane, not at the camera itself.
    EXPECT_NEAR(ray.origin.y, cam.transform().position().y - cam.nearClipPlane, 1e-4f);
    // The direction is one unit straight down, so the distance to the cloth equals the difference
    // in height.
    expectNear(ray.at(ray.origin.y - onCloth.y), onCloth, 1e-4f);
}

TEST_F(TopDownCamera, AForcedAspectWidensTheViewAndTheMainCameraIsTheEnabledTaggedOne) {
    // Half the width becomes 5 * 2 = 10 units, so a point 10 to the right falls on the screen's
    // right edge, 1280.
    cam.setAspect(2.0f);
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    expectNear(cam.worldToScreenPoint(centre + Vec3(10, 0, 0)), {1280, 360, 12.3f}, 1e-2f);
    cam.resetAspect();
    EXPECT_FLOAT_EQ(cam.aspect(), 16.0f / 9.0f);

    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(engine.mainCamera(), &cam);
    cam.setEnabled(false);
    // Disabling the camera counts at once, without another frame.
    EXPECT_EQ(engine.mainCamera(), nullptr);
}

TEST(Camera, PerspectiveRoundTripsAndItsRaysPassThroughThePoint) {
    Engine engine;
    engine.screen().width = 1920;
    engine.screen().height = 1080;
    GameObject& o = engine.createObject("side");
    o.transform().setPosition({-7.6f, 4.0f, -9.0f});
    o.transform().lookAt({-7.6f, -2.3f, 0.0f});
    auto& cam = o.addComponent<Camera>();
    cam.fieldOfView = 40;
    // The point the camera looks at must land in the middle of the screen, 960 by 540.
    const Vec3 aim = cam.worldToScreenPoint({-7.6f, -2.3f, 0.0f});
    EXPECT_NEAR(aim.x, 960, 1e-2f);
    EXPECT_NEAR(aim.y, 540, 1e-2f);
    for (Vec3 p : {Vec3(-13.3f, -2.3f, -2.9f), Vec3(-1.9f, -2.3f, 3.0f), Vec3(-6, 0, 1)}) {
        const Vec3 s = cam.worldToScreenPoint(p);
        EXPECT_GT(s.z, 0.0f);
        expectNear(cam.screenToWorldPoint(s), p, 1e-3f);
        const Vec2 drawn = drawnAt(cam, engine.screen(), p);
        EXPECT_NEAR(drawn.x, s.x, 1e-1f);
        EXPECT_NEAR(drawn.y, s.y, 1e-1f);
        const Ray ray = cam.screenPointToRay(Vec2(s));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The length of p - origin along the unit direction. The ray's point at that distance
        // equals p just when the ray passes through p.
        const float along = glm::dot(p - ray.origin, ray.direction);
        expectNear(ray.at(along), p, 1e-3f);
    }
}

}  // namespace
