/*
 * Checks what SceneDrawList picks out of a scene for drawing: balls, boxes with their surfaces,
 * plain shapes, lines, cameras, the cue model and the measured table layout. One fixture opens
 * real match scenes and asks GameBallLook for the looks; the other builds a single ball and box by
 * hand to try mesh renderers, triggers and refused spheres. The list is a snapshot, so a test
 * changes the scene, steps a frame where the change needs one, and calls refresh before reading.
 * The last tests cover renderer bounds and the ball looks read from object names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/GameBallLook.h"
#include "common/SceneIndex.h"
#include "platform/platform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/SceneDrawList.h"
#include "scenes/GameScenes.h"
#include "scenes/TableDef.h"

namespace {

using platform::SceneDrawList;
using platform::Vec3;

// A match scene in a headless engine: what the renderer would find to draw in it.
class MatchDrawList : public ::testing::Test {
protected:
    // Must come first in a test, since the list is empty until the refresh at its end. The ASSERT
    // leaves only this helper when the scene fails to open; the test itself carries on.
    void open(int scene) {
        GameScenes::registerAll(engine);
        ASSERT_TRUE(engine.openScene(scene));
        // A few frames let the scene start up before the list is taken.
        for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
        list.refresh(engine, GameBallLook::of);
    }
    // A set drops duplicates, so counts are checked on balls() and only membership is checked
    // here.
    std::set<std::string> ballNames() const {
        std::set<std::string> names;
        for (const SceneDrawList::Ball& b : list.balls()) names.insert(b.object->name());
        return names;
    }
    platform::Engine engine;
    SceneDrawList list;
};

TEST_F(MatchDrawList, FindsEveryBallTheTableTheCueAndTheAimLineOfAnEightBallMatch) {
    open(SceneIndex::EightBallRace);
    // Fifteen numbered balls and the cue ball.
    EXPECT_EQ(list.balls().size(), 16u);
    EXPECT_TRUE(ballNames().count("WhiteBall"));
    for (const SceneDrawList::Ball& b : list.balls())
        EXPECT_EQ(b.object->name().find("Ghost"), std::string::npos) << b.object->name();

    int cloth = 0, cushions = 0, wood = 0;
    for (const SceneDrawList::Box& b : list.boxes()) {
        EXPECT_FALSE(b.collider->isTrigger()) << b.object->name();
        // Each comparison adds 0 or 1, so one pass counts the three surfaces.
        cloth += b.surface == SceneDrawList::Surface::Cloth;
        cushions += b.surface == SceneDrawList::Surface::Cushion;
        wood += b.surface == SceneDrawList::Surface::Wood;
    }
    EXPECT_EQ(cloth, 1);
    EXPECT_EQ(cushions, 6);
    EXPECT_EQ(wood, 4);

    ASSERT_NE(list.cueModel(), nullptr);
    EXPECT_EQ(list.cueModel()->name(), "CueModel");
    EXPECT_FALSE(list.lines().empty());
    // Asserted, because front() on an empty list is undefined.
    ASSERT_EQ(list.cameras().size(), 1u);
    EXPECT_TRUE(list.cameras().front()->orthographic);
}

TEST_F(MatchDrawList, TableLayoutMatchesTheTablesDefinition) {
    open(SceneIndex::EightBallRace);
    const TableDef def = TableDef::eightBall();
    const SceneDrawList::TableLayout& t = list.table();
    // The flags say which parts of the layout were found; the numbers below mean nothing without
    // them.
    ASSERT_TRUE(t.hasCloth && t.hasField && t.hasRails);
    // A ball at rest has its centre one radius above the cloth, so the cloth's top is ballY less
    // the radius.
    EXPECT_NEAR(t.clothTop, def.ballY - def.ballRadius, 1e-4f);
    // The field is found from the cushion boxes, whose lean blurs the noses by a little.
    EXPECT_NEAR(t.fieldMin.x, def.clothMinX, 0.05f);
    EXPECT_NEAR(t.fieldMax.x, def.clothMaxX, 0.05f);
    // The field is a flat rectangle seen from above: its y holds the world's z.
    EXPECT_NEAR(t.fieldMin.y, def.clothMinZ, 0.05f);
    EXPECT_NEAR(t.fieldMax.y, def.clothMaxZ, 0.05f);
    EXPECT_LT(t.railOuterMin.x, t.railInnerMin.x);
    EXPECT_GT(t.railTop, t.clothTop);
    // One hole per pocket, just behind its mouth, wide enough to swallow a ball.
    ASSERT_EQ(t.pockets.size(), def.pockets.size());
    for (const PocketDef& p : def.pockets) {
        // A hole packs the world x and z into h.x and h.y and its radius into h.z, hence the mixed
        // members in the distance. The match may be any hole in the list, so the order of the
        // pockets does not matter.
        const auto near = std::any_of(t.pockets.begin(), t.pockets.end(), [&](Vec3 h) {
            return std::hypot(h.x - p.mouth.x, h.y - p.mouth.z) < 0.15f && h.z > def.ballRadius * 2;
        });
        EXPECT_TRUE(near) << p.triggerID;
    }
}

TEST_F(MatchDrawList, SnookerBallsTakeTheirColoursFromTheGame) {
    open(SceneIndex::Snooker);
    // 15 reds, 6 colours and the cue ball.
    ASSERT_EQ(list.balls().size(), 22u);
    int reds = 0;
    // Holds the index of each colour met, so a size of 6 below proves that all six were seen, not
    // one of them several times.
    std::set<int> colours;
    for (const SceneDrawList::Ball& b : list.balls()) {
        // Number 0 stands for a ball with no number painted on it.
        EXPECT_EQ(b.look.number, 0) << b.object->name();
        if (b.look == platform::BallLook::snooker(0)) ++reds;
        for (int c = 1; c < 7; ++c)
            if (b.look == platform::BallLook::snooker(c)) colours.insert(c);
    }
    EXPECT_EQ(reds, 15);
    EXPECT_EQ(colours.size(), 6u);
}

TEST_F(MatchDrawList, APocketedBallLeavesTheListAtTheEndOfItsFrame) {
    open(SceneIndex::EightBallRace);
    // destroy only marks the object; it is still in the scene until the frame ends, which is why
    // the first refresh reports no change.
    engine.destroy(*engine.find("Ball5"));
    EXPECT_FALSE(list.refresh(engine, GameBallLook::of)) << "nothing changed before the frame ends";
    engine.frame(1.0f / 60);
    // refresh returns true when it took the list anew, and the count falls from 16 to 15.
    EXPECT_TRUE(list.refresh(engine, GameBallLook::of));
    EXPECT_EQ(list.balls().size(), 15u);
    EXPECT_FALSE(ballNames().count("Ball5"));
    EXPECT_FALSE(list.refresh(engine, GameBallLook::of))
        << "an unchanged scene is not looked up again";
}

// A bare scene: one ball and one box, with mesh renderers added as a case needs.
class BareScene : public ::testing::Test {
protected:
    // The frame at the end lets the engine take in the new components before a test refreshes the
    // list.
    BareScene() {
        ball.transform().setPosition(Vec3(1, 0, 0));
        ball.addComponent<platform::SphereCollider>().setRadius(0.125f);
        box.addComponent<platform::BoxCollider>().setSize(Vec3(4, 0.5f, 2));
        engine.frame(1.0f / 60);
    }
    // The engine must be declared before the two references: members are initialised in this
    // order, and both are created from it.
    platform::Engine engine;
    platform::GameObject& ball = engine.createObject("Ball3");
    platform::GameObject& box = engine.createObject("Frame1");
    SceneDrawList list;
};

TEST_F(BareScene, ADisabledMeshRendererHidesItsObjectAndForcesTheTableToBeRebuilt) {
    auto& ballRenderer = ball.addComponent<platform::MeshRenderer>();
    auto& boxRenderer = box.addComponent<platform::MeshRenderer>();
    engine.frame(1.0f / 60);
    // With no look function given, the look comes from the object's name: Ball3 becomes pool(3).
    list.refresh(engine, {});
    ASSERT_EQ(list.balls().size(), 1u);
    ASSERT_EQ(list.boxes().size(), 1u);
    EXPECT_EQ(list.balls().front().look, platform::BallLook::pool(3));
    EXPECT_TRUE(SceneDrawList::visible(&ball, &ballRenderer));
    // Nothing has changed since the refresh, so this is the baseline for the checks below.
    EXPECT_FALSE(list.tableMoved());

    ballRenderer.setEnabled(false);
    boxRenderer.setEnabled(false);
    EXPECT_FALSE(SceneDrawList::visible(&ball, &ballRenderer));
    EXPECT_FALSE(SceneDrawList::visible(&box, &boxRenderer));
    // Asking also resets the answer: the first call reports the change and the next one, with
    // nothing new, returns false. A caller must act on a true result, as it will not be repeated.
    EXPECT_TRUE(list.tableMoved()) << "a hidden box must leave the static table";
    EXPECT_FALSE(list.tableMoved());
    box.transform().setPosition(Vec3(0, 1, 0));
    EXPECT_TRUE(list.tableMoved()) << "a moved box must be rebuilt";
}

TEST_F(BareScene, APlainMeshRendererReplacesTheColliderLook) {
    auto& r = ball.addComponent<platform::MeshRenderer>();
    // A mesh of its own takes the ball out of balls() and into shapes(), although it still has its
    // sphere collider.
    r.mesh = platform::MeshRenderer::Mesh::Box;
    r.material = "Cloth";
    // Only the material is set here, so the box stays in boxes() and the material's name picks its
    // surface.
    box.addComponent<platform::MeshRenderer>().material = "Cushion";
    engine.frame(1.0f / 60);
    list.refresh(engine, {});
    EXPECT_TRUE(list.balls().empty());
    ASSERT_EQ(list.shapes().size(), 1u);
    EXPECT_EQ(list.shapes().front().object.get(), &ball);
    ASSERT_EQ(list.boxes().size(), 1u);
    EXPECT_EQ(list.boxes().front().surface, SceneDrawList::Surface::Cushion);
}

TEST_F(BareScene, TriggersAndUnacceptedSpheresAreNotDrawn) {
    box.getComponent<platform::BoxCollider>()->setTrigger(true);
    // A look function that returns nullopt refuses the sphere, so it is not listed as a ball.
    list.refresh(engine, [](const platform::GameObject&) { return std::nullopt; });
    EXPECT_TRUE(list.balls().empty());
    EXPECT_TRUE(list.boxes().empty());
    EXPECT_FALSE(list.table().hasCloth);
}

TEST(MeshRendererBounds, FollowTheShapeTheTransformAndTheCollider) {
    platform::Engine engine;
    platform::GameObject& o = engine.createObject("Thing");
    o.transform().setPosition(Vec3(1, 2, 3));
    o.transform().setEulerAngles({0, 90, 0});
    auto& r = o.addComponent<platform::MeshRenderer>();
    r.mesh = platform::MeshRenderer::Mesh::Box;
    // The turn brings the size of 2 along z onto x, leaving half of it, 1, as the x extent; the 4
    // along x becomes 2 along z.
    r.size = Vec3(4, 1, 2);
    platform::Bounds b = r.bounds();
    // A quarter turn about y swaps the box's x and z extents.
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 2.0f, 1e-5f);
    EXPECT_NEAR(b.center.y, 2.0f, 1e-5f);

    // A sphere takes the largest component of size as its diameter: radius 2 times scale 3 is 6.
    r.mesh = platform::MeshRenderer::Mesh::Sphere;
    o.transform().setLocalScale(Vec3(1, 3, 1));
    b = r.bounds();
    EXPECT_NEAR(b.extents.y, 6.0f, 1e-5f) << "diameter 4 at the largest scale 3";

    // From here the bounds come from the collider added below and size no longer counts.
    r.mesh = platform::MeshRenderer::Mesh::FromCollider;
    o.transform().setLocalScale(Vec3(1));
    auto& s = o.addComponent<platform::SphereCollider>();
    s.setRadius(0.5f);
    s.setCenter(Vec3(0, 1, 0));
    b = r.bounds();
    EXPECT_NEAR(b.center.y, 3.0f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    EXPECT_TRUE(b.contains(Vec3(1, 3.4f, 3)));
}

// An object name and the look expected for it; nullopt means the object is not a ball.
struct NameCase {
    const char* name;
    std::optional<platform::BallLook> look;
};

TEST(BallLookFromName, ReadsTheScenesNames) {
    // The number counts only when digits fill the rest of the name after Ball: Ball3x and a bare
    // Ball fall back to the cue ball. Ball9 has the colour of 1 with a stripe, and a name that
    // does not start as a ball's gives no look.
    const NameCase cases[] = {
        {"WhiteBall", platform::BallLook::cueBall()},
        {"Ball1", platform::BallLook{platform::BallLook::pool(1).color, false, 1}},
        {"Ball8", platform::BallLook::pool(8)},
        {"Ball9", platform::BallLook{platform::BallLook::pool(1).color, true, 9}},
        {"Ball15", platform::BallLook::pool(15)},
        {"Ball", platform::BallLook::cueBall()},
        {"Ball3x", platform::BallLook::cueBall()},
        {"GhostBall", std::nullopt},
        {"Cloth", std::nullopt},
    };
    platform::Engine engine;
    for (const NameCase& c : cases) {
        platform::GameObject& o = engine.createObject(c.name);
        EXPECT_EQ(platform::BallLook::fromName(o), c.look) << c.name;
    }
    EXPECT_TRUE(platform::BallLook::pool(12).stripe);
    EXPECT_FALSE(platform::BallLook::pool(7).stripe);
    // An index outside the snooker colours falls back to 0, the red.
    EXPECT_EQ(platform::BallLook::snooker(99), platform::BallLook::snooker(0));
}

}  // namespace
