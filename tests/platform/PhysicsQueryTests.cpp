/*
 * Checks ray casts, sphere casts and overlap queries against one small row of colliders with known
 * edges, so every expected distance can be worked out by hand. A shared fixture builds the row in
 * a fresh engine for each test and runs one frame before any query. The balls have no gravity and
 * nothing touches, so the row stays where it was put. Tests then vary the mask, trigger switch,
 * radius or range and compare the objects and numbers returned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/PhysicsScene.h"

namespace {

using namespace testing_physics;

// A row along +x: a ball at the origin, then a ball at 2 (layer 5), a trigger at 4 and a wall
// at 6 (layer 0). Casts go from the first ball's centre along +x.
class QueryRow : public ::testing::Test {
protected:
    QueryRow()
        : start(makeBall(engine, "Start", Vec3(0), 0.5f)),
          ball(makeBall(engine, "Ball", Vec3(2, 0, 0), 0.5f)),
          trigger(makeBox(engine, "Trigger", Vec3(4, 0, 0), Vec3(1), true)),
          wall(makeBox(engine, "Wall", Vec3(6, 0, 0), Vec3(1, 4, 4))) {
        ball.setLayer(5);
        engine.frame(1.0f / 60);
    }

    // Keeps the order of the hits, so comparing the result also checks the nearest-first sorting.
    std::vector<std::string> namesOf(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.gameObject->name());
        return out;
    }

    // Must stay the first member: the references below are initialised in declaration order and
    // their objects are made through this engine.
    Engine engine;
    GameObject& start;
    GameObject& ball;
    GameObject& trigger;
    GameObject& wall;
    PhysicsWorld& physics = engine.physics();
    const Vec3 x{1, 0, 0};
};

TEST_F(QueryRow, RaycastFromInsideAColliderSkipsItAndReportsTheNearestHit) {
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(Ray{Vec3(0), x}, hit));
    EXPECT_EQ(hit.gameObject, &ball);
    EXPECT_EQ(hit.collider, ball.getComponent<SphereCollider>());
    EXPECT_EQ(hit.rigidbody, &bodyOf(ball));
    // The ball's near surface is at 2 - 0.5 = 1.5.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    // This ray starts inside the trigger, which spans x 3.5 to 4.5. Even with triggers switched
    // on, it is skipped like any collider that holds the origin.
    ASSERT_TRUE(physics.raycast(Ray{Vec3(4, 0.2f, 0), x}, hit, 100, kAllLayers, true));
    EXPECT_EQ(hit.gameObject, &wall);
    // A range of 1.4 ends just short of the surface at 1.5. Backwards, the only collider is the
    // one the ray starts in.
    EXPECT_FALSE(physics.raycast(Ray{Vec3(0), x}, hit, 1.4f));
    EXPECT_FALSE(physics.raycast(Ray{Vec3(0), -x}, hit));
}

struct MaskCase {
    const char* name;
    std::uint32_t mask;
    bool hitTriggers;
    const char* firstHit;  // of a ray, and of a sphere cast
};

class QueryMasks : public QueryRow, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(QueryMasks, FirstHitHonoursLayerMaskAndTriggerSwitch) {
    const MaskCase& c = GetParam();
    RaycastHit ray, sphere;
    // Asserted, because the names below are read through the hit's object pointer.
    ASSERT_TRUE(physics.raycast(Ray{Vec3(0), x}, ray, 100, c.mask, c.hitTriggers));
    ASSERT_TRUE(physics.sphereCast(Vec3(0), 0.5f, x, sphere, 100, c.mask, c.hitTriggers));
    EXPECT_EQ(ray.gameObject->name(), c.firstHit);
    EXPECT_EQ(sphere.gameObject->name(), c.firstHit);
}

// Each row removes a different candidate: layer 0 alone drops the ball, and the switch then
// decides between trigger and wall. With layer 5 alone, the switch cannot bring in the trigger,
// which is on another layer.
INSTANTIATE_TEST_SUITE_P(Physics, QueryMasks,
                         ::testing::Values(MaskCase{"All", kAllLayers, false, "Ball"},
                                           MaskCase{"DefaultOnly", 1u << 0, false, "Wall"},
                                           MaskCase{"DefaultWithTriggers", 1u << 0, true,
                                                    "Trigger"},
                                           MaskCase{"Layer5Only", 1u << 5, true, "Ball"}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(QueryRow, NothingOutsideTheMaskIsHit) {
    RaycastHit hit;
    EXPECT_FALSE(physics.raycast(Ray{Vec3(0), x}, hit, 100, 1u << 7, true));
    EXPECT_FALSE(physics.sphereCast(Vec3(0), 0.5f, x, hit, 100, 1u << 7, true));
    EXPECT_TRUE(physics.sphereCastAll(Vec3(0), 0.5f, x, 100, 1u << 7, true).empty());
    // The sphere lies wholly inside the ball, so only the mask can make this false.
    EXPECT_FALSE(physics.checkSphere(Vec3(2, 0, 0), 0.1f, 1u << 0));
}

TEST_F(QueryRow, SphereCastMeasuresTheCentresTravelAndSkipsTheBallItStartsIn) {
    RaycastHit hit;
    ASSERT_TRUE(physics.sphereCast(Vec3(0), 0.25f, x, hit));
    EXPECT_EQ(hit.gameObject, &ball);
    // Centres meet at 0.75 from the ball's: the cast sphere travels 2 - 0.75.
    EXPECT_NEAR(hit.distance, 1.25f, 2e-3f);
    // The point lies on the struck ball's surface, not at the cast sphere's centre, which stops at
    // 1.25.
    EXPECT_NEAR(hit.point.x, 1.5f, 2e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_FALSE(physics.sphereCast(Vec3(0), 0.25f, x, hit, 1.2f));
}

TEST_F(QueryRow, SphereCastOntoAFaceGivesThePointOnThatFace) {
    RaycastHit hit;
    // The wall's top face is at y = 2, so the centre stops at 2.5 after travelling 5 - 2.5. The z
    // offset of 0.5 shows that the point lies below the sphere, not at the middle of the face.
    ASSERT_TRUE(physics.sphereCast(Vec3(6, 5, 0.5f), 0.5f, Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject, &wall);
    EXPECT_NEAR(hit.distance, 2.5f, 2e-3f);
    EXPECT_NEAR(hit.point.y, 2.0f, 2e-3f);
    EXPECT_NEAR(hit.point.z, 0.5f, 2e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}

TEST_F(QueryRow, SphereCastAllListsEveryColliderNearestFirst) {
    EXPECT_EQ(namesOf(physics.sphereCastAll(Vec3(0), 0.25f, x)),
              (std::vector<std::string>{"Ball", "Wall"}));
    EXPECT_EQ(namesOf(physics.sphereCastAll(Vec3(0), 0.25f, x, 100, kAllLayers, true)),
              (std::vector<std::string>{"Ball", "Trigger", "Wall"}));
    // The wall would be reached only after 5.25, beyond the range of 3.
    EXPECT_EQ(namesOf(physics.sphereCastAll(Vec3(0), 0.25f, x, 3.0f)),
              (std::vector<std::string>{"Ball"}));
    const auto hits = physics.sphereCastAll(Vec3(0), 0.25f, x);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[1].distance, 5.5f - 0.25f, 2e-3f);
}

TEST_F(QueryRow, OverlapSphereFindsWhatReallyOverlaps) {
    // Sorted by name, so these checks don't depend on the order in which overlaps are returned.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    // The sphere spans x 0.4 to 1.6 and reaches 0.1 into both balls.
    EXPECT_EQ(names(physics.overlapSphere(Vec3(1, 0, 0), 0.6f)),
              (std::vector<std::string>{"Ball", "Start"}));
    EXPECT_EQ(names(physics.overlapSphere(Vec3(1, 0, 0), 0.6f, 1u << 5)),
              (std::vector<std::string>{"Ball"}));
    EXPECT_EQ(names(physics.overlapSphere(Vec3(3, 0, 0), 1.0f)),
              (std::vector<std::string>{"Ball"}));
    EXPECT_EQ(names(physics.overlapSphere(Vec3(3, 0, 0), 1.0f, kAllLayers, true)),
              (std::vector<std::string>{"Ball", "Trigger"}));
    // Within the wall's bounding box, off its corner: no overlap.
    EXPECT_FALSE(physics.checkSphere(Vec3(5.2f, 2.2f, 2.2f), 0.3f));
    // Here the nearest wall point is on the face at x = 5.5, only 0.1 away. Above, the corner is
    // about 0.41 away, more than the radius of 0.3.
    EXPECT_TRUE(physics.checkSphere(Vec3(5.4f, 1.9f, 1.9f), 0.3f));
}

TEST_F(QueryRow, QueriesSeeTransformsMovedSinceTheLastStep) {
    // No frame runs between this move and the queries, so they must pick up the new position
    // themselves.
    ball.transform().setPosition(Vec3(0, 0, 5));
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(Ray{Vec3(0), x}, hit));
    EXPECT_EQ(hit.gameObject, &wall);
    EXPECT_TRUE(physics.checkSphere(Vec3(0, 0, 5), 0.1f));
}

TEST_F(QueryRow, BadQueriesMissWithAClearLine) {
    RaycastHit hit;
    EXPECT_FALSE(physics.raycast(Ray{Vec3(0), Vec3(0)}, hit));
    EXPECT_FALSE(physics.sphereCast(Vec3(0), -1, x, hit));
    EXPECT_TRUE(physics.sphereCastAll(Vec3(NAN), 0.5f, x).empty());
    EXPECT_TRUE(physics.overlapSphere(Vec3(0), -1).empty());
    EXPECT_TRUE(engine.log().contains("PhysicsWorld.raycast"));
    EXPECT_TRUE(engine.log().contains("PhysicsWorld.sphereCast"));
    EXPECT_TRUE(engine.log().contains("PhysicsWorld.sphereCastAll"));
    EXPECT_TRUE(engine.log().contains("PhysicsWorld.overlapSphere"));
    // A range of zero is a miss even with a valid ray.
    EXPECT_FALSE(physics.raycast(Ray{Vec3(0), x}, hit, 0));
}

}  // namespace
