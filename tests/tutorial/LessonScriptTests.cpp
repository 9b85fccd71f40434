/*
 * Plays the tutorial's lessons in a headless engine and stops at chosen seconds to compare the
 * finger, the cue, the cue ball, the power slider and the captions with what the script should
 * have done by then. `start` clicks a lesson's button and zeroes a count of seconds, and `until`
 * runs the frames still missing up to a moment, so moments within a lesson have to be asked for in
 * rising order. `Captions` repeats this once per language, opening the scene in the language under
 * test. The last tests fire by key and by button.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TutorialFixture.h"
#include "cue/CapaFantasma.h"
#include "scenes/SoundBank.h"
#include "scenes/TableDef.h"

namespace {

using platform::Vec3;

// A lesson started from its button, watched at given seconds into its script.
class LessonScript : public HeadlessTutorial {
protected:
    // The menu has to be up, as the click lands on the button's place on the screen. The click
    // takes two frames, press and release, and the seconds count from after the second.
    void start(const LessonCase& lesson) {
        click(lesson.button);
        elapsed_ = 0;
    }
    // Runs on to `seconds` into the lesson.
    void until(float seconds) {
        // The difference is rounded to whole frames: from 2.2 to 2.7 is 0.5 s, or 30 frames. An
        // earlier moment than the last gives a negative count, which runs nothing but still sets
        // `elapsed_` back, so later stops would come late.
        runFor(seconds - elapsed_);
        elapsed_ = seconds;
    }
    // Brings a yaw between -360 and 0 into the range from 0 up to 360: -90 becomes 270, and 360
    // becomes 0.
    float yawNow() const { return std::fmod(yaw() + 360, 360.0f); }
    const platform::Slider& slider() const {
        return *find("PowerSlider")->getComponent<platform::Slider>();
    }
    platform::Label& label(std::string_view object) const {
        return *find(object)->getComponent<platform::Label>();
    }

private:
    // Seconds into the lesson as last asked for, not as measured on the engine's clock.
    float elapsed_ = 0;
};

// ---------------------------------------------------------------- the menu

TEST_F(LessonScript, TheMenuHoldsTheGameStillWithTheControlsHidden) {
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_FALSE(runState().isPause);
    for (const char* hidden : {"Finger", "SkipButton", "AimButton"})
        EXPECT_FALSE(find(hidden)->activeSelf()) << hidden;
    EXPECT_FALSE(find("PowerSlider")->activeSelf());
    // The fire button is held back through its component here, not by hiding its object as with
    // the others.
    EXPECT_FALSE(find("FireButton")->getComponent<platform::Button>()->enabled());
    EXPECT_FALSE(find("PowerMessage")->activeSelf());
    EXPECT_TRUE(find("MenuButton")->activeInHierarchy()) << "the way out is always there";
    EXPECT_FALSE(runState().sacarBolaBlanca) << "the aim button turns freely";
    // The first aim is drawn behind the menu.
    EXPECT_TRUE(cue()->lineRenderer->isVisible());
    click(kBallLesson.button);
    EXPECT_TRUE(find("PowerSlider")->activeSelf());
    EXPECT_TRUE(find("FireButton")->getComponent<platform::Button>()->enabled());
}

// ---------------------------------------------------------------- cue control

TEST_F(LessonScript, CueControlTurnsTheCueFullCircleByTheAimButtonThenByADrag) {
    start(kCueLesson);
    // The resting aim, from which the quarter turns below are counted.
    ASSERT_NEAR(yawNow(), 90, 0.01f);
    until(2.2f);
    EXPECT_EQ(Vec3(fingerTip()), TutorialControl::anchorPosition(*player()->puntoButton));
    // A press on the aim button, then its release turns the cue a quarter.
    const float afterPress[] = {180, 270, 0, 90};
    // The presses are 0.8 s apart: seen down at 2.6, 3.4, 4.2 and 5.0 s and up again 0.4 s after
    // each.
    for (int i = 0; i < 4; ++i) {
        until(2.6f + 0.8f * float(i));
        EXPECT_EQ(finger()->index, 1) << "pressed " << i;
        until(3.0f + 0.8f * float(i));
        EXPECT_EQ(finger()->index, 0) << "released " << i;
        // The remainder measures the short way round the circle. A yaw of 359.995 against an
        // expected 0 gives -0.005 and passes, where a plain difference would be almost 360.
        EXPECT_NEAR(std::remainder(yawNow() - afterPress[i], 360.0f), 0, 0.01f)
            << "after press " << i << ": " << yawNow();
    }
    // The finger goes to the table and drags: to the left, turning the cue positively.
    until(9);
    EXPECT_EQ(finger()->index, 1);
    EXPECT_TRUE(player()->activarCueIzk);
    float before = yawNow();
    until(10);
    // One second of dragging. The difference is taken without unwrapping, so it holds as long as
    // the turn does not pass from 360 to 0 within that second.
    EXPECT_NEAR(yawNow() - before, 0.8f * player()->rotationSpeed, 0.1f);
    until(11);
    EXPECT_FALSE(player()->activarCueIzk) << "the drag upwards ends the turn";
    before = yawNow();
    until(11.5f);
    // Half a second without any turn shows that the flag's fall really stopped the cue.
    EXPECT_NEAR(yawNow(), before, 1e-3f);
    // Then to the right, turning it back.
    until(14.5f);
    EXPECT_TRUE(player()->activarCueDer);
    before = yawNow();
    until(15.5f);
    EXPECT_NEAR(yawNow() - before, -0.8f * player()->rotationSpeed, 0.1f);
    until(17.5f);
    EXPECT_FALSE(player()->activarCueDer);
    // The finger is still pressed after the turn has ended, so the end of the turn does not come
    // from a release.
    EXPECT_EQ(finger()->index, 1) << "down to the end of the drag";
}

// ---------------------------------------------------------------- moving the cue ball

TEST_F(LessonScript, MovingTheCueBallDragsItUpThenDownWithItsAimLine) {
    const TutorialControl& p = *player();
    // The two targets are scene objects, read before the lesson starts so that the ball is
    // compared with places fixed beforehand.
    const Vec3 up = p.pointWhitePosArriba->transform().position();
    const Vec3 down = p.pointWhitePosAbajo->transform().position();
    start(kBallLesson);
    until(1.4f);
    EXPECT_LT(
        platform::length(fingerTip() - TutorialControl::anchorPosition(*p.pointDedoCentroBall)),
        0.01f)
        << "on the cue ball";
    until(3.5f);
    Vec3 ball = cueBall()->transform().position();
    // Across the table only: the height is left out, as the targets say where on the cloth the
    // ball goes.
    EXPECT_NEAR(ball.x, up.x, 1e-3f);
    EXPECT_NEAR(ball.z, up.z, 1e-3f);
    EXPECT_EQ(finger()->index, 1);
    // The finger lives in screen pixels and the ball in the world, so the ball is projected
    // through the camera before the two are compared, to within half a pixel.
    const Vec3 screenBall = engine.mainCamera()->worldToScreenPoint(ball);
    EXPECT_LT(glm::length(platform::Vec2(fingerTip()) - platform::Vec2(screenBall)), 0.5f);
    const Vec3 lineStart = cue()->lineRenderer->getPosition(0);
    EXPECT_LT(platform::length(lineStart - ball), 1e-3f) << "the aim line went with the ball";
    until(6.5f);
    ball = cueBall()->transform().position();
    EXPECT_NEAR(ball.x, down.x, 1e-3f);
    EXPECT_NEAR(ball.z, down.z, 1e-3f);
    EXPECT_LT(platform::length(cue()->lineRenderer->getPosition(0) - ball), 1e-3f);
}

// ---------------------------------------------------------------- power

TEST_F(LessonScript, PowerSetsTheSliderShowsTheLineAndShootsForReal) {
    start(kPowerLesson);
    // Held by reference through the lesson, which is good as long as the scene is not loaded
    // again; the script ends with such a reload.
    const CapaFantasma& preview = *engine.findObjectOfType<CapaFantasma>();
    until(2.2f);
    EXPECT_EQ(finger()->index, 1);
    EXPECT_EQ(Vec3(fingerTip()), TutorialControl::anchorPosition(*player()->pointPowerArriba));
    until(2.7f);
    EXPECT_EQ(slider().value(), CanvasTutorial::kFullPower);
    until(3.4f);
    // The line: from the target ball, three times as far as the preview's one-unit line.
    const platform::LineRenderer* line =
        engine.findObjectOfType<CanvasTutorial>()->lineRenderer.get();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    // Compared exactly: the start has to be the preview's own point of impact, not one worked out
    // again.
    EXPECT_EQ(line->getPosition(0), preview.posRealChoque);
    const Vec3 along = line->getPosition(1) - line->getPosition(0);
    EXPECT_NEAR(platform::length(along), 3 * platform::length(preview.fin - preview.posRealChoque),
                1e-4f);
    EXPECT_NEAR(line->getPosition(1).y, -2.3f, 1e-6f);
    EXPECT_EQ(label("Caption").text.empty(), false);
    EXPECT_TRUE(find("PowerMessage")->activeSelf());
    until(7);
    // The slider's least power: 0 is below its range.
    EXPECT_EQ(slider().value(), cue()->minPowerScalar);
    until(9.8f);
    EXPECT_EQ(slider().value(), CanvasTutorial::kLessonPower);
    EXPECT_EQ(Vec3(fingerTip()), TutorialControl::anchorPosition(*player()->pointPowerCentro));
    EXPECT_EQ(cue()->m_powerScalar, CanvasTutorial::kLessonPower) << "the bar is the cue's power";

    // The shot: the first frame in which the cue ball moves holds the impulse untouched by any
    // physics step.
    WhiteBall& white = *cueBall();
    // Checked before each frame, so the wait stops as soon as the speed passes 0.1. Stopping later
    // would let friction or a collision change the speed measured below.
    ASSERT_TRUE(
        runUntil([&] { return platform::length(white.m_rigidbody->velocity()) > 0.1f; }, 3));
    // The ball was at rest, so its speed times its mass is the whole impulse it was given.
    const float impulse =
        platform::length(white.m_rigidbody->velocity()) * white.m_rigidbody->mass();
    EXPECT_NEAR(impulse, CanvasTutorial::kLessonPower * cue()->power, 1e-3f);
    // Ties the cue's power to the table's figure. That is about 8.18, and a quarter of it is the
    // 2.045 checked next.
    EXPECT_NEAR(cue()->power, TableDef{}.fullPowerImpulse(), 1e-5f);
    EXPECT_NEAR(impulse, 2.045f, 0.001f) << "a quarter of the table's full-power impulse";
    EXPECT_FALSE(cue()->poolCueGO->activeSelf());
    EXPECT_FALSE(cue()->lineRenderer->isVisible());
    // A ball without speed gives a zero vector here, not a division by zero, and then fails the
    // check on x.
    const Vec3 along0 = platform::normalizeOrZero(white.m_rigidbody->velocity());
    EXPECT_NEAR(along0.x, 1, 1e-4f) << "along the resting aim";

    // Real balls on the real table: the 1 drops in the corner the line shows.
    platform::GameObject* one = find("Ball1");
    ASSERT_NE(one, nullptr);
    // `find` passes over objects waiting for destruction, so null means that the ball has been
    // taken off the table.
    ASSERT_TRUE(runUntil([&] { return find("Ball1") == nullptr; }, 4.5f)) << "the 1 stayed up";
}

// Calls the shot directly, with no lesson running and no frame between the shot and the reading,
// so physics cannot alter the speed.
TEST(TutorialShot, GivesTheCueBallTheAimTimesTheValueTimesThePower) {
    struct Case {
        float power, value, impulse;
    };
    // The construction default of 10 gives 2.5 at a quarter; the table's calibration is a
    // quarter of its full-power impulse.
    for (Case c : {Case{10, 0.25f, 2.5f}, Case{TableDef{}.fullPowerImpulse(), 0.25f, 2.0448f},
                   Case{10, 1, 10}}) {
        SCOPED_TRACE(c.power);
        // A new engine for each case keeps the ball at rest before its shot. It is declared before
        // the fixture, which holds a reference to it and so must go first.
        platform::Engine engine;
        TutorialFixture tutorial(engine);
        ASSERT_TRUE(tutorial.open());
        engine.time().timeScale = 1;
        tutorial.cue()->power = c.power;
        tutorial.player()->DispararTuto(c.value);
        const platform::Rigidbody& body = *tutorial.cueBall()->m_rigidbody;
        EXPECT_NEAR(platform::length(body.velocity()) * body.mass(), c.impulse, 1e-3f);
        // The impulse goes to the ball without passing through the cue's own firing, which would
        // leave the cue in ROLL, as the key and button tests below expect.
        EXPECT_EQ(tutorial.cue()->m_state, PoolCue::State::ROTATE) << "no shot state";
    }
}

// ---------------------------------------------------------------- both languages

struct LanguageCase {
    // Handed to `open`, which sets the language before it loads the scene.
    bool english;
    // The expected texts are written out here instead of read from `CanvasTutorial`, so a change
    // of wording there shows up as a failure. They are compared letter for letter, spaces
    // included.
    const char* cue;
    const char* ball;
    const char* power;
    const char* skip;
    const char* fullPower;
    const char* lessPower;
};

class Captions : public LessonScript, public ::testing::WithParamInterface<LanguageCase> {
protected:
    // Replaces the base's SetUp, which would open the scene in English whatever the case.
    void SetUp() override { ASSERT_TRUE(open(GetParam().english)); }
    // Also used on objects that are still hidden, such as the skip button while the menu is up.
    std::string captionOf(std::string_view button) const {
        return find(button)->getComponentInChildren<platform::Label>(true)->text;
    }
};

TEST_P(Captions, AreInTheLanguageOfTheGame) {
    const LanguageCase& c = GetParam();
    EXPECT_EQ(captionOf("CueLesson"), c.cue);
    EXPECT_EQ(captionOf("WhiteBallLesson"), c.ball);
    EXPECT_EQ(captionOf("PowerLesson"), c.power);
    EXPECT_EQ(captionOf("SkipButton"), c.skip);
    start(kPowerLesson);
    const RuleText& keys = CanvasTutorial::kPowerKeys;
    EXPECT_EQ(captionOf("PowerMessage"), c.english ? keys.english : keys.spanish)
        << "the keys beside the finger until the power's own lines";
    until(3.5f);
    EXPECT_EQ(captionOf("PowerMessage"), c.fullPower);
    until(6.6f);
    EXPECT_EQ(captionOf("PowerMessage"), c.lessPower);
}

// Lessons 1 and 2 say what the finger shows at each of their steps, in the game's language.
TEST_P(Captions, EachStepOfTheFirstTwoLessonsIsSaid) {
    const bool english = GetParam().english;
    struct Step {
        // Seconds into the lesson, rising within a case because `until` cannot go back.
        float at;
        const RuleText* says;
    };
    struct Case {
        LessonCase lesson;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {kCueLesson,
         {{1, &CanvasTutorial::kAimButtonStep},
          {7, &CanvasTutorial::kDragStep},
          {15, &CanvasTutorial::kCueKeys}}},
        {kBallLesson,
         {{1, &CanvasTutorial::kBallPressStep},
          {2.5f, &CanvasTutorial::kBallDragStep},
          {5, &CanvasTutorial::kBallDropStep}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(lessonName(c.lesson));
        // The lesson before has put the menu away, so the scene is opened afresh for the next one.
        // The two frames after it are the same ones that `open` allows.
        ASSERT_TRUE(engine.openScene(SceneIndex::Tutorial));
        run(2);
        start(c.lesson);
        for (const Step& step : c.steps) {
            until(step.at);
            EXPECT_TRUE(find("PowerMessage")->activeInHierarchy()) << step.at;
            EXPECT_EQ(captionOf("PowerMessage"), step.says->shown(english)) << step.at;
        }
    }
}

// The menu's fourth entry reads the table on a card in the menu's place, in the game's language,
// and its button brings the menu back with the game still held.
TEST_P(Captions, TheTableCardTakesTheMenusPlaceAndGivesItBack) {
    const bool english = GetParam().english;
    EXPECT_EQ(captionOf("TableLesson"), CanvasTutorial::kTableCaption.shown(english));
    EXPECT_FALSE(find("TableCard")->activeSelf());
    click("TableLesson");
    EXPECT_TRUE(find("TableCard")->activeInHierarchy());
    // `menuShown` asks for the panel, a time scale of 0 and a hidden finger. As time is still held
    // here, it is not the scale that makes it false.
    EXPECT_FALSE(menuShown());
    EXPECT_EQ(find("TableText")->getComponent<platform::Label>()->text,
              CanvasTutorial::kTableText.shown(english));
    EXPECT_EQ(engine.time().timeScale, 0);
    click("GotItButton");
    EXPECT_FALSE(find("TableCard")->activeSelf());
    EXPECT_TRUE(menuShown());
}

INSTANTIATE_TEST_SUITE_P(
    Tutorial, Captions,
    ::testing::Values(LanguageCase{true, "CUE CONTROL", "WHITE BALL MOVE", "AIM POWER CONTROL",
                                   "SKIP", "Full Power = 100% Acuracy with Line Help.",
                                   "Less Power = Less Acuracy with Line Help."},
                      LanguageCase{false, "CONTROL DEL PALO", "MOVER BOLA BLANCA",
                                   "CONTROL DEL FUERZA", "QUITAR",
                                   "Fuerza Máxima =  100% Precisión de la línea de trayectoria.",
                                   "Menos Fuerza = Menos precisión de la línea de trayectoria."}),
    [](const auto& paramInfo) {
        // The name becomes part of the test's name, so it has to be unique and made of letters,
        // digits or underscores.
        return std::string(paramInfo.param.english ? "English" : "Spanish");
    });

TEST_F(LessonScript, TheMenusClickAndNoRackIsHeard) {
    // This string hides the fixture's `click` method, hence the `this->` further down.
    const std::string click = SoundBank::get().buttonClick->name();
    EXPECT_EQ(engine.audio().count(SoundBank::get().rackClatter->name()), 0u);
    start(kCueLesson);
    EXPECT_EQ(engine.audio().count(click), 1u);
    until(1);
    this->click("SkipButton");
    // The skip loads the scene again, yet the count goes on from 1 to 2: it belongs to the engine
    // and not to the scene.
    EXPECT_EQ(engine.audio().count(click), 2u);
    // Five frames, not seconds: enough for the reloaded scene to start, where a rack sound would
    // show.
    run(5);
    EXPECT_EQ(engine.audio().count(SoundBank::get().rackClatter->name()), 0u);
}

// ---------------------------------------------------------------- the keyboard and the button

TEST_F(LessonScript, TheSpaceKeyFiresDuringALessonButNotBehindTheMenu) {
    engine.input().pushKey(platform::Key::Space, true);
    run(2);
    EXPECT_EQ(cue()->m_state, PoolCue::State::ROTATE) << "a shot waiting behind the menu";
    // A request kept from behind the menu would go off once a lesson sets time running.
    EXPECT_FALSE(cue()->m_requestFire);
    // A key stays down until it is released, so without this the push during the lesson would not
    // be a new press.
    engine.input().pushKey(platform::Key::Space, false);
    start(kBallLesson);
    engine.input().pushKey(platform::Key::Space, true);
    run(2);
    EXPECT_EQ(cue()->m_state, PoolCue::State::ROLL);
    EXPECT_GT(platform::length(cueBall()->m_rigidbody->velocity()), 1);
}

TEST_F(LessonScript, TheFireButtonFiresTheTutorialPlayersCueAndHides) {
    start(kBallLesson);
    ASSERT_TRUE(find("FireButton")->activeInHierarchy());
    click("FireButton");
    EXPECT_FALSE(find("FireButton")->activeSelf());
    EXPECT_EQ(cue()->m_state, PoolCue::State::ROLL);
    EXPECT_FALSE(player()->hubActivado);
    // The button has just hidden itself, but `find` also returns inactive objects.
    auto* fire = find("FireButton")->getComponent<ButtonFireScriptTutorial>();
    EXPECT_EQ(fire->player1.get(), player());
    EXPECT_TRUE(fire->allOk);
    // A change of turn to a seat without a player leaves it hidden; to the tutorial's, shows it.
    fire->ChangeTurno(1);
    EXPECT_FALSE(find("FireButton")->activeSelf());
    fire->ChangeTurno(0);
    EXPECT_TRUE(find("FireButton")->activeSelf());
    EXPECT_EQ(fire->TurnoPlayer, 0);
}

}  // namespace
