/*
 * Checks what the table's look gathers from a scene and hands to the renderer: dressed balls,
 * table boxes, the measured layout, the mesh, the shadows and the cue's pose. Scene changes reach
 * these results through the engine's frames, so the tests alter an object, run a frame and then
 * read the look again. MatchLook's tests must call open() first, as it fills the look pointer,
 * while BareScene sets up its small scene in its constructor. Expected values come from the table
 * definition, the ball palette and BallLook, not from copied numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "common/SceneIndex.h"
#include "look/BallLook.h"
#include "look/BallPalette.h"
#include "look/CueLook.h"
#include "look/LookAssets.h"
#include "look/TableLook.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"
#include "scenes/TableDef.h"

namespace {

using platform::Vec3;
using Surface = TableLayout::Surface;

// A match scene in a headless engine, and what its look gives the renderer to draw.
class MatchLook : public ::testing::Test {
protected:
    // Scenes must be registered before one can be opened. The function returns void because
    // gtest's ASSERT macros leave the enclosing function with a bare return.
    void open(int scene) {
        GameScenes::registerAll(engine);
        ASSERT_TRUE(engine.openScene(scene));
        for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
        look = engine.findObjectOfType<TableLook>();
        ASSERT_NE(look, nullptr);
    }
    // Being a set, this merges equal names, so tests take the number of balls from balls().size()
    // and use this just to ask whether a name is there.
    std::set<std::string> ballNames() const {
        std::set<std::string> names;
        for (const auto& b : look->balls()) names.insert(b->gameObject().name());
        return names;
    }
    // Reads a look back from the shader properties: iColor holds the colour in rgb and the stripe
    // flag in alpha, iShape.y the number. Alpha is therefore a flag and not opacity, and the
    // colour's own alpha is put back as 1. A striped 9 has alpha above 0.5 and y = 9, giving
    // {colour, true, 9}.
    BallLook lookOf(const platform::MeshRenderer& ball) const {
        const platform::Vec4 c = ball.properties.vec4("iColor");
        return {{c.r, c.g, c.b, 1}, c.a > 0.5f, int(ball.properties.vec4("iShape").y)};
    }
    platform::Engine engine;
    // Borrowed from the engine's scene; null until open() has found it.
    TableLook* look = nullptr;
};

TEST_F(MatchLook, DressesEveryBallTheTableAndTheCueOfAnEightBallMatch) {
    open(SceneIndex::EightBallRace);
    EXPECT_EQ(look->balls().size(), 16u);
    EXPECT_TRUE(ballNames().count("WhiteBall"));
    for (const auto& b : look->balls()) {
        EXPECT_EQ(b->gameObject().name().find("Ghost"), std::string::npos)
            << b->gameObject().name();
        EXPECT_EQ(b->material, LookAssets::ball());
        // Compares what the shader is given with what BallLook reads from the object itself. The
        // dereference relies on each dressed ball having a look.
        EXPECT_EQ(lookOf(*b), *BallLook::of(b->gameObject())) << b->gameObject().name();
    }

    // The comparisons add up as 0 or 1. One cloth, six cushions and four boards make the eleven
    // boxes of an eight-ball table; the rails are not counted here.
    int cloth = 0, cushions = 0, wood = 0;
    for (const TableLayout::Box& b : look->boxes()) {
        EXPECT_FALSE(b.collider->isTrigger()) << b.object->name();
        cloth += b.surface == Surface::Cloth;
        cushions += b.surface == Surface::Cushion;
        wood += b.surface == Surface::Wood;
    }
    EXPECT_EQ(cloth, 1);
    EXPECT_EQ(cushions, 6);
    EXPECT_EQ(wood, 4);
    EXPECT_FALSE(look->mesh().indices.empty());

    // Two shadows for each ball on the cloth and one for the cue.
    EXPECT_EQ(look->shadowCount(), 2 * 16 + 1);
    const CueLook* cue = engine.findObjectOfType<CueLook>();
    ASSERT_NE(cue, nullptr);
    ASSERT_TRUE(cue->pose().has_value());
    const Vec3 white = engine.find("WhiteBall")->transform().position();
    const CueLook::Pose p = *cue->pose();
    EXPECT_GT(p.tip.y, white.y) << "the cue leans up from the ball";
    EXPECT_NEAR(platform::distance(p.tip, p.butt), CueLook::kLength, 1e-4f);
    EXPECT_GT(platform::distance(p.tip, white), CueLook::kGap);
    // CueMesh builds the cue with its tip at the origin, so the object has to stand at the tip for
    // the drawn cue to match the pose.
    EXPECT_EQ(cue->transform().position(), p.tip);
}

TEST_F(MatchLook, TheCueStandsBackWithThePowerAndHidesWithItsModel) {
    open(SceneIndex::EightBallRace);
    CueLook* cue = engine.findObjectOfType<CueLook>();
    platform::GameObject* model = cue->model.get();
    ASSERT_NE(model, nullptr);
    const Vec3 white = engine.find("WhiteBall")->transform().position();
    // The model's local z is the pull on the cue. pose() follows it at once, with no frame in
    // between.
    model->transform().setLocalPosition(Vec3(0, 0, -0.01f));
    const float near = platform::distance(cue->pose()->tip, white);
    model->transform().setLocalPosition(Vec3(0, 0, -0.05f));
    const float far = platform::distance(cue->pose()->tip, white);
    // The pull grew from 0.01 to 0.05, so the tip must have moved back by kDrawBack times the
    // difference, 0.04.
    EXPECT_NEAR(far - near, CueLook::kDrawBack * 0.04f, 1e-3f);

    model->setActive(false);
    // The renderer's visibility and the shadow count are read after a frame with the model hidden.
    // The count falls from 33 to 32, the balls keeping their two each.
    engine.frame(1.0f / 60);
    EXPECT_FALSE(cue->pose().has_value());
    EXPECT_FALSE(cue->getComponent<platform::MeshRenderer>()->isVisible());
    EXPECT_EQ(look->shadowCount(), 2 * 16) << "no shadow of a hidden cue";
}

TEST_F(MatchLook, TableLayoutMatchesTheTablesDefinition) {
    open(SceneIndex::EightBallRace);
    const TableDef def = TableDef::eightBall();
    const TableLayout& t = look->layout();
    ASSERT_TRUE(t.hasCloth && t.hasField && t.hasRails);
    // A resting ball touches the cloth one radius below its centre, which gives the expected
    // height.
    EXPECT_NEAR(t.clothTop, def.ballY - def.ballRadius, 1e-4f);
    // The field is found from the cushion boxes, whose lean blurs the noses by a little.
    EXPECT_NEAR(t.fieldMin.x, def.clothMinX, 0.05f);
    EXPECT_NEAR(t.fieldMax.x, def.clothMaxX, 0.05f);
    // The field's corners are 2D: their y is the world's z.
    EXPECT_NEAR(t.fieldMin.y, def.clothMinZ, 0.05f);
    EXPECT_NEAR(t.fieldMax.y, def.clothMaxZ, 0.05f);
    EXPECT_LT(t.railOuterMin.x, t.railInnerMin.x);
    EXPECT_GT(t.railTop, t.clothTop);
    // One hole per pocket, just behind its mouth, wide enough to swallow a ball.
    ASSERT_EQ(t.pockets.size(), def.pockets.size());
    // A hole packs its place on the table into x and y, y again being world z, and its size into
    // z. It must lie within 0.15 of the mouth and measure more than two ball radii.
    for (const PocketDef& p : def.pockets) {
        const auto near = std::any_of(t.pockets.begin(), t.pockets.end(), [&](Vec3 h) {
            return std::hypot(h.x - p.mouth.x, h.y - p.mouth.z) < 0.15f && h.z > def.ballRadius * 2;
        });
        EXPECT_TRUE(near) << p.triggerID;
    }
}

TEST_F(MatchLook, SnookerBallsTakeTheirColoursFromTheGame) {
    open(SceneIndex::Snooker);
    ASSERT_EQ(look->balls().size(), 22u);
    int reds = 0;
    std::set<int> colours;
    for (const auto& b : look->balls()) {
        const BallLook l = lookOf(*b);
        EXPECT_EQ(l.number, 0) << b->gameObject().name();
        if (l == BallLook::snooker(0)) ++reds;
        // Index 0 is the red, 1 to 6 are the colours. The set counts different colours, so two
        // balls of one colour could not make up for a missing one. With 15 reds and 6 colours, the
        // cue ball completes the 22.
        for (int c = 1; c < 7; ++c)
            if (l == BallLook::snooker(c)) colours.insert(c);
    }
    EXPECT_EQ(reds, 15);
    EXPECT_EQ(colours.size(), 6u);
}

// The palette's carom balls are the ones the carom table's names give: were the table to name
// them otherwise, the menus and the ads would show other balls than the match.
TEST_F(MatchLook, CaromBallsArePlainInThePalettesCaromColours) {
    open(SceneIndex::ThreeCushion);
    ASSERT_EQ(look->balls().size(), 3u);
    using Carom = BallPalette::Carom;
    // Three balls must fill three entries, so each carom colour has to appear on a ball of its
    // own. The comparison also demands no stripe and number 0.
    std::set<Carom> seen;
    for (const auto& b : look->balls())
        for (const Carom c : {Carom::White, Carom::Yellow, Carom::Red})
            if (lookOf(*b) == BallLook{BallPalette::carom(c).lit, false, 0}) seen.insert(c);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MatchLook, APocketedBallLeavesTheLookAndTheTableKeepsItsMesh) {
    open(SceneIndex::EightBallRace);
    // The version changes when the table is built again, so an equal value later shows that losing
    // a ball did not touch the mesh.
    const std::uint64_t table = look->mesh().version();
    engine.destroy(*engine.find("Ball5"));
    engine.frame(1.0f / 60);
    engine.frame(1.0f / 60);
    EXPECT_EQ(look->balls().size(), 15u);
    EXPECT_FALSE(ballNames().count("Ball5"));
    EXPECT_EQ(look->shadowCount(), 2 * 15 + 1);
    EXPECT_EQ(look->mesh().version(), table) << "the table the renderer keeps stays as it was";
}

// A bare scene: one ball and one box, with the table's look.
class BareScene : public ::testing::Test {
protected:
    BareScene() {
        ball.transform().setPosition(Vec3(1, 0, 0));
        ball.addComponent<platform::SphereCollider>().setRadius(0.125f);
        box.addComponent<platform::BoxCollider>().setSize(Vec3(4, 0.5f, 2));
        // The colliders are in place before the look is added, and the frame after it lets the
        // look gather them before a test begins.
        look = &TableLook::dress(engine.activeScene());
        engine.frame(1.0f / 60);
    }
    // Must stay above ball and box: members are initialised in the order of declaration, and both
    // are created through the engine.
    platform::Engine engine;
    platform::GameObject& ball = engine.createObject("Ball3");
    platform::GameObject& box = engine.createObject("Frame1");
    TableLook* look = nullptr;
};

TEST_F(BareScene, AHiddenOrMovedBoxRebuildsTheTableAndTheBallsNeedTheGame) {
    EXPECT_TRUE(look->balls().empty()) << "a sphere is a ball only with a PoolBall on it";
    ASSERT_EQ(look->boxes().size(), 1u);
    EXPECT_EQ(look->boxes().front().surface, Surface::Wood);
    const std::size_t faces = look->mesh().indices.size();
    // One box: six faces of two triangles, three indices each.
    EXPECT_EQ(faces, 36u);
    std::uint64_t version = look->mesh().version();
    engine.frame(1.0f / 60);
    EXPECT_EQ(look->mesh().version(), version) << "an unchanged table is not built again";

    box.setActive(false);
    engine.frame(1.0f / 60);
    EXPECT_TRUE(look->mesh().indices.empty()) << "a hidden box leaves the static table";
    box.setActive(true);
    engine.frame(1.0f / 60);
    // Read again after the box has been hidden and shown, so that the move alone can account for
    // the next change.
    version = look->mesh().version();
    box.transform().setPosition(Vec3(0, 1, 0));
    engine.frame(1.0f / 60);
    EXPECT_NE(look->mesh().version(), version) << "a moved box is built again";
    EXPECT_EQ(look->mesh().indices.size(), faces);
}

TEST_F(BareScene, ABoxWithItsOwnRendererAndTriggersAreLeftOutOfTheTable) {
    // The box was already part of the table after the constructor's frame, so this also shows that
    // a box gaining a renderer is taken out again.
    box.addComponent<platform::MeshRenderer>();
    engine.createObject("Trigger").addComponent<platform::BoxCollider>().setTrigger(true);
    engine.frame(1.0f / 60);
    EXPECT_TRUE(look->boxes().empty());
    EXPECT_FALSE(look->layout().hasCloth);
    EXPECT_EQ(look->shadowCount(), 0);
}

// An empty look means that the name is not a ball's.
struct NameCase {
    const char* name;
    std::optional<BallLook> look;
};

TEST(BallLookFromName, ReadsTheScenesNames) {
    // The stripes reuse the colours of the solids: 9 has the colour of 1. A name that starts with
    // Ball but has no clean number after it, such as Ball3x, gets the cue ball's look, while
    // GhostBall is no ball at all.
    const NameCase cases[] = {
        {"WhiteBall", BallLook::cueBall()},
        {"Ball1", BallLook{BallLook::pool(1).color, false, 1}},
        {"Ball8", BallLook::pool(8)},
        {"Ball9", BallLook{BallLook::pool(1).color, true, 9}},
        {"Ball15", BallLook::pool(15)},
        {"Ball", BallLook::cueBall()},
        {"Ball3x", BallLook::cueBall()},
        {"GhostBall", std::nullopt},
        {"Cloth", std::nullopt},
    };
    platform::Engine engine;
    for (const NameCase& c : cases) {
        platform::GameObject& o = engine.createObject(c.name);
        EXPECT_EQ(BallLook::fromName(o), c.look) << c.name;
    }
    EXPECT_TRUE(BallLook::pool(12).stripe);
    EXPECT_FALSE(BallLook::pool(7).stripe);
    // An index outside the snooker colours falls back to the red.
    EXPECT_EQ(BallLook::snooker(99), BallLook::snooker(0));
}

}  // namespace
