#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/PhysicsScene.h"

namespace {

using namespace testing_physics;

TEST(PhysicsContacts, BeginIsReportedOncePerNewPairToBothObjectsAndAgainAfterSeparation) {
    Engine engine;
    std::vector<std::string> lines;
    GameObject& a = makeBall(engine, "A", Vec3(0, 0, 0));
    GameObject& b = makeBall(engine, "B", Vec3(1, 0, 0));
    auto& logA = a.addComponent<ContactLog>(lines);
    b.addComponent<ContactLog>(lines);
    engine.frame(1.0f / 60);
    // The centres are 1 apart and each radius is 0.125, so A has a gap of 0.75 to cross and
    // touches B after about 0.375 s, well inside the simulated second.
    bodyOf(a).setVelocity(Vec3(2, 0, 0));

    // Without restitution the two go on together: still one report.
    simulate(engine, 1.0f);
    EXPECT_EQ(count(lines, "A hit B"), 1);
    EXPECT_EQ(count(lines, "B hit A"), 1);
    ASSERT_EQ(logA.collisions.size(), 1u);
    const Collision& seen = logA.collisions.front();
    EXPECT_EQ(seen.gameObject, &b);
    EXPECT_EQ(seen.collider, b.getComponent<SphereCollider>());
    EXPECT_EQ(seen.rigidbody, &bodyOf(b));
    // Partner's velocity minus receiver's, as it was before the impact: 0 - 2 = -2 for A. Both
    // balls move at about 1 afterwards, so a value read after the impact would be near 0.
    EXPECT_NEAR(seen.relativeVelocity.x, -2.0f, 0.05f);
    EXPECT_NEAR(seen.normal.x, -1.0f, 1e-3f);  // from the partner towards the receiver
    // A's centre is near 0.75 at the touch, which puts the contact point near 0.875.
    EXPECT_GT(seen.point.x, 0.5f);

    // B runs 1.5 units away from the stopped A. Separation itself adds no line, so the two from
    // the first touch are still the only ones.
    bodyOf(a).setVelocity(Vec3(0));
    bodyOf(b).setVelocity(Vec3(3, 0, 0));
    simulate(engine, 0.5f);
    EXPECT_EQ(lines.size(), 2u);

    // Put back overlapping A: a new touch, reported again.
    bodyOf(b).setVelocity(Vec3(0));
    // Two radii make 0.25, so a distance of 0.24 is an overlap of 0.01.
    b.transform().setPosition(a.transform().position() + Vec3(0.24f, 0, 0));
    simulate(engine, 0.1f);
    EXPECT_EQ(count(lines, "A hit B"), 2);
    EXPECT_EQ(count(lines, "B hit A"), 2);
}

TEST(PhysicsContacts, BallComingToRestOnTheFloorIsReportedOnceAndStaticPairsNever) {
    Engine engine;
    std::vector<std::string> lines;
    makeBox(engine, "Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10)).addComponent<ContactLog>(lines);
    // A wall overlapping the floor: two static colliders never make a pair.
    makeBox(engine, "Wall", Vec3(3, 0, 0), Vec3(0.2f, 2, 4)).addComponent<ContactLog>(lines);
    GameObject& ball = makeBall(engine, "Ball", Vec3(0, 0.3f, 0), 0.125f, true);
    ball.addComponent<ContactLog>(lines);

    // The floor's top is at y = 0 (centre -0.5 plus half its height of 1), so the ball settles
    // with its centre at its radius, 0.125. It then stays in contact for the rest of the three
    // seconds, and a total of two lines excludes both repeats and anything from the wall.
    simulate(engine, 3.0f);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(count(lines, "Ball hit Floor"), 1);
    EXPECT_EQ(count(lines, "Floor hit Ball"), 1);
    EXPECT_NEAR(ball.transform().position().y, 0.125f, 0.01f);
    EXPECT_LT(length(bodyOf(ball).velocity()), 0.01f);
}

TEST(PhysicsContacts, TriggerEnterReachesBothOnceAndNeverPushes) {
    Engine engine;
    std::vector<std::string> lines;
    makeBox(engine, "Pocket", Vec3(1, 0, 0), Vec3(0.5f), true).addComponent<ContactLog>(lines);
    GameObject& ball = makeBall(engine, "Ball", Vec3(0, 0, 0));
    ball.addComponent<ContactLog>(lines);
    engine.frame(1.0f / 60);
    bodyOf(ball).setVelocity(Vec3(2, 0, 0));

    // The trigger spans x from 0.75 to 1.25. At speed 2 the ball enters, crosses and leaves it
    // within the second; leaving adds no line, and the speed must come out unchanged.
    simulate(engine, 1.0f);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(count(lines, "Pocket entered Ball"), 1);
    EXPECT_EQ(count(lines, "Ball entered Pocket"), 1);
    EXPECT_NEAR(bodyOf(ball).velocity().x, 2.0f, 1e-4f);
    EXPECT_GT(ball.transform().position().x, 1.5f);
}

TEST(PhysicsContacts, TriggerNeedsRealOverlapNotJustNearnessOrBoundingBoxes) {
    Engine engine;
    std::vector<std::string> lines;
    // A diamond: its bounding box has corners the box itself does not fill.
    GameObject& diamond = makeBox(engine, "Diamond", Vec3(0), Vec3(1), true);
    diamond.transform().setEulerAngles(Vec3(0, 45, 0));
    diamond.addComponent<ContactLog>(lines);
    // The path keeps x + z = 1.2, which is 1.2 / sqrt(2) = 0.85 from the diamond's centre. The
    // face is 0.5 away and the ball reaches 0.1, so they miss by about 0.25, yet the path cuts the
    // bounding box, whose corner lies at x + z = 1.41.
    GameObject& throughCorner = makeBall(engine, "Corner", Vec3(-1.4f, 0, 2.6f), 0.1f);
    // Along a face of a plain box, 0.002 away: Bullet keeps contact points, yet no touch.
    makeBox(engine, "Block", Vec3(0, 0, -3), Vec3(1), true).addComponent<ContactLog>(lines);
    // The block's top is at 0.5 and the ball's lowest point at 0.602 - 0.1 = 0.502.
    GameObject& skimming = makeBall(engine, "Skim", Vec3(-2, 0.602f, -3), 0.1f);
    engine.frame(1.0f / 60);
    bodyOf(throughCorner).setVelocity(Vec3(1.5f, 0, -1.5f));
    bodyOf(skimming).setVelocity(Vec3(1.5f, 0, 0));

    simulate(engine, 2.5f);
    // Both balls must have travelled past their boxes, or an empty log would prove nothing.
    EXPECT_GT(throughCorner.transform().position().x, 1.5f);
    EXPECT_GT(skimming.transform().position().x, 1.5f);
    EXPECT_TRUE(lines.empty());
}

TEST(PhysicsContacts, LayerMatrixKeepsAPairApartUntilItAllowsItAgain) {
    Engine engine;
    std::vector<std::string> lines;
    PhysicsWorld& physics = engine.physics();
    // Set as (13, 0) and read back as (0, 13): the matrix has to be symmetric.
    physics.setLayerCollision(13, 0, false);
    EXPECT_FALSE(physics.layersCollide(0, 13));
    EXPECT_TRUE(physics.layersCollide(13, 14));

    GameObject& ghost = makeBall(engine, "Ghost", Vec3(0, 0, 0));
    ghost.setLayer(13);
    ghost.addComponent<ContactLog>(lines);
    GameObject& ball = makeBall(engine, "Ball", Vec3(0.5f, 0, 0));
    engine.frame(1.0f / 60);
    bodyOf(ghost).setVelocity(Vec3(2, 0, 0));
    simulate(engine, 1.0f);
    EXPECT_TRUE(lines.empty());
    EXPECT_GT(ghost.transform().position().x, 1.5f);
    // The ghost went straight through, so the ball must not have been pushed either; a missing
    // report alone would not show that.
    EXPECT_NEAR(ball.transform().position().x, 0.5f, 1e-5f);

    // Moved to a colliding layer, the ghost meets the ball on its way back.
    ghost.setLayer(14);
    // The ghost starts near x = 2 and the ball is still at 0.5, so they meet after about 1.25 / 2
    // = 0.63 s.
    bodyOf(ghost).setVelocity(Vec3(-2, 0, 0));
    simulate(engine, 1.0f);
    EXPECT_EQ(count(lines, "Ghost hit Ball"), 1);

    // And the matrix, changed while the pair is apart, holds the next one back again.
    physics.setLayerCollision(14, 0, false);
    ball.transform().setPosition(Vec3(-3, 0, 0));
    bodyOf(ball).setVelocity(Vec3(0));
    bodyOf(ghost).setVelocity(Vec3(-4, 0, 0));
    simulate(engine, 1.0f);
    EXPECT_EQ(count(lines, "Ghost hit Ball"), 1);
    EXPECT_LT(ghost.transform().position().x, -3.5f);
}

TEST(PhysicsContacts, DisabledColliderIsOutOfTheWorldUntilEnabledAgain) {
    Engine engine;
    std::vector<std::string> lines;
    GameObject& wall = makeBox(engine, "Wall", Vec3(1, 0, 0), Vec3(0.2f, 2, 2));
    GameObject& ball = makeBall(engine, "Ball", Vec3(0, 0, 0));
    ball.addComponent<ContactLog>(lines);
    engine.frame(1.0f / 60);
    const Ray probe{Vec3(0, 0.5f, 0), Vec3(1, 0, 0)};
    RaycastHit hit;
    ASSERT_TRUE(engine.physics().raycast(probe, hit));

    // The raycast right after this has no frame in between, so switching a collider off or on must
    // reach queries at once, not at the next step.
    wall.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(engine.physics().raycast(probe, hit));
    bodyOf(ball).setVelocity(Vec3(2, 0, 0));
    simulate(engine, 1.0f);
    EXPECT_TRUE(lines.empty());
    EXPECT_GT(ball.transform().position().x, 1.5f);

    wall.getComponent<BoxCollider>()->setEnabled(true);
    EXPECT_TRUE(engine.physics().raycast(probe, hit));
    bodyOf(ball).setVelocity(Vec3(-2, 0, 0));
    simulate(engine, 1.0f);
    EXPECT_EQ(count(lines, "Ball hit Wall"), 1);

    // Deactivating the object takes its colliders out just the same.
    wall.setActive(false);
    // The ray comes from the far side at y = 0.5, above the ball. Hitting something else would be
    // acceptable, and hit is read only when the raycast succeeded.
    EXPECT_FALSE(engine.physics().raycast(Ray{Vec3(3, 0.5f, 0), Vec3(-1, 0, 0)}, hit) &&
                 hit.gameObject == &wall);
}

TEST(PhysicsContacts, ReportsSurviveReceiversDisablingAndDestroyingThingsMidDelivery) {
    Engine engine;
    std::vector<std::string> lines;
    // A hits B and C in the same step and vanishes at its first report.
    GameObject& a = makeBall(engine, "A", Vec3(0, 0, 0));
    // B and C are each sqrt(0.2² + 0.14²) = 0.244 from A, less than the 0.25 of two radii, so both
    // overlap A from the start. They are 0.28 from each other and do not touch.
    GameObject& b = makeBall(engine, "B", Vec3(0.2f, 0, 0.14f));
    GameObject& c = makeBall(engine, "C", Vec3(0.2f, 0, -0.14f));
    auto& logA = a.addComponent<ContactLog>(lines);
    logA.onHit = [&](ContactLog& self, const Collision&) {
        self.gameObject().setActive(false);
        self.engine().destroy(self.gameObject());
    };
    auto& logB = b.addComponent<ContactLog>(lines);
    logB.onHit = [](ContactLog& self, const Collision&) { self.setEnabled(false); };
    c.addComponent<ContactLog>(lines);

    simulate(engine, 0.2f);
    // Sums are used because the order in which the two pairs are delivered is not fixed here. Once
    // A is gone, the second pair's reports must be dropped on both sides, which leaves one line
    // from A and one from its first partner.
    EXPECT_EQ(count(lines, "A hit B") + count(lines, "A hit C"), 1);
    EXPECT_EQ(engine.find("A"), nullptr);
    EXPECT_EQ(count(lines, "B hit A") + count(lines, "C hit A"), 1);
    // Nothing is checked after this run; it has to get through further steps with A destroyed and
    // B's log possibly disabled.
    simulate(engine, 0.5f);
}

// Settings that decide clean billiard collisions: restitution at every closing speed (Bullet
// zeroes it below 0.2 by default), no impulse carried over, penetration undone without energy.
TEST(PhysicsContacts, HeadOnHitPassesTheSpeedOnAsBilliardsSays) {
    for (const float speed : {0.1f, 3.0f, 12.0f}) {
        Engine engine;
        const float e = 0.95f;
        engine.physics().setContactMaterial("Ball", "Ball", ContactMaterial{0.0f, e});
        GameObject& cue = makeBall(engine, "Cue", Vec3(0, 0, 0));
        GameObject& object = makeBall(engine, "Object", Vec3(0.6f, 0, 0));
        for (GameObject* o : {&cue, &object}) {
            PhysicsMaterial m;
            m.name = "Ball";
            o->getComponent<SphereCollider>()->setMaterial(m);
        }
        engine.frame(1.0f / 60);
        bodyOf(cue).setVelocity(Vec3(speed, 0, 0));
        // The gap is 0.6 - 0.25 = 0.35, so the hit comes at 0.35 / speed and the rest of the time
        // is spent after it, whatever the speed.
        simulate(engine, 0.9f / speed);
        SCOPED_TRACE(speed);
        // For equal masses momentum and restitution give these two speeds. At speed 3 and e = 0.95
        // the cue keeps 0.075 and the object gets 2.925. The tolerance scales with the speed so
        // that the slowest case is held just as strictly.
        EXPECT_NEAR(bodyOf(cue).velocity().x, speed * (1 - e) / 2, 0.01f * speed);
        EXPECT_NEAR(bodyOf(object).velocity().x, speed * (1 + e) / 2, 0.01f * speed);
    }
}

// Spheres whose pair material asks for impacts meet at the instant they touch, however far a
// step carries them: a fast glancing hit that is over within one step still sends the struck
// sphere along the line of centres at the speed the collision gives it, and is reported once;
// and a row of touching spheres hands the push on to its far end, the rest left still.
TEST(PhysicsContacts, ImpactsMeetAtTheInstantOfTouchingAndRunAlongARow) {
    Engine engine;
    ContactMaterial impacts{0.0f, 1.0f};
    impacts.impacts = true;
    engine.physics().setContactMaterial("Ball", "Ball", impacts);
    auto ball = [&](const char* name, Vec3 at) -> GameObject& {
        GameObject& o = makeBall(engine, name, at);
        PhysicsMaterial m;
        m.name = "Ball";
        o.getComponent<SphereCollider>()->setMaterial(m);
        return o;
    };
    std::vector<std::string> lines;
    // The cue sphere meets the other at the origin, the line of centres 80 degrees off its
    // path; at 30 units/s a step carries it further than the whole touch lasts.
    const float cut = 80 / 57.2957795f;
    GameObject& cue = ball("Cue", Vec3(-1, 0, 0));
    GameObject& object = ball("Object", Vec3(0.25f * std::cos(cut), 0, 0.25f * std::sin(cut)));
    cue.addComponent<ContactLog>(lines);
    std::vector<GameObject*> row;
    for (int i = 0; i < 4; ++i)
        row.push_back(&ball(("Row" + std::to_string(i)).c_str(), Vec3(float(i) * 0.25f, 0, -3)));
    engine.frame(1.0f / 60);
    bodyOf(cue).setVelocity(Vec3(30, 0, 0));
    bodyOf(*row[0]).setVelocity(Vec3(5, 0, 0));
    bodyOf(*row[0]).transform().setPosition(Vec3(-0.5f, 0, -3));
    simulate(engine, 0.2f);

    EXPECT_EQ(count(lines, "Cue hit Object"), 1);
    const Vec3 v = bodyOf(object).velocity();
    EXPECT_NEAR(std::atan2(v.z, v.x), cut, 0.005f);
    EXPECT_NEAR(glm::length(v), 30 * std::cos(cut), 0.01f * 30 * std::cos(cut));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_LT(glm::length(bodyOf(*row[i]).velocity()), 0.05f) << i;
    EXPECT_NEAR(bodyOf(*row[3]).velocity().x, 5, 0.05f);
}

TEST(PhysicsContacts, ContactMaterialOverridesTheProductForItsPairInEitherOrder) {
    Engine engine;
    engine.physics().setContactMaterial("Cloth", "Ball", ContactMaterial{0.2f, 0.8f});
    // The explicit reference return type matters: a deduced one would try to return a copy of the
    // ball instead of the object in the scene.
    auto dropOn = [&](const char* floorMaterial, float x) -> GameObject& {
        GameObject& floor = makeBox(engine, floorMaterial, Vec3(x, -0.5f, 0), Vec3(1, 1, 1));
        PhysicsMaterial m;
        m.name = floorMaterial;
        floor.getComponent<BoxCollider>()->setMaterial(m);
        GameObject& ball = makeBall(engine, "Ball", Vec3(x, 1.0f, 0), 0.125f, true);
        PhysicsMaterial b;
        b.name = "Ball";
        ball.getComponent<SphereCollider>()->setMaterial(b);
        return ball;
    };
    GameObject& onCloth = dropOn("Cloth", 0);
    GameObject& onWood = dropOn("Wood", 3);
    // Just after the first impact: the cloth pair bounces, the product of zeros does not.
    simulate(engine, 0.5f);
    // The ball falls 0.875 and lands at about 4.1 after 0.42 s. With restitution 0.8 it leaves at
    // about 3.3, and gravity has taken it to roughly 2.5 by 0.5 s. Wood has no entry for this pair
    // and falls back to the product.
    EXPECT_GT(bodyOf(onCloth).velocity().y, 2.0f);
    EXPECT_NEAR(bodyOf(onWood).velocity().y, 0.0f, 0.05f);
}

TEST(PhysicsContacts, FastBallNeverTunnelsThroughAThinWall) {
    Engine engine;
    makeBox(engine, "Wall", Vec3(2, 0, 0), Vec3(0.05f, 2, 2));
    // At steps of 1/120 s these speeds cover about 0.33, 1.25 and 3.3 units per step, each more
    // than the wall's 0.05 plus the ball's diameter, so checking only the end positions of steps
    // could miss the wall.
    for (const float speed : {40.0f, 150.0f, 400.0f}) {
        GameObject& ball = makeBall(engine, "Ball", Vec3(0, 0, 0));
        engine.frame(1.0f / 60);
        bodyOf(ball).setVelocity(Vec3(speed, 0, 0));
        simulate(engine, 0.5f);
        EXPECT_LT(ball.transform().position().x, 2.0f) << speed;
        // Destroyed objects need a frame to go; without it the next ball would share the scene
        // with this one.
        engine.destroy(ball);
        engine.frame(1.0f / 60);
    }
}

TEST(PhysicsWorldSettings, LayerNamesAndBadInputGetClearErrors) {
    Engine engine;
    engine.sceneTable().add(1, "Named", [](Scene& s) {
        s.settings().physics.layerNames = {{13, "GhostBall"}, {14, "GhostWhite"}};
    });
    ASSERT_TRUE(engine.openScene(1));
    const PhysicsWorld& physics = engine.physics();
    EXPECT_EQ(physics.nameToLayer("GhostBall"), 13);
    EXPECT_EQ(physics.nameToLayer("GhostWhite"), 14);
    EXPECT_EQ(physics.nameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(physics.nameToLayer("Nope"), -1);
    EXPECT_EQ(physics.nameToLayer(""), -1);
    EXPECT_EQ(physics.layerToName(0), "Default");
    EXPECT_EQ(physics.layerToName(14), "GhostWhite");
    EXPECT_EQ(physics.layerToName(7), "");
    EXPECT_EQ(physics.layerToName(40), "");

    // A built-in layer keeps its name, a name belongs to one layer, and only 0..31 exist.
    engine.sceneTable().add(2, "Misnamed", [](Scene& s) {
        s.settings().physics.layerNames = {{4, "Lake"}, {9, "UI"},     {32, "Far"},
                                           {10, ""},    {11, "Pitch"}, {12, "Pitch"}};
    });
    ASSERT_TRUE(engine.openScene(2));
    for (const char* error :
         {"layer 4 'Lake': layer 4 is named 'Water' already",
          "layer 9 'UI': the name belongs to layer 5 already",
          "layer 32 'Far': a layer name needs a layer 0..31", "layer 10 '': a layer name needs",
          "layer 12 'Pitch': the name belongs to layer 11 already"})
        EXPECT_TRUE(engine.log().contains(error)) << error;
    // Refused entries leave the earlier names alone. Entries are taken in list order, so layer 11
    // gets 'Pitch' and layer 12 stays unnamed.
    EXPECT_EQ(physics.layerToName(4), "Water");
    EXPECT_EQ(physics.nameToLayer("UI"), 5);
    EXPECT_EQ(physics.nameToLayer("Pitch"), 11);
    EXPECT_EQ(physics.layerToName(12), "");
    // The names were the other scene's.
    EXPECT_EQ(physics.nameToLayer("GhostBall"), -1);

    engine.physics().setLayerCollision(3, 32, false);
    EXPECT_TRUE(engine.log().contains("setLayerCollision"));
    // A layer outside 0..31 is answered with false, and the refused call must not have changed a
    // neighbour such as 31.
    EXPECT_FALSE(engine.physics().layersCollide(3, 32));
    EXPECT_TRUE(engine.physics().layersCollide(3, 31));
}

}  // namespace
