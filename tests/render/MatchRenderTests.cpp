#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "RenderFixture.h"
#include "common/SceneIndex.h"
#include "cue/PoolCue.h"
#include "look/BallLook.h"
#include "look/LookAssets.h"
#include "look/TableLook.h"
#include "scenes/TableDef.h"
#include "support/ScratchDir.h"
#include "table/PoolBall.h"

namespace {

using platform::Vec3;

// Where a ball was in the frame a picture shows, and how it should look.
struct BallSeen {
    std::string name;
    Vec3 centre;
    float radius;
    BallLook look;
};

// How many of the pixels inside a ball's disc look like the cloth, like its colour (at any
// brightness the lighting gives it) or like the white of its circles, stripes and cue ball.
struct DiscCount {
    // The three kinds are tested separately, so they need not add up to total. A pale yellow pixel
    // (200, 180, 131) is ivory and, with saturation 0.35 and hue 43, can also count as a yellow
    // ball's colour.
    int total = 0, cloth = 0, colour = 0, ivory = 0;
};

// Hue in degrees, saturation and value of a colour in 0..1.
struct Hsv {
    float h, s, v;
};

// Takes channels in 0..1. For (0.2, 0.6, 0.2) the spread d is 0.4 and green is largest, giving hue
// 60 * (0 + 2) = 120, saturation 0.67 and value 0.6. Adding 6 before the fmod keeps reds that lean
// to blue positive: (1, 0, 0.1) gives 354, not -6. Greys keep hue 0, and black gets saturation 0
// instead of a division by zero.
Hsv hsv(float r, float g, float b) {
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    float h = 0;
    if (d > 0) {
        if (mx == r)
            h = 60 * std::fmod((g - b) / d + 6, 6.0f);
        else if (mx == g)
            h = 60 * ((b - r) / d + 2);
        else
            h = 60 * ((r - g) / d + 4);
    }
    return {h, mx > 0 ? d / mx : 0, mx};
}

// The ball's colour under any light the shading gives it: its hue, or dark for the black.
bool sameHue(Rgb p, platform::Color c) {
    const Hsv want = hsv(c.r, c.g, c.b),
              got = hsv(float(p.r) / 255.0f, float(p.g) / 255.0f, float(p.b) / 255.0f);
    if (want.v < 0.2f) return got.v < 0.3f;
    const float dh = std::abs(want.h - got.h);
    return got.s > 0.3f && got.v > 0.15f && std::min(dh, 360 - dh) < 22;
}

// Red and green must lie within 40 of each other, while clothLike wants green more than 45 above
// red, so no pixel counts as both ivory and cloth.
bool ivoryLike(Rgb p) {
    return p.r > 150 && p.g > 150 && p.b > 130 && std::abs(p.r - p.g) < 40;
}

class MatchPicture : public WindowedMatch {
protected:
    std::vector<BallSeen> ballsNow() {
        std::vector<BallSeen> out;
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>()) {
            const auto* sphere = b->getComponent<platform::SphereCollider>();
            out.push_back({b->gameObject().name(), b->transform().position(), sphere->radius(),
                           *BallLook::of(b->gameObject())});
        }
        return out;
    }
    DiscCount disc(const BallSeen& ball) const {
        const platform::Vec3 s = engine.mainCamera()->worldToScreenPoint(ball.centre);
        const float r = ball.radius * pixelsPerUnit() * 0.65f;
        DiscCount n;
        for (int dy = -int(r); dy <= int(r); ++dy)
            for (int dx = -int(r); dx <= int(r); ++dx) {
                if (float(dx * dx + dy * dy) > r * r) continue;
                const Rgb p = pixel(int(std::floor(s.x)) + dx,
                                    picture.height - 1 - int(std::floor(s.y)) + dy);
                ++n.total;
                n.cloth += clothLike(p);
                n.colour += sameHue(p, ball.look.color);
                n.ivory += ivoryLike(p);
            }
        return n;
    }
    // Every ball stands out from the cloth and shows its colour where the physics put it.
    void expectEveryBallWhereItIs(const std::vector<BallSeen>& balls) {
        for (const BallSeen& b : balls) {
            const DiscCount n = disc(b);
            ASSERT_GT(n.total, 20);
            EXPECT_LT(n.cloth, n.total / 10) << b.name << " is not drawn where it is";
            // A stripe turned with its band to the side shows mostly white from above.
            if (b.look == BallLook::cueBall())
                EXPECT_GT(n.ivory, n.total * 6 / 10) << b.name;
            else if (b.look.stripe)
                EXPECT_GT(n.colour + n.ivory, n.total * 6 / 10) << b.name;
            else
                EXPECT_GT(n.colour, n.total / 4)
                    << b.name << " does not show its colour " << Rgb::of(b.look.color);
        }
    }
    // The cloth's colour at points of the field away from balls, pockets and lines.
    void expectClothOverTheField(const std::vector<BallSeen>& balls) {
        const TableDef def = TableDef::eightBall();
        int checked = 0;
        for (float x = def.clothMinX + 0.6f; x < def.clothMaxX - 0.5f; x += 0.7f)
            for (float z = def.clothMinZ + 0.6f; z < def.clothMaxZ - 0.5f; z += 0.7f) {
                const Vec3 p(x, def.ballY - def.ballRadius, z);
                bool clear = std::abs(z - 0.0f) > 0.4f;  // the aim line and the cue lie on z = 0
                for (const BallSeen& b : balls)
                    clear = clear && platform::distance(b.centre, p) > 4 * def.ballRadius;
                if (!clear) continue;
                ++checked;
                EXPECT_TRUE(clothLike(at(p))) << "at " << x << ", " << z << ": " << at(p);
            }
        EXPECT_GT(checked, 50);
    }
};

TEST_F(MatchPicture, TheRackedTableShowsTheClothEveryBallAndTheAimLineWithoutGlErrors) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    run(30);
    std::vector<BallSeen> balls;
    platform::LineRenderer* aim = engine.find("AimLine")->getComponent<platform::LineRenderer>();
    Vec3 lineStart, lineEnd;
    platform::Color lineColour;
    shoot([&] {
        balls = ballsNow();
        lineStart = aim->getPosition(0);
        lineEnd = aim->getPosition(1);
        lineColour = aim->endColor();
    });
    EXPECT_EQ(renderer->glErrorCount(), 0) << renderer->lastGlError();
    EXPECT_EQ(renderer->stats().drawn(*LookAssets::ball()), 16);
    EXPECT_EQ(renderer->stats().cameras, 1);
    ASSERT_EQ(balls.size(), 16u);
    expectClothOverTheField(balls);
    expectEveryBallWhereItIs(balls);

    // The aim line ends at the ghost ball's edge before the rack, in its colour laid over the
    // cloth as see-through as the colour says.
    ASSERT_TRUE(aim->isVisible());
    ASSERT_GT(platform::distance(lineStart, lineEnd), 1.0f);
    const Vec3 back = platform::normalizeOrZero(lineStart - lineEnd);
    const Vec3 nearEnd = lineEnd + back * 0.04f;
    const Rgb cloth = at(nearEnd + Vec3(-back.z, 0, back.x) * 0.15f);
    const Rgb line = Rgb::of(lineColour);
    const float a = lineColour.a;
    const auto over = [a](int l, int c) { return int(std::lround(float(l) * a + float(c) * (1 - a))); };
    const Rgb want{over(line.r, cloth.r), over(line.g, cloth.g), over(line.b, cloth.b)};
    EXPECT_LE(at(nearEnd).distance(want), 10)
        << at(nearEnd) << " where the line's colour over the cloth " << want << " should be";
}

TEST_F(MatchPicture, BallsAreDrawnWhereThePhysicsPutsThemWhileTheyRoll) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    run(30);
    PoolCue* cue = engine.findObjectOfType<PoolCue>();
    ASSERT_NE(cue, nullptr);
    cue->requestFire();
    run(20);
    std::vector<BallSeen> balls;
    shoot([&] { balls = ballsNow(); });
    EXPECT_EQ(renderer->glErrorCount(), 0) << renderer->lastGlError();
    // The break has spread the rack: the picture follows the balls, not the rack. The apex
    // hands its push on and hardly moves, so the check is on the rack ball sent farthest.
    float farthest = 0;
    for (const BallDef& def : TableDef::eightBall().balls)
        for (const BallSeen& b : balls)
            if (b.name == def.name && def.type != PoolBall::BallType::WHITE)
                farthest = std::max(farthest, platform::distance(b.centre, def.spot));
    EXPECT_GT(farthest, 0.05f);
    expectEveryBallWhereItIs(balls);
}

TEST_F(MatchPicture, TheStillTableIsShadedOnceAndAgainOnlyWhenTheCameraMoves) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    run(30);
    engine.findObjectOfType<PoolCue>()->requestFire();
    run(10);
    std::vector<BallSeen> balls;
    shoot([&] { balls = ballsNow(); });
    // The frames already run have shaded the table, so this one can reuse it.
    EXPECT_FALSE(renderer->stats().staticShaded) << "the rolling balls leave the table as it was";
    expectEveryBallWhereItIs(balls);
    expectClothOverTheField(balls);

    // Half a unit is several pocket radii on screen: a stale table would show cloth or rail
    // where the moved camera sees each pocket's hole.
    platform::Transform& camera = engine.mainCamera()->transform();
    camera.setPosition(camera.position() + Vec3(0.5f, 0, 0.5f));
    shoot([&] { balls = ballsNow(); });
    EXPECT_TRUE(renderer->stats().staticShaded);
    EXPECT_EQ(renderer->glErrorCount(), 0) << renderer->lastGlError();
    expectEveryBallWhereItIs(balls);
    const TableLayout& table = engine.findObjectOfType<TableLook>()->layout();
    ASSERT_FALSE(table.pockets.empty());
    for (const Vec3& pocket : table.pockets) {
        // A pocket's y holds its world z, because the layout is flat; the height comes from
        // clothTop.
        const Rgb hole = at(Vec3(pocket.x, table.clothTop, pocket.y));
        // Cloth needs a green above 90, so a stale table showing cloth here cannot pass.
        EXPECT_LT(std::max({hole.r, hole.g, hole.b}), 40)
            << "pocket at " << pocket.x << ", " << pocket.y << ": " << hole;
    }
}

// The copied table keeps its depth on a multisampled screen too: balls stay in front of it.
class MultisampledMatchPicture : public MatchPicture {
protected:
    // Set in the constructor because SetUp opens the window with these options; a change made in a
    // test body would come too late.
    MultisampledMatchPicture() { options.msaaSamples = 4; }
};

TEST_F(MultisampledMatchPicture, ShowsTheClothAndEveryBallWithoutGlErrors) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    run(5);
    // The first frame shades the table; the second shows it copied.
    run(1);
    std::vector<BallSeen> balls;
    shoot([&] { balls = ballsNow(); });
    EXPECT_FALSE(renderer->stats().staticShaded);
    EXPECT_EQ(renderer->glErrorCount(), 0) << renderer->lastGlError();
    expectEveryBallWhereItIs(balls);
    expectClothOverTheField(balls);
}

TEST_F(MatchPicture, SnookerBallsShowTheirColours) {
    ASSERT_TRUE(engine.openScene(SceneIndex::Snooker));
    run(10);
    std::vector<BallSeen> balls;
    shoot([&] { balls = ballsNow(); });
    EXPECT_EQ(renderer->glErrorCount(), 0) << renderer->lastGlError();
    // Fifteen reds, six colours and the cue ball.
    ASSERT_EQ(balls.size(), 22u);
    expectEveryBallWhereItIs(balls);
}

TEST_F(MatchPicture, ADisabledMeshRendererHidesItsBall) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    platform::GameObject* ball = engine.find("Ball1");
    auto& switchOff = *ball->getComponent<platform::MeshRenderer>();
    run(5);
    // Inside the ball's disc but off the foot spot painted under the apex ball.
    const Vec3 where = ball->transform().position() + Vec3(0, 0, 0.07f);
    shoot();
    // The control reading: the ball covers this point while its renderer is enabled, so cloth
    // there afterwards shows that the ball has gone.
    EXPECT_FALSE(clothLike(at(where)));
    switchOff.setEnabled(false);
    shoot();
    EXPECT_TRUE(clothLike(at(where))) << at(where);
    EXPECT_EQ(renderer->stats().drawn(*LookAssets::ball()), 15);
}

// One case: the second camera's depth, and whether its picture should end up over the main
// camera's.
struct CameraOrder {
    float depth;
    bool perspectiveOnTop;
    // GoogleTest finds this by its name and uses it to describe the parameter in messages.
    friend void PrintTo(const CameraOrder& c, std::ostream* os) {
        *os << "perspective camera at depth " << c.depth;
    }
};

class SecondCamera : public MatchPicture, public ::testing::WithParamInterface<CameraOrder> {};

TEST_P(SecondCamera, IsDrawnInOrderOfDepth) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    platform::GameObject& o = engine.createObject("Cue Camera");
    o.transform().setPosition(Vec3(-6.2f, -1.3f, -1.6f));
    o.transform().lookAt(Vec3(-4.7f, -2.3f, 0));
    auto& perspective = o.addComponent<platform::Camera>();
    perspective.fieldOfView = 40;
    perspective.depth = GetParam().depth;
    run(5);
    const Vec3 ball = engine.find("Ball1")->transform().position();
    // A point of bare cloth before the rack that each camera shows somewhere else.
    const Vec3 cloth(-5.0f, -2.425f, -0.6f);
    shoot();
    EXPECT_EQ(renderer->glErrorCount(), 0) << renderer->lastGlError();
    EXPECT_EQ(renderer->stats().cameras, 2);
    // Both points are projected through the camera expected on top. With the wrong order those
    // pixels would come from the other view, which places the same points elsewhere.
    const platform::Camera* top = GetParam().perspectiveOnTop ? &perspective : engine.mainCamera();
    EXPECT_FALSE(clothLike(at(ball, top))) << "ball through the camera on top: " << at(ball, top);
    EXPECT_TRUE(clothLike(at(cloth, top))) << at(cloth, top);
}

INSTANTIATE_TEST_SUITE_P(Depths, SecondCamera,
                         ::testing::Values(CameraOrder{1, true}, CameraOrder{-1, false}));

TEST_F(MatchPicture, FogTintsTheTableTowardsItsColour) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    run(5);
    const Vec3 cloth(-9.0f, -2.425f, 2.0f);
    shoot();
    const Rgb clear = at(cloth);
    engine.renderSettings().fog = true;
    engine.renderSettings().fogDensity = 0.04f;
    engine.renderSettings().fogColor = {0.8f, 0.8f, 0.8f, 1};
    shoot();
    const Rgb foggy = at(cloth);
    EXPECT_EQ(renderer->glErrorCount(), 0) << renderer->lastGlError();
    // Red and blue are compared because green cloth is low in both, so the pale grey fog raises
    // them clearly.
    EXPECT_GT(foggy.r, clear.r + 30) << clear << " then " << foggy;
    EXPECT_GT(foggy.b, clear.b + 30) << clear << " then " << foggy;
}

TEST_F(MatchPicture, TheOverlayDrawsOverThePictureAndItsGlErrorsAreCountedNotFatal) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    bool misbehave = false;
    // misbehave is captured by reference, so the test can switch the fault on and off without
    // installing the overlay again.
    renderer->setOverlay([&] {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 16, 16);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // GL state outlasts the callback, and a scissor left on would confine later clears to the
        // corner.
        glDisable(GL_SCISSOR_TEST);
        if (misbehave) glEnable(0x1234);
    });
    shoot();
    // GL's origin is bottom-left, so column 4, four rows above the bottom, lies inside the 16×16
    // square.
    EXPECT_EQ(pixel(4, picture.height - 5).distance({255, 0, 255}), 0);
    EXPECT_EQ(renderer->glErrorCount(), 0);

    misbehave = true;
    shoot();
    EXPECT_EQ(renderer->glErrorCount(), 1);
    EXPECT_EQ(renderer->lastGlError(), "overlay: GL_INVALID_ENUM");
    EXPECT_TRUE(engine.log().contains("GL error in overlay"));
    misbehave = false;
    shoot();
    // The count is cumulative: it stays at 1 because a clean frame adds nothing.
    EXPECT_EQ(renderer->glErrorCount(), 1) << "the next frames draw on";
    EXPECT_EQ(renderer->stats().drawn(*LookAssets::ball()), 16);
}

TEST_F(MatchPicture, AScreenshotIsSavedAsAPngOfTheWindowsSize) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    const test_support::ScratchDir dir("render");
    const std::string path = (dir.path() / "screenshot.png").string();
    bool saved = false;
    onCapture = [&] {
        saved = platform::Screenshot::save(path, engine.screen().width, engine.screen().height,
                                           &engine.log());
    };
    capture = true;
    run(1);
    ASSERT_TRUE(saved);
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> head(24);
    file.read(reinterpret_cast<char*>(head.data()), 24);
    ASSERT_EQ(file.gcount(), 24);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    EXPECT_EQ(head[3], 'G');
    auto word = [&](std::size_t at) {
        return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 |
               int(head[at + 3]);
    };
    EXPECT_EQ(word(16), 1280);
    EXPECT_EQ(word(20), 720);

    EXPECT_FALSE(platform::Screenshot::save("/nonexistent-dir/x.png", 1280, 720, &engine.log()));
    EXPECT_TRUE(engine.log().contains("screenshot: could not write /nonexistent-dir/x.png"));
}

}  // namespace
