// The start and result screens in a real window, worked by click scripts as a player works
// them: PLAY, a match played to its end, RETRY, NEXT and MAIN MENU; and their pictures and the
// players' strip of each game in both languages at 1280×720, on 20:9 and 21:9 phone shapes and
// on a 4:3 tablet, saved as the suite's artefacts, with no text outside its rectangle on any of
// them and the strip off the table.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MatchScreenFixture.h"
#include "app/InputScript.h"
#include "common/SceneIndex.h"
#include "platform/ui/text/TextLayout.h"
#include "render/OwnXServer.h"
#include "render/RenderFixture.h"

namespace {

using platform::Rect;

struct Size {
    int width, height;
};

// The suite's X screen holds 1280×720; larger windows need the X server of their own.
bool screenFor(Size size, std::string& error, bool& missing) {
    if (size.width <= 1280 && size.height <= 720) return true;
    bool ok = false;
    missing = OwnXServer::forLargeWindows(ok, error).missing();
    return ok;
}

// Where the suite keeps what it made for people to look at.
std::filesystem::path artefacts() {
    std::filesystem::path path = std::filesystem::path(TEST_ARTEFACTS) / "match-screens";
    std::filesystem::create_directories(path);
    return path;
}

// A match scene in a window with the UI drawn as the window runner draws it, its screens shown
// as in the game's own flow, and a script's hands on it.
class WindowedScreens : public WindowedMatch {
protected:
    std::unique_ptr<InputScript> script;
    std::vector<std::string> printed;

    void SetUp() override {
        WindowedMatch::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RunState::of(engine).showStartScreen = true;
        // The screens alone: without a network no house ad comes over them.
        engine.ads().setBehaviour(platform::AdsService::Behaviour::noNetwork());
        drawUi();
        if (HasFatalFailure()) return;
        engine.setInputSource([this](long frame, platform::Input& in) {
            if (script) script->feed(engine, frame, in);
        });
    }
    void TearDown() override { engine.time().timeScale = 1; }

    void openMatch(int scene, const MatchRequest& request = {}) {
        request.store(engine);
        ASSERT_TRUE(engine.openScene(scene));
        run(10);
    }
    // Plays a script of steps after the previous one ("+2 click PLAY") to its end.
    void act(std::string_view text) {
        auto parsed = InputScript::parse(text);
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<InputScript>>(parsed))
            << std::get<std::string>(parsed);
        script = std::move(std::get<std::unique_ptr<InputScript>>(parsed));
        script->setPrinter([this](const std::string& line) { printed.push_back(line); });
        for (int i = 0; i < 600 && !script->finished() && script->failure().empty(); ++i) run(1);
        ASSERT_EQ(script->failure(), "");
        ASSERT_TRUE(script->finished());
        run(3);
    }
    std::string lastPrinted() const { return printed.empty() ? "" : printed.back(); }
    void decide(int winnerSeat) {
        MatchContext::of(engine.activeScene()).winner = winnerSeat;
        hubOf(engine.activeScene()).gameover("Player: Wins!");
        run(3);
    }
};

TEST_F(WindowedScreens, ClickScriptsLeadFromPlayThroughAPlayedOutMatchToRetry) {
    const std::string kStartLine =
        "screen: PUNTOS P1: | 0 | 0 | JUGADOR 1 | JUGADOR 2 | 0 | PUNTOS P2: | 0 | JUEGO NORMAL | "
        "CARRERA A OCHO BOLAS | CONTRA UN AMIGO | JUGAR";
    RunState::of(engine).isUk = false;
    openMatch(SceneIndex::EightBallRace);
    act("+1 print\n+2 click JUGAR\n+5 print\n");
    ASSERT_EQ(printed.size(), 2u);
    // The start card names the game and the opponent; the strip names the players.
    EXPECT_EQ(printed[0], kStartLine);
    EXPECT_EQ(printed[1],
              "screen: PUNTOS P1: | 0 | 0 | JUGADOR 1 | JUGADOR 2 | 0 | PUNTOS P2: | 0");
    EXPECT_EQ(engine.time().timeScale, 1.0f);

    // The race's own end: player 1, a ball from the eighth, pots it.
    BasePlayer* first = nullptr;
    for (BasePlayer* p : engine.findObjectsOfType<BasePlayer>())
        if (p->playerIndex == 0) first = p;
    ASSERT_NE(first, nullptr);
    first->bolasMetidas = 7;
    WhiteBall& white = *engine.findObjectOfType<WhiteBall>();
    PoolBall* one = nullptr;
    for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
        if (b->gameObject().name() == "Ball1") one = b;
    ASSERT_NE(one, nullptr);
    for (auto [ball, z] : {std::pair<PoolBall*, float>{one, 2.3f}, {&white, 1.0f}}) {
        ball->transform().setPosition(platform::Vec3(-7.6f, -2.3f, z));
        ball->m_rigidbody->setVelocity(platform::Vec3(0));
    }
    white.fireBall(platform::Vec3(0, 0, 3));
    for (int i = 0; i < 600 && MatchContext::of(engine.activeScene()).winner != 0; ++i) run(1);
    ASSERT_EQ(MatchContext::of(engine.activeScene()).winner, 0);
    run(30);
    act("+1 print\n");
    // The result card says why and gives the figures.
    EXPECT_EQ(
        lastPrinted(),
        "screen: PUNTOS P1: | 1 | 1 | JUGADOR 1 | JUGADOR 2 | 0 | PUNTOS P2: | 0 | Ganador es "
        "Player 1 | Alcanzada la puntuación para ganar | JUGADOR 1 | JUGADOR 2 | TIROS | 1 | 0 "
        "| BOLAS METIDAS | 1 | 0 | FALTAS | 0 | 0 | MEJOR SERIE | 1 | 0 | REPETIR | MENU "
        "PRINCIPAL");

    const int stage = SettingsKeys::RankChamp.read(engine);
    act("+1 click REPETIR\n+5 print\n");
    EXPECT_EQ(lastPrinted(), kStartLine);
    EXPECT_EQ(SettingsKeys::RankChamp.read(engine), stage);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
}

TEST_F(WindowedScreens, ClickScriptsLeadThroughTheChampionshipAndBackToTheMenu) {
    RunState::of(engine).isUk = true;
    engine.sceneTable().add(SceneIndex::Menu, "Menu", [](platform::Scene&) {});
    openMatch(SceneIndex::Snooker, {.humans = 1, .computers = 1, .mode = 1, .stage = 8});
    act("+1 click PLAY\n");
    decide(0);
    act("+1 print\n+1 click NEXT\n+5 print\n");
    EXPECT_EQ(
        printed[0],
        "screen: POINTS P1: | 0 | 0 | PLAYER 1 | ON: RED · BREAK 0 | COMPUTER | 0 | POINTS P2: | 0 "
        "| CHAMPIONSHIP: 8/8 | Winner is Player 1 | PLAYER 1 | COMPUTER | SHOTS | 0 | 0 | BALLS "
        "POTTED | 0 | 0 | FOULS | 0 | 0 | HIGHEST BREAK | 0 | 0 | NEXT | MAIN MENU");
    EXPECT_EQ(
        printed[1],
        "screen: POINTS P1: | 0 | 0 | PLAYER 1 | ON: RED · BREAK 0 | COMPUTER | 0 | POINTS P2: "
        "| 0 | CHAMPIONSHIP: 4/8 | SNOOKER | AGAINST THE COMPUTER, NORMAL | PLAY");
    EXPECT_EQ(SettingsKeys::AIlevel.read(engine), 1);
    act("+1 click PLAY\n");
    decide(1);
    act("+1 click MAIN MENU\n");
    EXPECT_EQ(engine.activeScene().index(), SceneIndex::Menu);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

// One picture of the screens: how the match is set and ended, and the file it is saved as.
struct Picture {
    const char* name;
    MatchRequest request;
    // The start screen; the match in play, with the players' strip over it; else the winning
    // seat.
    enum { Start = -2, Playing = -1 };
    int winner;
    int scene = SceneIndex::EightBallClassic;
};

const Picture kPictures[] = {
    {"start", {}, Picture::Start},
    {"start-championship", {.humans = 1, .computers = 1, .mode = 1, .stage = 8}, Picture::Start},
    {"result-player1", {}, 0},
    {"result-computer", {.humans = 1, .computers = 1}, 1},
    {"result-stage", {.humans = 1, .computers = 1, .mode = 1, .stage = 4}, 0},
    {"result-champion", {.humans = 1, .computers = 1, .mode = 1, .stage = 2}, 0},
    {"strip-stripes", {.humans = 1, .computers = 1}, Picture::Playing},
    {"strip-race", {}, Picture::Playing, SceneIndex::EightBallRace},
    {"strip-nine-ball", {}, Picture::Playing, SceneIndex::NineBall},
    {"strip-snooker", {.humans = 1, .computers = 1}, Picture::Playing, SceneIndex::Snooker},
    {"strip-three-cushion", {}, Picture::Playing, SceneIndex::ThreeCushion},
    {"result-snooker", {.humans = 1, .computers = 1}, 1, SceneIndex::Snooker},
    {"result-practice", {.humans = 1}, 0},
};

struct Shape {
    Size size;
    bool english;
};

class ScreenPictures : public WindowedScreens, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        std::string error;
        bool missing = false;
        if (!screenFor(GetParam().size, error, missing)) {
            if (missing) GTEST_SKIP() << error;
            FAIL() << "no X screen for large windows: " << error;
        }
        options.width = GetParam().size.width;
        options.height = GetParam().size.height;
        WindowedScreens::SetUp();
    }

    static bool onTheCard(const platform::Label& label) {
        for (const platform::Transform* t = &label.transform(); t; t = t->parent())
            if (t->gameObject().name() == "ScreenCard") return true;
        return false;
    }

    // Every text drawn lies inside its rectangle, on one line unless it breaks between words,
    // and every rectangle of the screen's card inside the card, the card inside the screen.
    void expectNothingOverflows(const std::string& shot) {
        const Rect screen{0, 0, float(engine.screen().width), float(engine.screen().height)};
        const Rect card =
            engine.find("ScreenCard")
                ? engine.find("ScreenCard")->getComponent<platform::RectTransform>()->screenRect()
                : Rect{};
        EXPECT_TRUE(inside(card, screen)) << shot << ": card " << str(card);
        int texts = 0;
        const platform::UiRenderData drawn = platform::UiRenderData::collect(engine);
        for (const platform::UiDrawItem& item : drawn.items()) {
            const auto* label = dynamic_cast<const platform::Label*>(item.source);
            if (!label || item.text.empty()) continue;
            // The message card waits off to the right after its slide.
            if (item.rect.x >= screen.width) continue;
            ++texts;
            const std::u32string text = label->codepoints();
            const platform::Font& font =
                item.bold ? platform::Font::bold() : platform::Font::regular();
            const platform::TextLayout layout(font, text, item.fontSize, item.rect, item.alignment);
            const std::string what = shot + ": \"" + item.text + "\" in " + str(item.rect);
            EXPECT_TRUE(inside(layout.inkBounds(), item.rect))
                << what << " draws over " << str(layout.inkBounds());
            EXPECT_TRUE(inside(item.rect, screen)) << what << " off the screen";
            if (onTheCard(*label)) {
                EXPECT_TRUE(inside(item.rect, card)) << what << " outside the card";
            }
            std::size_t from = 0;
            while (from < text.size()) {
                std::size_t to = text.find(U' ', from);
                if (to == std::u32string::npos) to = text.size();
                const std::u32string word = text.substr(from, to - from);
                EXPECT_LE(platform::TextLayout::measure(
                              font, word, float(platform::TextLayout::pixelSizeFor(item.fontSize))),
                          item.rect.width)
                    << what << ": a word wider than its rectangle";
                from = to + 1;
            }
        }
        EXPECT_GE(texts, 2) << shot;
    }

    // The strip and all it draws keep off the table, which stays centred and never takes more
    // of the screen than the reference screen's cloth and frame, fitted to the canvas.
    void expectTheStripOffTheCloth(const std::string& shot) {
        const platform::Canvas* canvas = engine.findObjectOfType<platform::Canvas>();
        ASSERT_NE(canvas, nullptr);
        const float k = canvas->scaleFactor();
        const platform::Vec2 centre(float(engine.screen().width) / 2,
                                    float(engine.screen().height) / 2);
        const Rect table{centre.x - 504 * k, centre.y - 295 * k, 1008 * k, 590 * k};
        int drawn = 0;
        const platform::UiRenderData drawnNow = platform::UiRenderData::collect(engine);
        for (const platform::UiDrawItem& item : drawnNow.items()) {
            bool onStrip = false;
            for (const platform::Transform* t = &item.source->transform(); t; t = t->parent())
                onStrip = onStrip || t->gameObject().name() == "PlayersStrip";
            if (!onStrip) continue;
            ++drawn;
            const platform::Vec2 lo = glm::max(item.rect.min(), table.min()),
                                 hi = glm::min(item.rect.max(), table.max());
            EXPECT_TRUE(hi.x <= lo.x || hi.y <= lo.y)
                << shot << ": the strip's " << item.source->gameObject().name() << " "
                << str(item.rect) << " over the table " << str(table);
        }
        EXPECT_GE(drawn, 4) << shot << ": the strip is not drawn";
    }
};

TEST_P(ScreenPictures, EveryScreenIsSavedAndNoTextLeavesItsRectangle) {
    const Shape& c = GetParam();
    RunState::of(engine).isUk = c.english;
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.name);
        openMatch(p.scene, p.request);
        if (p.winner != Picture::Start) act(c.english ? "+1 click PLAY\n" : "+1 click JUGAR\n");
        if (p.winner >= 0) decide(p.winner);
        shoot();
        const std::string name = std::string(p.name) + "-" + (c.english ? "en" : "es") + "-" +
                                 std::to_string(c.size.width) + "x" + std::to_string(c.size.height);
        std::string why;
        EXPECT_TRUE(
            platform::Screenshot::writePng((artefacts() / (name + ".png")).string(), picture, &why))
            << why;
        expectNothingOverflows(name);
        expectTheStripOffTheCloth(name);
    }
    EXPECT_EQ(renderer->glErrorCount(), 0) << renderer->lastGlError();
}

INSTANTIATE_TEST_SUITE_P(BothLanguagesFourShapes, ScreenPictures,
                         ::testing::Values(Shape{{1280, 720}, true}, Shape{{1280, 720}, false},
                                           Shape{{2400, 1080}, true}, Shape{{2400, 1080}, false},
                                           Shape{{2560, 1080}, true}, Shape{{2560, 1080}, false},
                                           Shape{{1024, 768}, true}, Shape{{1024, 768}, false}),
                         [](const auto& paramInfo) {
                             return std::to_string(paramInfo.param.size.width) + "x" +
                                    std::to_string(paramInfo.param.size.height) +
                                    (paramInfo.param.english ? "English" : "Spanish");
                         });

}  // namespace
