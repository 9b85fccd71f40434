/*
 * Checks the tutorial's animated finger and cue ball: timed glides to anchors, the cue turns that
 * go with a shown drag, and the finger's two pictures. A glide is started by a call on the player,
 * takes its first step within that call and then one per frame, scaled by the engine's time scale.
 * Several can run at once; glidesRunning() counts them and lastGlide names the newest. The turning
 * flags are separate state that the drag glides set and clear, so tests can also set them
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TutorialFixture.h"

namespace {

using platform::Vec3;

// The tutorial scene with time running and the finger shown, as a lesson has them, but no
// lesson's script: the test starts the glides itself.
class Glide : public HeadlessTutorial {
protected:
    // The base set-up comes first because the finger is looked up in its scene. The frame run at
    // the end lets the new time scale take effect before a test starts a glide. Here run() counts
    // frames, while runFor() takes seconds.
    void SetUp() override {
        HeadlessTutorial::SetUp();
        engine.time().timeScale = 1;
        find("Finger")->setActive(true);
        run(1);
    }
    Vec3 at(const platform::Ref<platform::GameObject>& anchor) const {
        return TutorialControl::anchorPosition(*anchor);
    }
    // Frames until every glide has ended, the one that starts them included.
    int framesToEnd(int limit = 600) {
        // Starts at 1 for the step a glide makes in the call that starts it: a 2 s glide has 120
        // steps, so 119 frames remain to be run. The limit keeps a glide that never ends from
        // hanging the test.
        int frames = 1;
        while (player()->glidesRunning() > 0 && frames < limit) {
            run(1);
            ++frames;
        }
        return frames;
    }
};

// Each member of the glide family: what it moves, to which anchor, over how long.
struct Member {
    const char* name;
    // Pointers to members let one test body serve the whole family: the method to call and the
    // anchor to compare with are both picked from the player at run time.
    void (TutorialControl::*start)();
    platform::Ref<platform::GameObject> TutorialControl::*anchor;
    float seconds;
    bool cueBall = false;
};

class GlideMember : public Glide, public ::testing::WithParamInterface<Member> {};

TEST_P(GlideMember, EndsOnItsAnchorAfterItsSecondsOfFrames) {
    const Member& m = GetParam();
    TutorialControl& p = *player();
    // Read before the glide starts, so the end is compared with where the anchor stood at that
    // moment. The call below needs its parentheses, since a call binds tighter than the
    // member-pointer operator.
    const Vec3 target = at(p.*m.anchor);
    (p.*m.start)();
    const int frames = framesToEnd();
    // One and a half frames of slack cover rounding where the seconds add up to a frame count,
    // such as 1.2 s to 72 or 2.1 s to 126.
    EXPECT_NEAR(frames, m.seconds * 60, 1.5);
    const Vec3 end = m.cueBall ? cueBall()->transform().position()
                               : Vec3(find("Finger")->transform().position());
    if (m.cueBall) {
        // The ball sits on the cloth under gravity: only its place on the table is put.
        EXPECT_NEAR(end.x, target.x, 1e-4f);
        EXPECT_NEAR(end.z, target.z, 1e-4f);
    } else {
        EXPECT_EQ(end, target) << "not exactly on its anchor";
    }
}

// Makes the method's name into the label as well, so label and method cannot drift apart. It
// leaves cueBall at its default of false, which is why the two cue ball glides are written out in
// full. The label becomes part of the test name and so must be unique and free of spaces.
#define MEMBER(name, anchor, seconds)                                    \
    Member {                                                             \
#name, &TutorialControl::name, &TutorialControl::anchor, seconds \
    }
INSTANTIATE_TEST_SUITE_P(
    Tutorial, GlideMember,
    ::testing::Values(MEMBER(MoverDedoAlButton, puntoButton, 2),
                      MEMBER(MoverDedoAlCentro, puntoB, 2),
                      MEMBER(MoverDedoIzkCentro, pointDedoIzkCentro, 2),
                      MEMBER(MoverDedoIzkArriba, pointDedoIzkArriba, 1),
                      MEMBER(MoverDedoIzkAbajo, pointDedoIzkAbajo, 1.5f),
                      MEMBER(MoverDedoDerCentro, pointDedoDerCentro, 3),
                      MEMBER(MoverDedoDerArriba, pointDedoDerArriba, 1),
                      MEMBER(MoverDedoDerAbajo, pointDedoDerAbajo, 1),
                      MEMBER(MoverDedoPowerArriba, pointPowerArriba, 1.2f),
                      MEMBER(MoverDedoPowerAbajo, pointPowerAbajo, 2),
                      MEMBER(MoverDedoPowerCentro, pointPowerCentro, 1.6f),
                      MEMBER(MoverDedoPowerButton, pointPowerButton, 1),
                      MEMBER(MoverDedoDerCentroBall, pointDedoCentroBall, 1.2f),
                      MEMBER(MoverDedoDerArribaBall, pointDedoArribaBall, 1.5f),
                      MEMBER(MoverDedoDerAbajoBall, pointDedoAbajoBall, 2.1f),
                      Member{"MoverWhiteBallArriba", &TutorialControl::MoverWhiteBallArriba,
                             &TutorialControl::pointWhitePosArriba, 1.6f, true},
                      Member{"MoverWhiteBallAbajo", &TutorialControl::MoverWhiteBallAbajo,
                             &TutorialControl::pointWhitePosAbajo, 2, true}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
#undef MEMBER

TEST_F(Glide, TwoSecondsAtSixtyFramesEndAfterAbout120FramesOnTheAnchor) {
    const Vec3 target = at(player()->puntoButton);
    const Vec3 from = fingerTip();
    player()->MoverDedoAlButton();
    // The starting call has already made one step, so 59 frames bring the glide to 60 of its 120
    // steps, which is half the way.
    run(59);
    const Vec3 half = fingerTip();
    EXPECT_NEAR(platform::length(half - from) / platform::length(target - from), 0.5f, 0.01f)
        << "a glide moves evenly";
    EXPECT_EQ(player()->glidesRunning(), 1);
    const int frames = 59 + framesToEnd();
    EXPECT_GE(frames, 119);
    EXPECT_LE(frames, 121);
    EXPECT_EQ(fingerTip(), target);
}

TEST_F(Glide, AtTimeScaleZeroTheFingerStandsStill) {
    const Vec3 from = fingerTip();
    engine.time().timeScale = 0;
    // A glide steps as soon as it is started, using the current frame's time. This frame makes
    // that time zero, so the finger does not move even on the start.
    run(1);
    player()->MoverDedoAlButton();
    run(120);
    EXPECT_EQ(fingerTip(), from);
    EXPECT_EQ(player()->glidesRunning(), 1) << "waiting for time to run";
    engine.time().timeScale = 1;
    // The stopped frames added no progress, so the full 2 s are still to come: 120 frames and one
    // to spare.
    run(121);
    EXPECT_EQ(fingerTip(), at(player()->puntoButton));
}

TEST_F(Glide, TheGlideToTheMiddleAlwaysStartsFromTheAimButton) {
    player()->MoverDedoPowerAbajo();
    run(130);
    player()->MoverDedoAlCentro();
    run(1);
    // One frame along the way from the aim button to the middle, wherever the finger was.
    const Vec3 button = at(player()->puntoButton), middle = at(player()->puntoB);
    // Two steps of 120 are done: one in the starting call and one in the frame that was run.
    const Vec3 expected = button + (middle - button) * (2.0f / 120);
    EXPECT_LT(platform::length(fingerTip() - expected), 0.01f);
}

TEST_F(Glide, AGlideStartedDuringAnotherLeavesItRunningAndBecomesTheLast) {
    player()->MoverDedoAlButton();
    const platform::SequenceHandle first = player()->lastGlide;
    run(10);
    player()->MoverWhiteBallArriba();
    EXPECT_NE(player()->lastGlide, first);
    EXPECT_EQ(player()->glidesRunning(), 2);
    // The first glide has made 11 of its 120 steps by now, so 109 frames remain, and framesToEnd()
    // adds one: 110. The cue ball's glide needs only 96 steps and is over earlier.
    EXPECT_NEAR(framesToEnd(), 110, 1) << "the first glide's end";
}

TEST_F(Glide, ADisabledPlayerStopsItsGlides) {
    player()->MoverDedoAlButton();
    run(10);
    player()->setEnabled(false);
    EXPECT_EQ(player()->glidesRunning(), 0);
    const Vec3 stopped = fingerTip();
    run(30);
    EXPECT_EQ(fingerTip(), stopped);
}

// ---------------------------------------------------------------- the shown drag

// The cue ball's yaw over `seconds` of the player's turn, with the flags set as given.
float turnOver(Glide& g, TutorialControl& p, bool izk, bool der, float seconds) {
    p.activarCueIzk = izk;
    p.activarCueDer = der;
    const float before = g.yaw();
    g.runFor(seconds);
    p.activarCueIzk = p.activarCueDer = false;
    float d = g.yaw() - before;
    // Yaw wraps at a full turn, so the difference is brought back to between -180 and 180: from
    // 350 to 14 gives -336, then 24. The sign is right only for turns of less than half a circle,
    // which limits the seconds and speeds a test may use.
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

TEST_F(Glide, AShownDragTurnsTheCueAtFourFifthsOfTheRotationSpeed) {
    TutorialControl& p = *player();
    EXPECT_NEAR(turnOver(*this, p, true, false, 1), 0.8f * p.rotationSpeed, 0.1f);
    EXPECT_NEAR(turnOver(*this, p, false, true, 1), -0.8f * p.rotationSpeed, 0.1f);
    EXPECT_NEAR(turnOver(*this, p, true, true, 1), -0.8f * p.rotationSpeed, 0.1f)
        << "the right-hand turn wins";
    p.rotationSpeed = 20;
    // Four fifths of 20 is 16 degrees a second, so half a second gives 8.
    EXPECT_NEAR(turnOver(*this, p, true, false, 0.5f), 8, 0.1f);
    EXPECT_NEAR(turnOver(*this, p, false, false, 1), 0, 1e-3f);
}

TEST_F(Glide, EachDragTurnAsksTheCueForANewAim) {
    const platform::Vec3 endBefore = cue()->lineRenderer->getPosition(1);
    player()->activarCueIzk = true;
    runFor(2);
    EXPECT_GT(platform::length(cue()->lineRenderer->getPosition(1) - endBefore), 0.1f)
        << "the aim line sweeps with the cue";
}

TEST_F(Glide, TheDragGlidesSetAndClearTheTurningFlags) {
    TutorialControl& p = *player();
    // The flags are checked with no frame in between: they change in the call itself, not when the
    // glide arrives.
    p.MoverDedoIzkCentro();
    EXPECT_TRUE(p.activarCueIzk);
    p.MoverDedoIzkArriba();
    EXPECT_FALSE(p.activarCueIzk);
    p.MoverDedoIzk(0);
    p.MoverDedoIzk(2);
    EXPECT_FALSE(p.activarCueIzk);
    p.MoverDedoDer(0);
    EXPECT_TRUE(p.activarCueDer);
    p.MoverDedoDer(1);
    EXPECT_FALSE(p.activarCueDer);
    p.MoverDedoDer(0);
    p.MoverDedoDer(2);
    EXPECT_FALSE(p.activarCueDer);
    const platform::SequenceHandle last = p.lastGlide;
    for (int bad : {-1, 3, 99}) {
        p.MoverDedoIzk(bad);
        p.MoverDedoDer(bad);
        p.MoverDedoBall(bad);
        p.MoverWhiteBall(bad);
    }
    // Tried apart from the loop because there are four power glides, so 3 is not out of range for
    // them.
    p.MoverDedoPower(4);
    EXPECT_EQ(p.lastGlide, last) << "an order out of range starts nothing";
}

TEST_F(Glide, TheAimButtonsQuarterTurnAsksNoNewAim) {
    const float before = yaw();
    cue()->m_requestRotate = false;
    player()->Mover90GradosCue();
    // Adding 360 before the remainder keeps it positive across the wrap: from 300 to 30 gives
    // -270, then 90.
    EXPECT_NEAR(std::fmod(yaw() - before + 360, 360), 90, 0.01f);
    // No frame has run since the flag was cleared, so a request could not have been made and
    // already used up.
    EXPECT_FALSE(cue()->m_requestRotate);
}

// ---------------------------------------------------------------- the finger's looks

TEST_F(Glide, TheFingersLooksFollowItsIndex) {
    DedoControl& f = *finger();
    const platform::Image& image = *find("Finger")->getComponent<platform::Image>();
    EXPECT_EQ(f.index, 0);
    EXPECT_EQ(image.sprite, "Finger");
    f.CambiarImagen();
    EXPECT_EQ(f.index, 1);
    EXPECT_EQ(image.sprite, "FingerPressed");
    f.CambiarImagen();
    EXPECT_EQ(image.sprite, "Finger");
    // No picture belongs to 5, so both the index and the sprite must stay. PonerImagenDedoPush()
    // then sets index 1 regardless of the index it finds.
    f.index = 5;
    f.CambiarImagen();
    EXPECT_EQ(f.index, 5) << "an index of no look changes nothing";
    EXPECT_EQ(image.sprite, "Finger");
    f.PonerImagenDedoPush();
    EXPECT_EQ(f.index, 1);
}

}  // namespace
