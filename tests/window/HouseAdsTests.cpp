/*
 * Plays a match in a real window with the house ads on and checks where they land, first by
 * rectangles and then by pixels. A test calls open, which finds an X screen, sets up the window at
 * the wanted size, installs the HUD overlay and opens the scene; if it returns false the test must
 * return at once. The other helpers then read rectangles from the live engine, so they depend on
 * frames having been run. Screen rectangles count y from the bottom and picture rows from the top,
 * so pixel lookups flip y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/HouseAds.h"
#include "ads/ManagerAds.h"
#include "common/MatchContext.h"
#include "common/SceneIndex.h"
#include "look/HudArt.h"
#include "platform/render/gl/UiRenderer.h"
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

std::string str(const Rect& r) {
    return "[" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + "]";
}

// One separated axis is enough, and shared edges count as apart: a box at x 0 with width 100 does
// not touch one starting at x 100.
bool apart(const Rect& a, const Rect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
           b.y + b.height <= a.y;
}

// A match in a real window of a given size with its HUD and the house ads drawn as the window
// runner draws them, on an X screen big enough for the widest shapes.
class HouseAdsOnScreen : public WindowedMatch {
protected:
    // Left empty because the size is known only in the test body; open calls the base SetUp once
    // the options are filled in.
    void SetUp() override {}

    bool open(int scene, Size size) {
        bool started = false;
        std::string why;
        const OwnXServer& server = OwnXServer::forLargeWindows(started, why);
        if (!started) {
            // GTEST_SKIP returns without a value, which a bool function cannot do, hence the
            // lambda. It leaves only the lambda, so open still has to return false itself.
            if (server.missing())
                [&] { GTEST_SKIP() << why; }();
            else
                ADD_FAILURE() << "no X screen for large windows: " << why;
            return false;
        }
        options.width = size.width;
        options.height = size.height;
        WindowedMatch::SetUp();
        // A skip or fatal failure inside SetUp ends only SetUp, so it has to be asked for here.
        if (IsSkipped() || HasFatalFailure()) return false;
        ui = std::make_unique<platform::UiRenderer>(HudArt::atlas(), &engine.log());
        // Data and screen size are fetched anew at each draw, so the overlay follows the current
        // state of the engine.
        renderer->setOverlay([this] {
            ui->draw(platform::UiRenderData::collect(engine), engine.screen().width,
                     engine.screen().height);
        });
        // Has to match the scene, since tableOnScreen takes its height from it; a scene other than
        // Snooker gets the eight-ball table.
        table = scene == SceneIndex::Snooker ? TableDef::snooker() : TableDef::eightBall();
        EXPECT_TRUE(engine.openScene(scene));
        run(2);
        return !HasFailure();
    }
    // Runs until the house banner is on screen; its rectangle then.
    std::optional<Rect> bannerOnScreen() {
        // Gives up after 120 frames. The loop does not say which way it ended, so the banner is
        // checked again below and an empty result means it is not up.
        for (int i = 0; i < 120 && !engine.ads().visibleBanner(); ++i) run(1);
        run(1);
        ManagerAds* ads = ManagerAds::instance(engine);
        if (!ads || !ads->getComponent<HouseAds>()->banner()->activeInHierarchy()) return {};
        return ads->getComponent<HouseAds>()
            ->banner()
            ->getComponent<platform::RectTransform>()
            ->screenRect();
    }
    // The match's controls: the active elements right under its root canvases.
    std::vector<std::pair<std::string, Rect>> controls() {
        std::vector<std::pair<std::string, Rect>> out;
        for (platform::Canvas* canvas : platform::Canvas::roots(engine)) {
            // Canvases that belong to another scene are not controls of the match.
            if (&canvas->gameObject().scene() != &engine.activeScene()) continue;
            for (platform::Transform* child : canvas->transform().children())
                if (auto* rect = child->gameObject().getComponent<platform::RectTransform>();
                    rect && child->gameObject().activeInHierarchy())
                    out.emplace_back(child->gameObject().name(), rect->screenRect());
        }
        return out;
    }
    // The table's frame on the screen: the solid boxes of the scene seen from the camera.
    Rect tableOnScreen() {
        // The limits start inside out, so the first solid box replaces all four.
        float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
        for (platform::BoxCollider* box : engine.findObjectsOfType<platform::BoxCollider>()) {
            if (box->isTrigger()) continue;
            const Vec3 c = box->transform().position() + box->center();
            // Half the scaled size: a box of size 2 at scale 3 reaches 3 to either side of its
            // centre. Boxes are taken as lying along the axes.
            const Vec3 half = box->size() * box->transform().localScale() * 0.5f;
            x0 = std::min(x0, c.x - half.x);
            x1 = std::max(x1, c.x + half.x);
            z0 = std::min(z0, c.z - half.z);
            z1 = std::max(z1, c.z + half.z);
        }
        const platform::Camera* camera = engine.mainCamera();
        return Rect::fromMinMax(Vec2(camera->worldToScreenPoint(Vec3(x0, table.ballY, z0))),
                                Vec2(camera->worldToScreenPoint(Vec3(x1, table.ballY, z1))));
    }

    std::unique_ptr<platform::UiRenderer> ui;
    TableDef table;
};

// The label becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct ShapeCase {
    int scene;
    Size size;
    std::string label;
};

class BannerAtEveryShape : public HouseAdsOnScreen,
                           public ::testing::WithParamInterface<ShapeCase> {};

// The banner strip lies on the screen, apart from the table's frame and from every control of
// the match and of its result screen, at every landscape shape from 4:3 to 21:9.
TEST_P(BannerAtEveryShape, StaysClearOfTheTableAndEveryControl) {
    if (!open(GetParam().scene, GetParam().size)) return;
    const std::optional<Rect> banner = bannerOnScreen();
    ASSERT_TRUE(banner) << "the banner never came on screen";
    const Rect screen{0, 0, float(engine.screen().width), float(engine.screen().height)};
    EXPECT_GE(banner->x, 0);
    EXPECT_GE(banner->y, 0);
    EXPECT_LE(banner->x + banner->width, screen.width);
    EXPECT_LE(banner->y + banner->height, screen.height);
    const Rect frame = tableOnScreen();
    EXPECT_TRUE(apart(*banner, frame))
        << "banner " << str(*banner) << " over the table " << str(frame);
    const auto hud = controls();
    // With no controls found the loop below would pass without checking anything.
    EXPECT_GE(hud.size(), 8u);
    for (const auto& [name, r] : hud)
        EXPECT_TRUE(apart(*banner, r))
            << "banner " << str(*banner) << " over " << name << " " << str(r);
    // The banner stays up on the result screen: clear of its buttons too.
    MatchContext::of(engine.activeScene()).winner = 0;
    hubOf(engine.activeScene()).gameover("Player 1: Wins!");
    run(3);
    int buttons = 0;
    for (platform::Button* b : engine.findObjectsOfType<platform::Button>()) {
        if (&b->gameObject().scene() != &engine.activeScene()) continue;
        ++buttons;
        // Compared with the rectangle measured during play, before the result screen came up.
        EXPECT_TRUE(apart(*banner, b->screenRect()))
            << "banner over the button " << b->gameObject().name() << " " << str(b->screenRect());
    }
    // Guards the loop above in the same way: a missing result screen would offer no buttons to
    // fail on.
    EXPECT_GE(buttons, 2) << "no result screen";
}

std::vector<ShapeCase> shapes() {
    // Width over height runs from 1.33 (1024x768) to 2.39 (3440x1440). Eight sizes for two scenes
    // make 16 cases, with labels such as Pool_1024x768.
    const Size sizes[] = {{1024, 768},  {1280, 800},  {1280, 720},  {1920, 1080},
                          {2340, 1080}, {2400, 1080}, {2560, 1080}, {3440, 1440}};
    std::vector<ShapeCase> out;
    for (const auto& [scene, name] : {std::pair{SceneIndex::EightBallClassic, "Pool"},
                                      std::pair{SceneIndex::Snooker, "Snooker"}})
        for (Size s : sizes)
            out.push_back({scene, s,
                           std::string(name) + "_" + std::to_string(s.width) + "x" +
                               std::to_string(s.height)});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerAtEveryShape, ::testing::ValuesIn(shapes()),
                         [](const auto& paramInfo) { return paramInfo.param.label; });

// What the player sees: the banner painted where its strip is, then the interstitial over the
// whole table, its close button drawn once its delay has passed.
TEST_F(HouseAdsOnScreen, BannerAndInterstitialArePainted) {
    if (!open(SceneIndex::EightBallClassic, {1280, 720})) return;
    shoot();
    // A copy, because the next shoot replaces picture. It has to be taken before bannerOnScreen
    // runs the frames that bring the banner up.
    const platform::TextureImage before = picture;
    const std::optional<Rect> banner = bannerOnScreen();
    ASSERT_TRUE(banner);
    shoot();
    int changed = 0, total = 0;
    for (int y = int(banner->y); y < int(banner->y + banner->height); ++y)
        for (int x = int(banner->x); x < int(banner->x + banner->width); ++x, ++total) {
            // In a picture 720 rows high, y 0 is row 719.
            const int row = picture.height - 1 - y;
            // Adds one for a pixel whose red and green differences together exceed 30: 20 and 15
            // count, 15 and 15 do not.
            changed += std::abs(before.at(x, row, 0) - picture.at(x, row, 0)) +
                           std::abs(before.at(x, row, 1) - picture.at(x, row, 1)) >
                       30;
        }
    EXPECT_GT(changed, total / 2) << "the banner's strip is not painted";

    ManagerAds* ads = ManagerAds::instance(engine);
    ASSERT_TRUE(ads && ads->ShowInterstitial());
    HouseAds& view = *ads->getComponent<HouseAds>();
    shoot();
    const Vec3 centre(table.centerX(), table.ballY, table.centerZ());
    EXPECT_FALSE(clothLike(at(centre))) << "the table shows through the interstitial";
    // Turns the delay into frames at 60 to the second, with two to spare: a delay of 5 would run
    // 302.
    run(int(view.closeDelay * 60) + 2);
    shoot();
    const Rect close = view.closeButton()->getComponent<platform::RectTransform>()->screenRect();
    const Rgb middle = pixel(int(close.center().x), picture.height - 1 - int(close.center().y));
    // The weakest channel must exceed 200, so only a near-white pixel passes; 255, 255, 100 would
    // not.
    EXPECT_GT(std::min({middle.r, middle.g, middle.b}), 200)
        << "the close button's cross " << middle;
    EXPECT_EQ(renderer->glErrorCount(), 0) << renderer->lastGlError();
}

}  // namespace
