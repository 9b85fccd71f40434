/*
 * Checks the rotation helpers and the Transform hierarchy by comparing computed poses with ones
 * worked out by hand. Rotations are compared through tolerant helpers, because one orientation has
 * two quaternions and several Euler triples. The Hierarchy fixture builds a turned and scaled
 * parent with a child under it, and its tests read, move and re-parent that pair. The remaining
 * tests place single objects and aim or turn them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/platform.h"

namespace {

using namespace platform;

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (q and -q are one rotation).
void expectSameRotation(Quat a, Quat b, float tolerance = 1e-5f) {
    // For unit quaternions the absolute dot product is the cosine of half the angle between the
    // rotations, and abs folds q and -q together. The default tolerance lets through about half a
    // degree.
    EXPECT_GT(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f - tolerance)
        << "a=(" << a.w << "," << a.x << "," << a.y << "," << a.z << ") b=(" << b.w << "," << b.x
        << "," << b.y << "," << b.z << ")";
}

// Shortest distance round the circle: 359 and 1 give d = 358, then min(358, 2) = 2. Without the
// wrap a reading just under 360 would fail against an expected 0.
float angleGap(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

struct EulerCase {
    Vec3 in;
    Vec3 out;  // what eulerAngles reads back, each in [0, 360)
    Vec3 forward;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackInRangeAsTheSameRotation) {
    const EulerCase c = GetParam();
    const Quat q = quatFromEuler(c.in);
    const Vec3 e = eulerFromQuat(q);
    for (float a : {e.x, e.y, e.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
    EXPECT_LT(angleGap(e.x, c.out.x), 1e-2f) << e.x;
    EXPECT_LT(angleGap(e.y, c.out.y), 1e-2f) << e.y;
    EXPECT_LT(angleGap(e.z, c.out.z), 1e-2f) << e.z;
    // The triple can differ from the input, as {180, 0, 0} reads back as {0, 180, 180}, so the
    // rotation it builds is compared as well.
    expectSameRotation(quatFromEuler(e), q);
    expectNear(q * Vec3(0, 0, 1), c.forward);
}

// At a pitch of 90 or 270 yaw and roll turn about the same line, so many triples fit; the expected
// ones put the whole turn in yaw and leave roll at 0. Forward does not depend on roll, which is
// why the {10, 20, 30} case has no 30 in its forward vector.
INSTANTIATE_TEST_SUITE_P(
    Transform, EulerRoundTrip,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}},
                      // Yaw turns forward (+z) towards +x.
                      EulerCase{{0, 90, 0}, {0, 90, 0}, {1, 0, 0}},
                      EulerCase{{0, -90, 0}, {0, 270, 0}, {-1, 0, 0}},
                      EulerCase{{0, 450, 0}, {0, 90, 0}, {1, 0, 0}},
                      EulerCase{{0, 180, 0}, {0, 180, 0}, {0, 0, -1}},
                      // Pitch down is positive x.
                      EulerCase{{-30, 45, 0},
                                {330, 45, 0},
                                {std::sqrt(0.5f) * 0.8660254f, 0.5f, std::sqrt(0.5f) * 0.8660254f}},
                      EulerCase{{10, 20, 30},
                                {10, 20, 30},
                                {std::sin(glm::radians(20.0f)) * std::cos(glm::radians(10.0f)),
                                 -std::sin(glm::radians(10.0f)),
                                 std::cos(glm::radians(20.0f)) * std::cos(glm::radians(10.0f))}},
                      // The top-down camera.
                      EulerCase{{90, 0, 0}, {90, 0, 0}, {0, -1, 0}},
                      EulerCase{{90, 30, 0}, {90, 30, 0}, {0, -1, 0}},
                      EulerCase{{270, 0, 0}, {270, 0, 0}, {0, 1, 0}},
                      EulerCase{{180, 0, 0}, {0, 180, 180}, {0, 0, -1}},
                      // Close to straight down, roll must not be lost.
                      EulerCase{{89.5f, 10, 30},
                                {89.5f, 10, 30},
                                {std::sin(glm::radians(10.0f)) * std::cos(glm::radians(89.5f)),
                                 -std::sin(glm::radians(89.5f)),
                                 std::cos(glm::radians(10.0f)) * std::cos(glm::radians(89.5f))}}));

// A parent at (1,2,3) turned 90 degrees and scaled 2, with a child one unit along its x.
class Hierarchy : public ::testing::Test {
protected:
    Hierarchy() {
        parent.transform().setPosition({1, 2, 3});
        parent.transform().setEulerAngles({0, 90, 0});
        parent.transform().setLocalScale(Vec3(2));
        child.transform().setParent(&parent.transform(), false);
        child.transform().setLocalPosition({1, 0, 0});
        child.transform().setLocalEulerAngles({0, 90, 0});
    }
    // Must stay the first member: members are initialised in declaration order, and the references
    // below come from calls on it.
    Engine engine;
    GameObject& parent = engine.createObject("parent");
    GameObject& child = engine.createObject("child");
    GameObject& other = engine.createObject("other");
};

TEST_F(Hierarchy, ChildWorldPoseComposesTheParents) {
    const Transform& t = child.transform();
    expectNear(t.position(), {1, 2, 1});  // +x of the parent is world -z, two units long
    expectNear(t.eulerAngles(), {0, 180, 0});
    expectNear(t.forward(), {0, 0, -1});
    expectNear(t.right(), {-1, 0, 0});
    EXPECT_FLOAT_EQ(t.maxWorldScale(), 2.0f);
    const Vec3 p(0.3f, -0.2f, 0.7f);
    expectNear(t.inverseTransformPoint(t.transformPoint(p)), p);
    // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), yaws to (2, 0, 0)
    // and moves to (3, 2, 3).
    expectNear(parent.transform().transformPoint({0, 0, 1}), {3, 2, 3});
}

TEST_F(Hierarchy, WorldSettersAndReparentingKeepWhatTheySay) {
    Transform& t = child.transform();
    // The setter has to undo the parent's pose: world zero is (1.5, -1, -0.5) in the parent's
    // space.
    t.setPosition({0, 0, 0});
    expectNear(t.position(), {0, 0, 0});
    t.setRotation(quatFromEuler({0, 45, 0}));
    expectNear(t.eulerAngles(), {0, 45, 0});

    t.setParent(nullptr);  // keeps the world pose
    expectNear(t.position(), {0, 0, 0});
    expectNear(t.eulerAngles(), {0, 45, 0});
    EXPECT_TRUE(parent.transform().children().empty());

    t.setParent(&parent.transform(), false);  // keeps the local pose
    // Detached, its local position equalled its world position, zero; kept as a local value under
    // the parent, that zero now lands on the parent's own position.
    expectNear(t.localPosition(), {0, 0, 0});
    expectNear(t.position(), {1, 2, 3});
    ASSERT_EQ(parent.transform().children().size(), 1u);
    EXPECT_EQ(parent.transform().children()[0], &t);

    // Moving the parent moves the child.
    parent.transform().setPosition({5, 0, 0});
    expectNear(t.position(), {5, 0, 0});
}

// The physics world compares versions to find bodies that game code moved.
TEST_F(Hierarchy, VersionChangesWhenItOrAnAncestorMovesOrItIsReparented) {
    Transform& t = child.transform();
    std::uint64_t seen = t.version();
    parent.transform().setPosition({4, 0, 0});
    EXPECT_NE(t.version(), seen);
    seen = t.version();
    EXPECT_EQ(t.version(), seen);  // nothing moved, nothing changes

    // Re-parented from a parent moved once to a fresh one: a version built from short
    // histories could come back to the number it had.
    GameObject& movedOnce = engine.createObject("movedOnce");
    GameObject& fresh = engine.createObject("fresh");
    Transform& body = engine.createObject("body").transform();
    movedOnce.transform().setPosition({1, 0, 0});
    body.setParent(&movedOnce.transform(), false);
    seen = body.version();
    body.setParent(&fresh.transform(), false);
    EXPECT_NE(body.version(), seen);
}

TEST_F(Hierarchy, ParentingUnderItsOwnDescendantIsRefused) {
    // Emptied first so that the single line counted below comes from the refused call.
    engine.log().clear();
    parent.transform().setParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    EXPECT_EQ(child.transform().parent(), &parent.transform());
    EXPECT_EQ(engine.log().lines().size(), 1u);
    parent.transform().setParent(&parent.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    expectNear(child.transform().position(), {1, 2, 1});
}

// target is an offset from the eye, not a world point; forward is its unit vector and yaw its
// heading in [0, 360), so {-1, 0, 1} gives 315 rather than -45.
struct LookCase {
    Vec3 target;
    Vec3 forward;
    float yaw;
};

class LookAt : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookAt, TurnsForwardOntoTheTargetKeepingUpUp) {
    Engine engine;
    Transform& t = engine.createObject("eye").transform();
    t.setPosition({1, 1, 1});
    t.lookAt(Vec3(1, 1, 1) + GetParam().target);
    expectNear(t.forward(), GetParam().forward);
    EXPECT_LT(angleGap(t.eulerAngles().y, GetParam().yaw), 1e-2f);
    // Splits off the vertical case, where up lies flat; the steepest of the others has a forward y
    // of about 0.707.
    if (std::abs(GetParam().forward.y) < 0.99f) {
        EXPECT_GT(t.up().y, 0.0f);
    } else {
        expectNear(t.up(), {0, 0, 1});  // straight down: screen up along +z, as the camera has
    }
}

INSTANTIATE_TEST_SUITE_P(
    Transform, LookAt,
    ::testing::Values(LookCase{{3, 0, 0}, {1, 0, 0}, 90}, LookCase{{0, 0, -2}, {0, 0, -1}, 180},
                      LookCase{{-1, 0, 1}, {-0.70710678f, 0, 0.70710678f}, 315},
                      LookCase{{0, 2, 2}, {0, 0.70710678f, 0.70710678f}, 0},
                      // Straight down: up is degenerate but the forward holds.
                      LookCase{{0, -4, 0}, {0, -1, 0}, 0}));

TEST(Transform, LookAtItsOwnPositionChangesNothing) {
    Engine engine;
    Transform& t = engine.createObject("eye").transform();
    t.setEulerAngles({0, 30, 0});
    // The direction has zero length and cannot be normalised, so the old rotation has to stay.
    t.lookAt(t.position());
    expectNear(t.eulerAngles(), {0, 30, 0});
}

TEST(Transform, RotateTurnsAboutItsOwnAxesOrTheWorldsAndRotateAroundMovesIt) {
    Engine engine;
    Transform& self = engine.createObject("self").transform();
    Transform& world = engine.createObject("world").transform();
    for (Transform* t : {&self, &world}) t->setEulerAngles({0, 90, 0});
    self.rotate({1, 0, 0}, 90);  // its own x is world -z after the yaw
    world.rotate({1, 0, 0}, 90, Space::World);
    // The yawed object faces +x. Pitching about its own x tips that down, while a turn about world
    // x leaves it in place and carries up from +y to +z.
    expectNear(self.forward(), {0, -1, 0});
    expectNear(world.forward(), {1, 0, 0});
    expectNear(world.up(), {0, 0, 1});

    Transform& orbit = engine.createObject("orbit").transform();
    orbit.setPosition({2, 0, 0});
    orbit.rotateAround({1, 0, 0}, {0, 1, 0}, 90);
    // The offset from the pivot, (1, 0, 0), yaws to (0, 0, -1), giving (1, 0, -1); the object
    // turns with it, from facing +z to +x.
    expectNear(orbit.position(), {1, 0, -1});
    expectNear(orbit.forward(), {1, 0, 0});
}

}  // namespace
