/*
 * Checks how a Rigidbody moves by running a real Engine and comparing speeds and positions with
 * values worked out by hand. Each test builds its own engine, places objects in it and advances
 * time with frame or simulate. Tests that set a velocity on a ball from makeBall run a frame
 * first, then set the motion, advance again and read the body, its transform or both. Two
 * parameterised suites cover the force modes and the ways a resting ball is set moving. The
 * tolerances leave room for fixed steps of 1/120 s, which only approximate the exact formulas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/PhysicsScene.h"

namespace {

using namespace testing_physics;

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed;  // of a 2 kg ball pushed with 4 along x, after one 1/120 s step
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

// A 1/60 s frame spans two fixed steps, so the pusher remembers that it has pushed. Without that,
// Impulse would add 4 / 2 twice and the ball would end at 4 instead of 2.
TEST_P(ForceModes, ChangeVelocityByTheirOwnRule) {
    Engine engine;
    GameObject& ball = makeBall(engine, "Ball", Vec3(0));
    bodyOf(ball).setMass(2);
    engine.frame(1.0f / 60);
    // Applied from a fixed update so that the continuous modes act for exactly one step.
    struct Pusher : Component {
        ForceMode mode{};
        bool done = false;
        void fixedUpdate() override {
            if (!done) getComponent<Rigidbody>()->addForce(Vec3(4, 0, 0), mode);
            done = true;
        }
    };
    ball.addComponent<Pusher>().mode = GetParam().mode;
    engine.frame(1.0f / 60);
    EXPECT_NEAR(bodyOf(ball).velocity().x, GetParam().expectedSpeed, 1e-4f);
    EXPECT_EQ(bodyOf(ball).velocity().y, 0.0f);
}

// Impulse and Force divide by the 2 kg mass, the other two ignore it; Force and Acceleration also
// scale with the step. That gives 2, 4, about 0.0167 and about 0.0333, so no two modes can be
// swapped unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Rigidbody, ForceModes,
    ::testing::Values(ForceCase{"Impulse", ForceMode::Impulse, 4.0f / 2},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, 4.0f},
                      ForceCase{"Force", ForceMode::Force, 4.0f / 2 / 120},
                      ForceCase{"Acceleration", ForceMode::Acceleration, 4.0f / 120}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(Rigidbody, TorqueImpulseAndVelocityChangeSpinTheBall) {
    Engine engine;
    GameObject& ball = makeBall(engine, "Ball", Vec3(0), 0.5f);
    bodyOf(ball).setAngularDrag(0);
    engine.frame(1.0f / 60);
    // A solid sphere of 1 kg and radius 0.5 has inertia 2/5 m r^2 = 0.1.
    bodyOf(ball).addTorque(Vec3(0, 0.1f, 0), ForceMode::Impulse);
    // No frame runs between the torque and this read, so the impulse has to act at the call
    // itself: 0.1 / 0.1 = 1 radian per second.
    EXPECT_NEAR(bodyOf(ball).angularVelocity().y, 1.0f, 1e-4f);
    // VelocityChange leaves the inertia out and adds to the spin already there: 1 + 2 = 3.
    bodyOf(ball).addTorque(Vec3(0, 2, 0), ForceMode::VelocityChange);
    EXPECT_NEAR(bodyOf(ball).angularVelocity().y, 3.0f, 1e-4f);
}

TEST(Rigidbody, DragSlowsAsExpOfMinusDragTimesTime) {
    Engine engine;
    GameObject& ball = makeBall(engine, "Ball", Vec3(0));
    bodyOf(ball).setDrag(1.0f);
    bodyOf(ball).setAngularDrag(2.0f);
    engine.frame(1.0f / 60);
    bodyOf(ball).setVelocity(Vec3(1, 0, 0));
    bodyOf(ball).setAngularVelocity(Vec3(0, 1, 0));
    simulate(engine, 1.0f);
    // The exact values are about 0.368 and 0.135. Stepping with a factor of (1 - 1/120) 120 times
    // would give 0.366, which 0.005 still accepts.
    EXPECT_NEAR(bodyOf(ball).velocity().x, std::exp(-1.0f), 0.005f);
    EXPECT_NEAR(bodyOf(ball).angularVelocity().y, std::exp(-2.0f), 0.005f);
    // Distance covered is the integral of e^-t: 1 - e^-1.
    EXPECT_NEAR(ball.transform().position().x, 1 - std::exp(-1.0f), 0.01f);
}

TEST(Rigidbody, GravityActsOnlyWhereSwitchedOnAndFollowsTheWorld) {
    Engine engine;
    GameObject& falling = makeBall(engine, "Falling", Vec3(0), 0.125f, true);
    GameObject& floating = makeBall(engine, "Floating", Vec3(5, 0, 0), 0.125f, false);
    simulate(engine, 1.0f);
    // Half g t squared is 4.905 after one second. Steps that update the velocity before the
    // position would fall 4.946, so the tolerance must be wider than that 0.041 gap.
    EXPECT_NEAR(falling.transform().position().y, -0.5f * 9.81f, 0.1f);
    EXPECT_EQ(floating.transform().position().y, 0.0f);

    engine.physics().setGravity(Vec3(0, 0, 0));
    // Taken after gravity is set to zero: from here the falling ball must coast at this speed,
    // neither gaining more nor being stopped.
    const Vec3 v = bodyOf(falling).velocity();
    simulate(engine, 0.5f);
    EXPECT_NEAR(bodyOf(falling).velocity().y, v.y, 1e-4f);
    // Gravity is switched on for a body already in the world, and the world's new value applies: 1
    // unit per second squared for 1 s gives a speed of -1.
    bodyOf(floating).setUseGravity(true);
    engine.physics().setGravity(Vec3(0, -1, 0));
    simulate(engine, 1.0f);
    EXPECT_NEAR(bodyOf(floating).velocity().y, -1.0f, 0.02f);
}

TEST(Rigidbody, KinematicFollowsItsTransformAndPushesWithoutBeingPushed) {
    Engine engine;
    GameObject& pusher = makeBall(engine, "Pusher", Vec3(0), 0.25f);
    bodyOf(pusher).setKinematic(true);
    GameObject& ball = makeBall(engine, "Ball", Vec3(1, 0, 0));
    engine.frame(1.0f / 60);
    for (int i = 0; i < 60; ++i) {
        // Moves 0.03 a frame, which is 1.8 units per second; the last pass has i = 59, hence the
        // 1.77 checked below.
        pusher.transform().setPosition(Vec3(0.03f * static_cast<float>(i), 0, 0));
        engine.frame(1.0f / 60);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.77f, 1e-5f);
    EXPECT_NEAR(bodyOf(pusher).position().x, 1.77f, 1e-5f);
    // The radii are 0.25 and 0.125, so the centres are 0.375 apart at contact. The ball started at
    // x = 1 and can only be beyond 2.07 if the pusher drove it ahead.
    EXPECT_GT(ball.transform().position().x, 1.77f + 0.3f);
    EXPECT_GT(bodyOf(ball).velocity().x, 1.0f);

    // Back to dynamic, the body moves on its own again.
    bodyOf(pusher).setKinematic(false);
    bodyOf(pusher).setVelocity(Vec3(0, 0, 1));
    simulate(engine, 0.5f);
    EXPECT_NEAR(pusher.transform().position().z, 0.5f, 0.01f);
}

TEST(Rigidbody, MovingTheTransformMovesTheBodyAndKeepsItsVelocity) {
    Engine engine;
    GameObject& ball = makeBall(engine, "Ball", Vec3(0));
    engine.frame(1.0f / 60);
    bodyOf(ball).setVelocity(Vec3(1, 0, 0));
    // A move through the transform is a teleport. If the velocity were derived from it, 10 units
    // in one frame would read as 600 units per second.
    ball.transform().setPosition(Vec3(10, 2, 0));
    engine.frame(1.0f / 60);
    // The order shows in the number: the body takes the new place first, then travels one frame at
    // speed 1 from there.
    EXPECT_NEAR(bodyOf(ball).position().x, 10 + 1.0f / 60, 1e-4f);
    EXPECT_NEAR(ball.transform().position().y, 2.0f, 1e-6f);
    EXPECT_NEAR(bodyOf(ball).velocity().x, 1.0f, 1e-5f);

    // Moving a parent moves a child's static collider too.
    GameObject& table = engine.createObject("Table");
    GameObject& cushion = makeBox(engine, "Cushion", Vec3(0), Vec3(1));
    cushion.transform().setParent(&table.transform());
    engine.frame(1.0f / 60);
    table.transform().setPosition(Vec3(0, 0, 20));
    RaycastHit hit;
    // No frame runs after the table moves, so the raycast itself has to see the new place. A
    // collider still at z = 0 would be missed by this ray.
    ASSERT_TRUE(engine.physics().raycast(Ray{Vec3(0, 5, 20), Vec3(0, -1, 0)}, hit));
    EXPECT_EQ(hit.gameObject, &cushion);
}

TEST(Rigidbody, ConstraintsFreezeTheirAxes) {
    Engine engine;
    makeBox(engine, "Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    GameObject& rail = makeBall(engine, "Rail", Vec3(0, 1, 0), 0.125f, true);
    bodyOf(rail).setConstraints(RigidbodyConstraints::FreezePositionY |
                                RigidbodyConstraints::FreezeRotation);
    engine.frame(1.0f / 60);
    // The upward 3 must vanish along with gravity's pull, while the free x axis keeps its 1 and
    // covers one unit in the second.
    bodyOf(rail).setVelocity(Vec3(1, 3, 0));
    bodyOf(rail).addTorque(Vec3(5, 5, 5), ForceMode::VelocityChange);
    simulate(engine, 1.0f);
    EXPECT_NEAR(rail.transform().position().y, 1.0f, 1e-6f);
    EXPECT_NEAR(rail.transform().position().x, 1.0f, 0.02f);
    EXPECT_NEAR(length(bodyOf(rail).angularVelocity()), 0.0f, 1e-6f);

    // A ball rolling on the floor cannot turn when its rotation is frozen: it slides.
    GameObject& slider = makeBall(engine, "Slider", Vec3(0, 0.125f, 3), 0.125f, true);
    bodyOf(slider).setConstraints(RigidbodyConstraints::FreezeRotation);
    engine.frame(1.0f / 60);
    bodyOf(slider).setVelocity(Vec3(2, 0, 0));
    simulate(engine, 0.2f);
    EXPECT_NEAR(length(bodyOf(slider).angularVelocity()), 0.0f, 1e-6f);
    EXPECT_GT(slider.transform().rotation().w, 0.99999f);
    // Freezing the rotation must not remove friction: sliding has to cost over 0.2 of the speed in
    // 0.2 s.
    EXPECT_LT(bodyOf(slider).velocity().x, 1.8f);
}

TEST(Rigidbody, MotionGivenBeforeTheBodyEntersTheWorldIsWhatItStartsWith) {
    Engine engine;
    GameObject& ball = engine.createObject("Ball");
    // Switched off before the components are added, so the body stays out of the world until
    // setActive(true) below.
    ball.setActive(false);
    ball.transform().setPosition(Vec3(0, 1, 0));
    ball.addComponent<SphereCollider>().setRadius(0.125f);
    Rigidbody& body = ball.addComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setAngularDrag(0);
    EXPECT_EQ(body.velocity(), Vec3(0));
    EXPECT_EQ(body.position(), Vec3(0, 1, 0));
    // No body to push yet: the impulse is lost, the velocities wait, frozen axes drop theirs.
    body.addForce(Vec3(100, 0, 0), ForceMode::Impulse);
    body.setVelocity(Vec3(2, 5, 0));
    body.setAngularVelocity(Vec3(0, 3, 0));
    body.setConstraints(RigidbodyConstraints::FreezePositionY);
    // The constraint came after setVelocity, yet it clears the waiting y speed as well as blocking
    // later ones.
    EXPECT_EQ(body.velocity(), Vec3(2, 0, 0));
    EXPECT_EQ(body.angularVelocity(), Vec3(0, 3, 0));
    engine.frame(1.0f / 60);
    EXPECT_EQ(ball.transform().position(), Vec3(0, 1, 0));

    ball.setActive(true);
    simulate(engine, 0.5f);
    // 2 units per second for 0.5 s is 1 unit. Had the impulse of 100 been kept, the ball would be
    // far past this point.
    EXPECT_NEAR(ball.transform().position().x, 1.0f, 0.02f);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 1e-6f);
    EXPECT_NEAR(body.angularVelocity().y, 3.0f, 1e-4f);
}

TEST(Rigidbody, ABodyNeverEnabledLeavesItsColliderStaticUntilItIs) {
    Engine engine;
    GameObject& ball = engine.createObject("Ball");
    ball.setActive(false);
    ball.transform().setPosition(Vec3(0, 1, 0));
    ball.addComponent<SphereCollider>().setRadius(0.125f);
    Rigidbody& body = ball.addComponent<Rigidbody>();
    // Disabled while the object is still inactive, so activating the object brings in the collider
    // but not the body.
    body.setEnabled(false);
    ball.setActive(true);
    simulate(engine, 0.5f);
    EXPECT_EQ(ball.transform().position(), Vec3(0, 1, 0));
    EXPECT_EQ(body.velocity(), Vec3(0));

    body.setEnabled(true);
    simulate(engine, 0.5f);
    // Gravity was never set here, so the default has to be on. Falling for 0.5 s covers about 1.23
    // units, from y = 1 to roughly -0.23.
    EXPECT_LT(ball.transform().position().y, 0.0f);
}

// A ball left resting long enough to fall asleep, and each way something can set it moving
// again: whatever wakes it, it moves as an awake ball would.
struct WakeCase {
    const char* name;
    // Called once after the rest position is noted. It may run frames itself, and half a second
    // more is simulated afterwards.
    std::function<void(Engine&, GameObject& ball)> wake;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // its raw bytes.
    friend void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }
};

class SleepingBall : public ::testing::TestWithParam<WakeCase> {};

// A ball of `material` at `at`, resting on the floor.
GameObject& restingBall(Engine& engine, const char* name, const char* material, Vec3 at) {
    GameObject& o = makeBall(engine, name, at, 0.125f, true);
    PhysicsMaterial m;
    m.name = material;
    // The material's name is what pairs it with the settings given to setContactMaterial, so it
    // decides how two balls collide.
    o.getComponent<SphereCollider>()->setMaterial(m);
    return o;
}

// A ball of `material` at `at`, set off at `velocity` after a frame at rest.
void strike(Engine& engine, const char* material, Vec3 at, Vec3 velocity) {
    GameObject& o = restingBall(engine, "Striker", material, at);
    engine.frame(1.0f / 60);
    bodyOf(o).setVelocity(velocity);
}

TEST_P(SleepingBall, WakesToWhateverMovesIt) {
    Engine engine;
    ContactMaterial impacts{0.0f, 1.0f};
    impacts.impacts = true;
    // Registered for this pair of names alone; a ball of another material meets the sleeping one
    // without these settings.
    engine.physics().setContactMaterial("Struck", "Struck", impacts);
    makeBox(engine, "Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    GameObject& ball = restingBall(engine, "Ball", "Struck", Vec3(0, 0.125f, 0));
    simulate(engine, 5.0f);
    // Set to the pose and velocity it already has, as game code does with a ball at rest.
    for (int i = 0; i < 30; ++i) {
        ball.transform().setPosition(ball.transform().position());
        bodyOf(ball).setVelocity(Vec3(0));
        engine.frame(1.0f / 60);
    }
    const Vec3 rest = ball.transform().position();
    GetParam().wake(engine, ball);
    simulate(engine, 0.5f);
    EXPECT_GT(glm::length(ball.transform().position() - rest), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Wakers, SleepingBall,
    ::testing::Values(
        WakeCase{"impulse",
                 [](Engine&, GameObject& b) {
                     // On 1 kg this gives 0.5 units per second, at most 0.25 units in the half
                     // second that follows, which leaves room for friction above the 0.1 limit.
                     bodyOf(b).addForce(Vec3(0.5f, 0, 0), ForceMode::Impulse);
                 }},
        WakeCase{"velocity", [](Engine&, GameObject& b) { bodyOf(b).setVelocity(Vec3(1, 0, 0)); }},
        WakeCase{"force",
                 [](Engine& e, GameObject& b) {
                     // A continuous force has to be renewed. One 1/120 s step of it would give
                     // only 0.167 units per second, or 0.083 units in half a second, too little to
                     // pass.
                     for (int i = 0; i < 30; ++i) {
                         bodyOf(b).addForce(Vec3(0, 0, 20), ForceMode::Force);
                         e.frame(1.0f / 60);
                     }
                 }},
        WakeCase{"lifted",
                 [](Engine&, GameObject& b) {
                     // In 0.5 s the ball drops about 1.23 of these 2 units, so it is still well
                     // above its rest position when measured.
                     b.transform().setPosition(b.transform().position() + Vec3(0, 2, 0));
                 }},
        WakeCase{"struck_by_the_solver",
                 [](Engine& e, GameObject&) {
                     strike(e, "Other", Vec3(-1, 0.125f, 0), Vec3(20, 0, 0));
                 }},
        // A ball at rest a little way off is struck and runs into the sleeping one within the
        // same step, out of reach of anything that moved at the step's start.
        WakeCase{"struck_within_the_step",
                 [](Engine& e, GameObject&) {
                     restingBall(e, "Between", "Struck", Vec3(-0.35f, 0.125f, 0));
                     // At 60 units per second the striker covers 0.5 in a step. It needs 0.25 to
                     // reach the middle ball, which then has a gap of 0.1 to the sleeper, so both
                     // hits fit in one step.
                     strike(e, "Struck", Vec3(-0.85f, 0.125f, 0), Vec3(60, 0, 0));
                 }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(Rigidbody, ShapeFollowsScaleAndCenterOffsetOfItsCollider) {
    Engine engine;
    makeBox(engine, "Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    GameObject& big = makeBall(engine, "Big", Vec3(0, 2, 0), 0.5f, true);
    // The scale multiplies the collider's radius: 0.5 times 2 is 1, so the ball must come to rest
    // with its centre at y = 1.
    big.transform().setLocalScale(Vec3(2));
    GameObject& offset = makeBall(engine, "Offset", Vec3(5, 2, 0), 0.25f, true);
    offset.getComponent<SphereCollider>()->setCenter(Vec3(0, 0.5f, 0));
    // The longer drop is 2.25 units and takes about 0.7 s, which leaves over a second to settle.
    simulate(engine, 2.0f);
    EXPECT_NEAR(big.transform().position().y, 1.0f, 0.01f);
    // The body sits on the sphere's centre; the object's origin is half a unit below it.
    EXPECT_NEAR(bodyOf(offset).position().y, 0.25f, 0.01f);
    EXPECT_NEAR(offset.transform().position().y, -0.25f, 0.01f);
}

TEST(Rigidbody, BadSettingsAreRefusedWithAClearLine) {
    Engine engine;
    GameObject& ball = makeBall(engine, "Ball", Vec3(0));
    engine.frame(1.0f / 60);
    bodyOf(ball).setMass(0);
    bodyOf(ball).setDrag(-1);
    bodyOf(ball).setVelocity(Vec3(NAN, 0, 0));
    ball.getComponent<SphereCollider>()->setRadius(-2);
    // A refused value leaves the previous one in place, here the ball's starting settings, and the
    // log line names the type and method that refused it.
    EXPECT_EQ(bodyOf(ball).mass(), 1.0f);
    EXPECT_EQ(bodyOf(ball).drag(), 0.0f);
    EXPECT_EQ(bodyOf(ball).velocity(), Vec3(0));
    EXPECT_EQ(ball.getComponent<SphereCollider>()->radius(), 0.125f);
    EXPECT_TRUE(engine.log().contains("Rigidbody.setMass"));
    EXPECT_TRUE(engine.log().contains("Rigidbody.setDrag"));
    EXPECT_TRUE(engine.log().contains("Rigidbody.setVelocity"));
    EXPECT_TRUE(engine.log().contains("SphereCollider.setRadius"));
}

}  // namespace
