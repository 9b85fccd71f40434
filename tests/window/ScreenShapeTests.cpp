#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/MatchContext.h"
#include "common/SceneIndex.h"
#include "render/OwnXServer.h"
#include "render/RenderFixture.h"
#include "scenes/TableDef.h"

namespace {

using platform::Rect;
using platform::Vec2;
using platform::Vec3;

struct Size {
    int width, height;
};

float overlap(const Rect& a, const Rect& b) {
    const Vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    return std::max(hi.x - lo.x, 0.0f) * std::max(hi.y - lo.y, 0.0f);
}

// A match scene in a real window of a given size, and what the player sees of it: the HUD's
// controls, the table and its cloth, in screen pixels.
class ScreenShape : public WindowedMatch {
protected:
    void SetUp() override {}

    // False (the test skipped or failed) when there is no window of that size to be had.
    bool openMatch(int scene, Size size) {
        std::string error;
        bool ok = false;
        const OwnXServer& server = OwnXServer::forLargeWindows(ok, error);
        if (!ok) {
            // Like every windowed test, skipped on a machine that cannot make windows at all.
            if (server.missing())
                [&] { GTEST_SKIP() << error; }();
            else
                ADD_FAILURE() << "no X screen for large windows: " << error;
            return false;
        }
        def_ = scene == SceneIndex::Snooker ? TableDef::snooker() : TableDef::eightBall();
        options.width = size.width;
        options.height = size.height;
        WindowedMatch::SetUp();
        if (IsSkipped() || HasFatalFailure()) return false;
        EXPECT_EQ(engine.screen().width, size.width);
        EXPECT_EQ(engine.screen().height, size.height);
        if (!engine.openScene(scene)) {
            ADD_FAILURE() << "no scene " << scene;
            return false;
        }
        run(10);
        return !HasFailure();
    }

    // The HUD's controls as a player sees them while aiming: the active elements directly on
    // the root canvases. A message card parked off to the right after its slide is not seen.
    std::vector<std::pair<std::string, Rect>> controls() {
        std::vector<std::pair<std::string, Rect>> out;
        for (platform::Canvas* canvas : platform::Canvas::roots(engine))
            for (platform::Transform* child : canvas->transform().children()) {
                platform::GameObject& o = child->gameObject();
                auto* rect = o.getComponent<platform::RectTransform>();
                if (!rect || !o.activeInHierarchy()) continue;
                const Rect r = rect->screenRect();
                if (r.x >= float(engine.screen().width)) continue;
                out.emplace_back(o.name(), r);
            }
        return out;
    }

    // A rectangle of the table's plane, from world x and z, on the screen.
    Rect onScreen(Vec2 minXZ, Vec2 maxXZ) const {
        const platform::Camera* camera = engine.mainCamera();
        const Vec3 a = camera->worldToScreenPoint(Vec3(minXZ.x, def_.ballY, minXZ.y));
        const Vec3 b = camera->worldToScreenPoint(Vec3(maxXZ.x, def_.ballY, maxXZ.y));
        return Rect::fromMinMax(Vec2(a), Vec2(b));
    }
    Rect cloth() const {
        return onScreen({def_.clothMinX, def_.clothMinZ}, {def_.clothMaxX, def_.clothMaxZ});
    }
    // The whole table: every solid box of the scene, the frame around the rails included.
    Rect table() {
        Vec2 lo(1e9f), hi(-1e9f);
        for (platform::BoxCollider* box : engine.findObjectsOfType<platform::BoxCollider>()) {
            if (box->isTrigger()) continue;
            const Vec3 c = box->transform().position() + box->center();
            const Vec3 half = box->size() * box->transform().localScale() * 0.5f;
            lo = glm::min(lo, Vec2(c.x - half.x, c.z - half.z));
            hi = glm::max(hi, Vec2(c.x + half.x, c.z + half.z));
        }
        return onScreen(lo, hi);
    }

    // Every control inside the screen, none over another, none but the message card over the
    // table (its frame included, as at 1280×720, give or take a rounded pixel), and the whole
    // table in view.
    void expectLaidOut() {
        const Rect screen{0, 0, float(engine.screen().width), float(engine.screen().height)};
        const Rect tableRect = table(), clothRect = cloth();
        EXPECT_TRUE(inside(tableRect, screen)) << "table " << str(tableRect);
        const Rect frameInside{tableRect.x + 2, tableRect.y + 2, tableRect.width - 4,
                               tableRect.height - 4};
        const auto hud = controls();
        EXPECT_GE(hud.size(), 8u) << "the HUD's controls are missing";
        for (std::size_t i = 0; i < hud.size(); ++i) {
            const auto& [name, r] = hud[i];
            EXPECT_TRUE(inside(r, screen)) << name << " " << str(r) << " off the screen";
            // The message card alone may rest over the table, on its far rail, for the players'
            // strip holds the top and the banner the bottom.
            if (name != "TitleCard") {
                EXPECT_EQ(overlap(r, clothRect), 0) << name << " " << str(r) << " over the cloth";
                EXPECT_EQ(overlap(r, frameInside), 0) << name << " " << str(r) << " over the table";
            }
            for (std::size_t j = i + 1; j < hud.size(); ++j)
                EXPECT_LT(overlap(r, hud[j].second), 1.0f)
                    << name << " " << str(r) << " over " << hud[j].first << " "
                    << str(hud[j].second);
        }
    }

    // Asks the window for a new size and runs frames until the window system has answered.
    bool resize(Size size) {
        window->setSize(size.width, size.height);
        for (int i = 0; i < 200; ++i) {
            run(1);
            if (engine.screen().width == size.width && engine.screen().height == size.height) {
                run(2);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ADD_FAILURE() << "the window did not become " << size.width << "x" << size.height;
        return false;
    }

    // The table the open scene is built on.
    TableDef def_;
};

// ---------------------------------------------------------------- every landscape shape

struct ShapeCase {
    int scene;
    Size size;
};

class LandscapeShape : public ScreenShape, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(LandscapeShape, WholeTableAndEveryControlOnScreenApartAndOffTheTable) {
    if (!openMatch(GetParam().scene, GetParam().size)) return;
    expectLaidOut();
}

std::vector<ShapeCase> shapeCases() {
    // From 4:3 through 16:9 and today's phones (19.5:9, 20:9) to 21:9 monitors.
    const Size sizes[] = {{1024, 768},  {1280, 720},  {1920, 1080}, {2340, 1080},
                          {2400, 1080}, {2560, 1080}, {3440, 1440}};
    std::vector<ShapeCase> out;
    for (int scene : {SceneIndex::EightBallRace, SceneIndex::EightBallClassic,
                      SceneIndex::ThreeCushion, SceneIndex::Snooker})
        for (Size s : sizes) out.push_back({scene, s});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Screens, LandscapeShape, ::testing::ValuesIn(shapeCases()),
                         [](const auto& paramInfo) {
                             const ShapeCase& c = paramInfo.param;
                             return "Scene" + std::to_string(c.scene) + "_" +
                                    std::to_string(c.size.width) + "x" +
                                    std::to_string(c.size.height);
                         });

// ---------------------------------------------------------------- round balls in any window

class WindowOfAnyShape : public ScreenShape, public ::testing::WithParamInterface<Size> {
protected:
    // The drawn width and height of a ball alone on the cloth: the box of the pixels around it
    // that are not cloth (its shadow is a darker cloth).
    Vec2 drawnSize(const platform::GameObject& ball, float radius) {
        const Vec3 c = ball.transform().position();
        const Rect around =
            onScreen({c.x - 3 * radius, c.z - 3 * radius}, {c.x + 3 * radius, c.z + 3 * radius});
        int x0 = picture.width, x1 = -1, y0 = picture.height, y1 = -1;
        for (int y = int(around.y); y < int(around.y + around.height); ++y)
            for (int x = int(around.x); x < int(around.x + around.width); ++x) {
                if (clothLike(pixel(x, picture.height - 1 - y))) continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        return x1 < 0 ? Vec2(0) : Vec2(x1 - x0 + 1, y1 - y0 + 1);
    }
};

TEST_P(WindowOfAnyShape, BallsStayRoundAndTheTableFitsInTheWindow) {
    if (!openMatch(SceneIndex::EightBallClassic, GetParam())) return;
    // A solid ball moved out of the rack into open cloth, away from the cue and its aim line.
    platform::GameObject* ball = engine.find("Ball1");
    ASSERT_NE(ball, nullptr);
    const TableDef& d = def_;
    ball->transform().setPosition(Vec3(d.centerX(), d.ballY, d.centerZ() + 1.5f));
    run(3);
    shoot();
    const Vec2 drawn = drawnSize(*ball, d.ballRadius);
    const float diameter = 2 * d.ballRadius * pixelsPerUnit();
    EXPECT_NEAR(drawn.x, drawn.y, 2.0f) << "drawn " << drawn.x << "x" << drawn.y;
    EXPECT_NEAR(drawn.x, diameter, 3.0f);
    const Rect screen{0, 0, float(engine.screen().width), float(engine.screen().height)};
    EXPECT_TRUE(inside(table(), screen)) << "table " << str(table());
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowOfAnyShape,
                         ::testing::Values(Size{720, 1280}, Size{3000, 400}),
                         [](const auto& paramInfo) {
                             return std::to_string(paramInfo.param.width) + "x" +
                                    std::to_string(paramInfo.param.height);
                         });

// ---------------------------------------------------------------- resize while playing

// A desktop window dragged to another shape in the middle of a match: the camera is fitted
// again and the HUD laid out again, the message card included.
TEST_F(ScreenShape, ResizeFitsTheTableAndLaysTheHudOutAgain) {
    if (!openMatch(SceneIndex::EightBallClassic, {1280, 720})) return;
    expectLaidOut();
    for (Size size : {Size{2400, 1080}, Size{720, 1280}, Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        if (!resize(size)) return;
        EXPECT_FLOAT_EQ(engine.mainCamera()->aspect(), float(size.width) / float(size.height));
        hubOf(engine.activeScene()).showTitleCard("Player 2");
        run(1);
        ASSERT_NE(engine.find("TitleCard"), nullptr);
        const Rect card =
            engine.find("TitleCard")->getComponent<platform::RectTransform>()->screenRect();
        EXPECT_LT(card.x, float(size.width)) << "the card rests off the screen";
        expectLaidOut();
    }
}

}  // namespace
