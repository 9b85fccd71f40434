// A collider's contact modifier: it sees each touching point from its own side before the solve,
// and what it makes of the point is what the bodies are pushed by; the contact is still
// reported as Bullet found it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PhysicsScene.h"

namespace {

using namespace testing_physics;

// A ball dropped on a floor whose modifier may tilt the floor's push by 30 degrees towards +x.
struct Drop {
    Engine engine;
    std::vector<std::string> lines;
    std::vector<ContactPoint> seen;
    GameObject* ball = nullptr;
    GameObject* floor = nullptr;

    explicit Drop(bool tilt) {
        floor = &makeBox(engine, "Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
        ball = &makeBall(engine, "Ball", Vec3(0, 0.4f, 0), 0.125f, true);
        ball->addComponent<ContactLog>(lines);
        floor->getComponent<BoxCollider>()->setContactModifier([this, tilt](ContactPoint& c) {
            seen.push_back(c);
            if (tilt) c.normal = Vec3(0.5f, 0.866f, 0);
        });
    }
};

TEST(ContactModifier, SeesThePointFromItsSideAndTurnsThePush) {
    Drop plain(false), tilted(true);
    for (Drop* d : {&plain, &tilted}) simulate(d->engine, 0.5f);

    ASSERT_FALSE(plain.seen.empty());
    const ContactPoint& first = plain.seen.front();
    EXPECT_NEAR(first.normal.y, 1, 1e-4f);
    EXPECT_NEAR(first.point.y, 0, 1e-3f);
    EXPECT_LE(first.separation, 1e-5f);
    EXPECT_EQ(first.other, plain.ball->getComponent<SphereCollider>());
    EXPECT_NEAR(bodyOf(*plain.ball).velocity().x, 0, 1e-4f);
    EXPECT_NEAR(plain.ball->transform().position().x, 0, 1e-4f);

    // Pushed along the turned normal, the ball slides off towards +x; the next step's contact is
    // detected afresh, level again, and the report is the detected one.
    EXPECT_GT(tilted.ball->transform().position().x, 0.01f);
    EXPECT_NEAR(tilted.seen.back().normal.y, 1, 1e-4f);
    EXPECT_EQ(count(tilted.lines, "Ball hit Floor"), 1);
    EXPECT_NEAR(tilted.ball->getComponent<ContactLog>()->collisions[0].normal.y, 1, 1e-3f);
}

TEST(ContactModifier, ClearedOrDisabledItIsNoLongerAsked) {
    Drop d(true);
    d.floor->getComponent<BoxCollider>()->setContactModifier({});
    simulate(d.engine, 0.5f);
    EXPECT_TRUE(d.seen.empty());
    EXPECT_NEAR(d.ball->transform().position().x, 0, 1e-4f);
}

}  // namespace
