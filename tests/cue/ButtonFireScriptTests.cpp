/*
 * Drives the fire button and power bar of an opened table scene with scripted touches, then reads
 * the effect on the cue, the seats and the controls. A shot hides the buttons and sets the cue
 * rolling; the change of turn brings them back for a human seat. The bar's position reaches the
 * cue as power through powerAt, both while it is dragged and when seat 0 gets the turn.
 */
#include "HumanControlFixture.h"
#include "common/SceneIndex.h"
#include "controls/ButtonFireScript.h"

using platform::Vec2;

namespace {

class FireButtonTest : public HumanControlFixture {
protected:
    // Press and release fall on consecutive frames. Callers run two more frames before they look
    // at the result.
    void click(platform::Rect r) {
        const long f = nextFrame();
        script.press(f, r.center());
        script.release(f + 1, r.center());
        runScript();
    }
    platform::Image& fireImage() { return *fire().miButton->image(); }
    // Not the opposite of controlsHidden: each needs all six parts to agree, so a half-hidden set
    // of controls fails both.
    bool controlsShown() {
        ButtonFireScript& f = fire();
        return f.miButton->enabled() && fireImage().enabled() &&
               f.barraPotencia->gameObject().activeSelf() && f.barraSlider->interactable() &&
               f.btMaxSlider->interactable() && f.aimButton->activeSelf();
    }
    bool controlsHidden() {
        ButtonFireScript& f = fire();
        return !f.miButton->enabled() && !fireImage().enabled() &&
               !f.barraPotencia->gameObject().activeSelf() && !f.barraSlider->interactable() &&
               !f.btMaxSlider->interactable() && !f.aimButton->activeSelf();
    }
};

TEST_F(FireButtonTest, FiresTheCueOfWhoeverHoldsTheTurnAndTheRefereeHandsItOn) {
    open(SceneIndex::EightBallRace, 2);
    HumanPlayer &first = *human(0), &second = *human(1);
    ASSERT_EQ(fire().TurnoPlayer, 0);
    click(kFire);
    run(2 * kFrame);
    EXPECT_FALSE(first.InterfazVisible);
    EXPECT_FALSE(first.hubActivado);
    EXPECT_TRUE(second.InterfazVisible);
    EXPECT_FALSE(fire().gameObject().activeSelf());
    EXPECT_FALSE(fire().aimButton->activeSelf());
    EXPECT_EQ(cue().m_state, PoolCue::State::ROLL);

    // The base referee calls every shot a foul: after the balls stop and 2 s, seat 1 plays.
    for (int i = 0; i < int(40 / kFrame) && fire().TurnoPlayer == 0; ++i) engine.frame(kFrame);
    // The loop also ends after 40 simulated seconds without a handover, so the turn has to be
    // checked before seat 1's controls are.
    ASSERT_EQ(fire().TurnoPlayer, 1);
    EXPECT_TRUE(fire().gameObject().activeSelf());
    EXPECT_TRUE(fire().aimButton->activeSelf());
    EXPECT_EQ(fireImage().sprite, second.fireTexture);

    run(2 * kFrame);
    click(kFire);
    run(2 * kFrame);
    EXPECT_FALSE(second.InterfazVisible);
    EXPECT_EQ(cue().m_state, PoolCue::State::ROLL);
}

TEST_F(FireButtonTest, PressBeforeGameStartOnlyHidesTheButtons) {
    open(SceneIndex::EightBallRace, 1);
    // With allOk off the press still hides both buttons, but the seat's interface stays up and the
    // cue stays in ROTATE, so no shot is played.
    fire().allOk = false;
    click(kFire);
    run(2 * kFrame);
    EXPECT_FALSE(fire().gameObject().activeSelf());
    EXPECT_FALSE(fire().aimButton->activeSelf());
    EXPECT_TRUE(human(0)->InterfazVisible);
    EXPECT_EQ(cue().m_state, PoolCue::State::ROTATE);
}

TEST_F(FireButtonTest, PauseHidesTheControlsAndPlayShowsThemAgain) {
    open(SceneIndex::EightBallRace, 1);
    EXPECT_TRUE(controlsShown());
    platform::Slider& slider = *fire().barraSlider;
    const float value = slider.value();

    engine.time().timeScale = 0;
    run(kFrame);
    EXPECT_TRUE(controlsHidden());
    EXPECT_TRUE(fire().pause);
    // A paused slider cannot be moved.
    const long f = nextFrame();
    // The inset keeps both ends of the drag inside the slider's rectangle, so an unchanged value
    // comes from the pause and not from a touch that missed.
    script.drag(f, kSlider.min() + Vec2(5, 20), kSlider.max() - Vec2(5, 20), 6);
    runScript();
    EXPECT_FLOAT_EQ(slider.value(), value);

    // Fast play (the computer's search) leaves them as they are.
    engine.time().timeScale = 4;
    run(kFrame);
    EXPECT_TRUE(controlsHidden());

    // Only the return to a scale of exactly 1 is expected to bring the controls back; 4 did not.
    engine.time().timeScale = 1;
    run(kFrame);
    EXPECT_TRUE(controlsShown());
    EXPECT_TRUE(fire().activo);
}

TEST_F(FireButtonTest, SliderSetsTheCuePowerInTheSameFrame) {
    open(SceneIndex::EightBallRace, 1);
    ButtonFireScript& f = fire();
    EXPECT_FLOAT_EQ(f.barraSlider->minValue(), ButtonFireScript::positionFor(cue().minPowerScalar));
    EXPECT_FLOAT_EQ(f.barraSlider->maxValue(), 1.0f);
    const long start = nextFrame();
    script.drag(start, kSlider.min() + Vec2(5, 20), kSlider.max() - Vec2(5, 20), 8);
    // Differs from the bar's first value, so the first pass already counts as a change.
    float last = -1;
    int changes = 0;
    while (engine.time().frameCount() <= script.lastFrame()) {
        engine.frame(kFrame);
        const float v = f.barraSlider->value();
        EXPECT_FLOAT_EQ(cue().m_powerScalar, ButtonFireScript::powerAt(v));
        EXPECT_FLOAT_EQ(f.barraPotencia->value(), v);
        // The stick draws back in a straight line with power, from -0.015 at none to -0.065 at
        // full; half power gives -0.04.
        const float z = -0.015f + (-0.065f + 0.015f) * ButtonFireScript::powerAt(v);
        EXPECT_NEAR(cue().poolCueGO->transform().localPosition().z, z, 1e-5f);
        changes += v != last;
        last = v;
    }
    // Keeps the checks in the loop from passing on a bar that never moved.
    EXPECT_GE(changes, 5);
}

struct TurnCase {
    const char* label;
    int humans;
    int turno;
    bool expectShown;
    const char* expectSprite;
    bool expectPowerFromBar;
};

class ChangeTurnoTest : public FireButtonTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ChangeTurnoTest, HumanTurnShowsItsButtonAndSeatZeroGetsTheBarsPower) {
    const TurnCase& c = GetParam();
    // An earlier match of the run that ended on seat 1's turn.
    open(SceneIndex::EightBallRace, c.humans);
    // Left on seat 1 before the scene is opened again, to show that a new match starts at seat 0
    // whatever the last one ended on.
    fire().TurnoPlayer = 1;
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    run(0.1f);
    ButtonFireScript& f = fire();
    EXPECT_EQ(f.TurnoPlayer, 0);
    // As after a shot: the buttons hidden, the computer's own power on the cue.
    f.gameObject().setActive(false);
    f.aimButton->setActive(false);
    fireImage().sprite.clear();
    // A marker value: if ChangeTurno leaves the power alone, 0.5 is still there afterwards.
    cue().PonerFuerzaCue(0.5f);

    f.ChangeTurno(c.turno);
    EXPECT_EQ(f.TurnoPlayer, c.turno);
    EXPECT_EQ(f.gameObject().activeSelf(), c.expectShown);
    EXPECT_EQ(f.aimButton->activeSelf(), c.expectShown);
    EXPECT_EQ(fireImage().sprite, c.expectSprite);
    EXPECT_FLOAT_EQ(cue().m_powerScalar, c.expectPowerFromBar
                                             ? ButtonFireScript::powerAt(f.barraPotencia->value())
                                             : 0.5f);
}

// Seat 1 keeps the 0.5 whether a human or the computer plays it; what differs is that the human
// gets the buttons and a sprite.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeTurnoTest,
    ::testing::Values(TurnCase{"FirstHuman", 2, 0, true, "FireButtonPlayer1", true},
                      TurnCase{"SecondHuman", 2, 1, true, "FireButtonPlayer2", false},
                      TurnCase{"Computer", 1, 1, false, "", false}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

}  // namespace
