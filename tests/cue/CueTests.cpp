/*
 * Drives the cue stick in a built scene, frame by frame, and checks what it draws and does: the
 * colour and ends of the aim line, the guide around a contact, which balls count as legal, and the
 * impulse a shot gives the cue ball. The tests open a scene through openAt, place a ball, aim, and
 * then read the stick's own fields. Requests such as requestFire wait for an engine frame to serve
 * them, while fireBall, setTarget and Reiniciar are checked straight after the call. Legality and
 * power run as parameterized tables of cases.
 */
#include "CueFixture.h"
#include "cue/PoolCue8Ball.h"
#include "cue/PoolCue9Ball.h"

using platform::Vec3;

namespace {

class CueTest : public CueFixture {
protected:
    // Cue ball at (-11, 0) facing +x; the rack stays where it is.
    void openAt(int scene, CueBuilder::Kind kind = CueBuilder::Kind::EightBall,
                const TableDef& def = TableDef::eightBall()) {
        // The scene has to be open before cue() has a ball to move. The frame afterwards lets the
        // components run once with the ball in its new place before a test aims.
        openWithCue(scene, kind, def);
        place(*cue(), Vec3(-11, kBallY, 0));
        engine.frame(kFrame);
    }
    // Puts a ball one unit ahead of the cue ball and aims at it.
    void aimAtBall(const char* name) {
        // Ball and aim point are the same spot, level with the cue ball in z, so the aim runs
        // along +x and the contact is head on.
        place(*ball(name), Vec3(-10, kBallY, 0));
        aimAt(Vec3(-10, kBallY, 0));
    }
    // The visible part of the stick, switched on and off separately from the stick's own object: a
    // shot hides this one, game over hides the other.
    platform::GameObject& model() { return *stick()->poolCueGO; }
};

// A target is aimed at and previewed first, so that the second aim has something to clear; without
// that the final checks would pass on a stick that had never drawn anything.
TEST_F(CueTest, AimAtACushionIsYellowWithNoTargetAndClearsThePreview) {
    openAt(5);
    hub().ActiveGhostLayer();
    aimAtBall("Ball3");
    run(1.5f);
    ASSERT_TRUE(previewShown());

    // Straight across the table to the cushion along the far side.
    aimAt(Vec3(-11, kBallY, 1));
    PoolCue& c = *stick();
    const float r = cue()->sphereCollider->radius();
    EXPECT_FALSE(c.m_targetBall);
    EXPECT_EQ(aimLine().startColor(), PoolCue::softened(PoolCue::kYellow));
    EXPECT_EQ(aimLine().endColor(), PoolCue::softened(PoolCue::kYellow));
    EXPECT_TRUE(aimLine().isVisible());
    const Vec3 from = aimLine().getPosition(0), to = aimLine().getPosition(1);
    EXPECT_NEAR(platform::distance(from, cue()->transform().position()), 0, 1e-5f);
    EXPECT_NEAR(to.x, -11, 1e-3f);
    // The line ends where the cue ball's centre stops, one radius short of the cloth's edge, which
    // is why r comes off clothMaxZ while x stays at -11.
    EXPECT_NEAR(to.z, TableDef::eightBall().clothMaxZ - r, 1e-3f);
    EXPECT_FALSE(c.m_lr2->gameObject().activeSelf());
    EXPECT_FALSE(previewShown());
    EXPECT_FALSE(preview()->objBlanca->activeSelf());
}

TEST_F(CueTest, AimGuideDrawsTheContactWhereTheGeometryPutsIt) {
    openAt(5);
    keepOnly({"Ball3"});
    hub().ActiveGhostLayer();
    // A half-ball cut: the object ball one radius off the line of aim.
    const float r = 0.125f;
    // The object ball lies r to the side and the centres are 2r apart at contact, so the sine of
    // the cut angle is r / 2r = 0.5. That gives the 30° and, a right angle away, the -60° expected
    // further down.
    const Vec3 object(-10, kBallY, r);
    place(*ball("Ball3"), object);
    aimAt(Vec3(-10, kBallY, 0));
    PoolCue& c = *stick();
    ASSERT_EQ(c.m_targetBall.get(), ball("Ball3"));

    // The cue ball's centre meets the object ball two radii from its centre, on the aim.
    const Vec3 ghost(-10 - std::sqrt(4 * r * r - r * r), kBallY, 0);
    // With r = 0.125 the ghost's centre is sqrt(0.0625 - 0.015625), about 0.2165, short of the
    // object ball in x, so near x = -10.2165. The ring has to be drawn around that point.
    const std::vector<Vec3>& ring = c.m_ghostRing->positions();
    ASSERT_GT(ring.size(), 8u);
    Vec3 centre(0);
    // The last point is left out of the mean because a closed ring repeats its first point there,
    // and counting it twice would pull the centre towards it. The size check above also keeps the
    // divisor from being zero.
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) centre += ring[i];
    centre /= float(ring.size() - 1);
    EXPECT_NEAR(platform::distance(centre, ghost), 0, 1e-3f);
    EXPECT_NEAR(platform::distance(ring.front(), centre), r, 1e-3f);
    EXPECT_TRUE(c.m_ghostRing->isVisible());
    // The aim line stops at the ghost ball's edge.
    EXPECT_NEAR(platform::distance(aimLine().getPosition(1), ghost - Vec3(r, 0, 0)), 0, 1e-3f);

    // The object ball's line, at once and before the ghosts have replayed anything, runs from
    // its centre away from the contact: 30° off the aim.
    ASSERT_TRUE(previewShown());
    const Vec3 from = previewLine()->getPosition(0), to = previewLine()->getPosition(1);
    EXPECT_NEAR(platform::distance(from, object), 0, 1e-3f);
    // Angles are measured from +x towards +z. The object ball sits on the +z side of the aim, so
    // it leaves at a positive angle and the cue ball at a negative one.
    EXPECT_NEAR(std::atan2(to.z - from.z, to.x - from.x) * 180 / 3.14159265f, 30, 0.5f);

    // The cue ball's run leaves the contact along the tangent line, 60° the other way.
    const std::vector<Vec3>& run = c.m_cuePath->positions();
    ASSERT_TRUE(c.m_cuePath->isVisible());
    ASSERT_GE(run.size(), 2u);
    EXPECT_NEAR(platform::distance(run[0], ghost), 0, 1e-3f);
    EXPECT_NEAR(std::atan2(run[1].z - run[0].z, run[1].x - run[0].x) * 180 / 3.14159265f, -60,
                1);

    // Draw bends the run back past the tangent line, follow forward of it.
    const auto finalHeading = [&] {
        // Takes the last segment of the run and not the first, because the effect of spin shows in
        // where the path ends up heading, after the bend. It needs at least two points.
        const std::vector<Vec3>& p = c.m_cuePath->positions();
        const Vec3 d = p.back() - p[p.size() - 2];
        return std::atan2(d.z, d.x) * 180 / 3.14159265f;
    };
    // Both spins are tried at the same power, so that the tip's height is the one thing that
    // differs. Each change of tip.offset is followed by aim(), which works the run out again.
    c.PonerFuerzaCue(0.3f);
    c.tip.offset = platform::Vec2(0, -0.4f);
    aim();
    const float drawn = finalHeading();
    c.tip.offset = platform::Vec2(0, 0.4f);
    aim();
    const float followed = finalHeading();
    EXPECT_LT(drawn, -60);
    EXPECT_GT(followed, -60);

    // Aimed at a cushion, the guide goes.
    aimAt(Vec3(-11, kBallY, -1));
    EXPECT_FALSE(c.m_ghostRing->isVisible());
    EXPECT_FALSE(c.m_cuePath->isVisible());
}

// One row of the legality table: the cue and scene to open, the state of the player's group, the
// ball aimed at and the verdict expected.
struct LegalityCase {
    const char* label;
    CueBuilder::Kind kind;
    int scene;
    // Going by the labels below, 1 means the player has stripes, -1 solids, 0 an open table and 2
    // a group that is not known.
    int greaterThen8;
    bool allDown;
    const char* ball;
    bool legal;
    // GoogleTest finds PrintTo by argument-dependent lookup and uses it to show the label when a
    // case fails, where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const LegalityCase& c, std::ostream* os) { *os << c.label; }
};

// Balls 3, 5 and 9 only, away from the cue ball's line.
TableDef threeBalls() {
    TableDef t = TableDef::eightBall();
    // The first entry of the eight-ball list stays in front of the three added here, because the
    // tests still need a cue ball that cue() can find.
    t.balls.resize(1);
    t.balls.push_back({"Ball3", PoolBall::BallType::SOLID, {}, {-6, -2.3f, 2}});
    t.balls.push_back({"Ball5", PoolBall::BallType::SOLID, {}, {-6, -2.3f, -2}});
    t.balls.push_back({"Ball9", PoolBall::BallType::STRIPE, {}, {-5, -2.3f, 0}});
    return t;
}

class LegalityTest : public CueTest, public ::testing::WithParamInterface<LegalityCase> {};

TEST_P(LegalityTest, AimLineColourFollowsTheTargetsLegality) {
    const LegalityCase& c = GetParam();
    // Nine-ball cases get the short table because their rule turns on the lowest number left: with
    // 3, 5 and 9 present, the three alone is legal.
    openAt(c.scene, c.kind,
           c.kind == CueBuilder::Kind::NineBall ? threeBalls() : TableDef::eightBall());
    // The group state has to be in place before the aim, since it is the aim that colours the
    // line.
    stick()->greaterThen8 = c.greaterThen8;
    stick()->areAllBallsDown = c.allDown;
    aimAtBall(c.ball);
    // Makes sure the aim really met the intended ball; otherwise the colour would be the verdict
    // on something else.
    ASSERT_EQ(stick()->m_targetBall.get(), ball(c.ball));
    EXPECT_EQ(stick()->isBallOkay(ball(c.ball)), c.legal);
    const platform::Color want = PoolCue::softened(c.legal ? PoolCue::kGreen : PoolCue::kRed);
    EXPECT_EQ(aimLine().startColor(), want);
    EXPECT_EQ(aimLine().endColor(), want);
}

using K = CueBuilder::Kind;
// The verdict depends on the scene as well as on the group: stripes aiming at the three is illegal
// in scene 5 but legal in scene 3. Once the group is down, the eight becomes legal and the
// player's own stripe stops being so in scene 5, while scene 7 still accepts the three.
INSTANTIATE_TEST_SUITE_P(
    Cues, LegalityTest,
    ::testing::Values(
        LegalityCase{"stripes_at_solid", K::EightBall, 5, 1, false, "Ball3", false},
        LegalityCase{"stripes_at_stripe", K::EightBall, 5, 1, false, "Ball12", true},
        LegalityCase{"solids_at_stripe", K::EightBall, 5, -1, false, "Ball12", false},
        LegalityCase{"solids_at_solid", K::EightBall, 5, -1, false, "Ball3", true},
        LegalityCase{"open_at_eight", K::EightBall, 5, 0, false, "Ball8", false},
        LegalityCase{"open_at_stripe", K::EightBall, 5, 0, false, "Ball12", true},
        LegalityCase{"group_down_at_eight", K::EightBall, 5, 1, true, "Ball8", true},
        LegalityCase{"group_down_at_own_stripe", K::EightBall, 5, 1, true, "Ball12", false},
        LegalityCase{"unknown_group_at_eight", K::EightBall, 5, 2, false, "Ball8", true},
        LegalityCase{"race_scene_stripes_at_solid", K::EightBall, 3, 1, false, "Ball3", true},
        LegalityCase{"scene7_group_down_at_solid", K::EightBall, 7, 1, true, "Ball3", true},
        LegalityCase{"plain_cue_stripes_at_solid", K::Any, 3, 1, false, "Ball3", true},
        LegalityCase{"nine_ball_lowest", K::NineBall, 5, 0, false, "Ball3", true},
        LegalityCase{"nine_ball_not_lowest", K::NineBall, 5, 0, false, "Ball5", false},
        LegalityCase{"nine_ball_the_nine", K::NineBall, 3, 0, false, "Ball9", false}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

TEST_F(CueTest, NineBallCountsOnlyBallsStillOnTheTable) {
    openAt(5, K::NineBall, threeBalls());
    // The cast holds because openAt was asked for a NineBall cue; with another kind the object
    // would not be a PoolCue9Ball.
    auto& nine = static_cast<PoolCue9Ball&>(*stick());
    EXPECT_EQ(nine.getLowestPoolBall(), 3);
    engine.destroy(ball("Ball3")->gameObject());
    // A frame passes so that the removal has gone through before the lowest ball is asked for
    // again. The five, illegal while the three was there, should then turn the line green.
    engine.frame(kFrame);
    aimAtBall("Ball5");
    EXPECT_EQ(aimLine().startColor(), PoolCue::softened(PoolCue::kGreen));
    engine.destroy(ball("Ball5")->gameObject());
    engine.destroy(ball("Ball9")->gameObject());
    engine.frame(kFrame);
    // 1000 is the answer with no numbered ball left. It lies above every ball number, so no ball
    // can match it, and the cue ball still on the table does not count.
    EXPECT_EQ(nine.getLowestPoolBall(), 1000);
}

// The first aim of a person's turn: the nearest ball the player may hit, past nearer ones.
TEST_F(CueTest, FirstAimFindsTheNearestLegalBallPastNearerOnes) {
    openAt(5, K::NineBall, threeBalls());
    // From the cue ball at (-11, 0) the nine is about 0.88 away, the five 1.34 and the three 3.23.
    // Picking by distance alone would give the nine; the rule first gives the three and, once that
    // is gone, the five.
    place(*ball("Ball9"), Vec3(-10.4f, kBallY, 0.65f));
    place(*ball("Ball5"), Vec3(-9.8f, kBallY, -0.6f));
    place(*ball("Ball3"), Vec3(-8, kBallY, 1.2f));
    engine.frame(kFrame);
    const auto aimsAt = [&](const char* name) {
        stick()->aimAtNearestLegalBall();
        engine.frame(kFrame);
        // Height is dropped before normalizing, so that the comparison is between level
        // directions. The target check after it shows that the line to the ball is also clear.
        const Vec3 to = ball(name)->transform().position() - cue()->transform().position();
        EXPECT_NEAR(platform::distance(cue()->transform().forward(),
                                       platform::normalizeOrZero(Vec3(to.x, 0, to.z))),
                    0, 1e-3f)
            << name;
        EXPECT_EQ(stick()->m_targetBall.get(), ball(name)) << name;
    };
    aimsAt("Ball3");
    engine.destroy(ball("Ball3")->gameObject());
    engine.frame(kFrame);
    aimsAt("Ball5");
}

TEST_F(CueTest, RotateRequestWithThePlacementConstraintOnHidesTheLineAndParksLater) {
    openAt(5);
    hub().ActiveGhostLayer();
    aimAtBall("Ball3");
    ASSERT_EQ(simulations(), 1);
    cue()->m_constraint->setEnabled(true);

    // The rotate request wins the frame: the aim update hides the line; nothing is parked.
    aim();
    EXPECT_FALSE(aimLine().gameObject().activeSelf());
    EXPECT_EQ(simulations(), 1);
    EXPECT_FALSE(preview()->objBlanca->activeSelf());

    // Frames without a request park the ghosts off the table, once.
    engine.frame(kFrame);
    // Parking the ghosts counts as a simulation itself, which takes the count from 1 to 2. The two
    // frames after that must leave it there, or the ghosts would be parked anew every frame.
    EXPECT_EQ(simulations(), 2);
    EXPECT_EQ(preview()->objChoque->transform().position(), Vec3(100));
    engine.frame(kFrame);
    engine.frame(kFrame);
    EXPECT_EQ(simulations(), 2);
    EXPECT_FALSE(aimLine().gameObject().activeSelf());
}

TEST_F(CueTest, AFireRequestWhileRollingFiresOnceTheBallsStop) {
    const test_support::HubRecorder rec(engine);
    openAt(5);
    aimAtBall("Ball3");
    stick()->requestFire();
    engine.frame(kFrame);
    ASSERT_EQ(rec.fireBalls.size(), 1u);
    PoolCue& c = *stick();
    EXPECT_EQ(c.m_state, PoolCue::State::ROLL);
    EXPECT_FALSE(model().activeSelf());
    // A shot detaches the stick from the cue ball; as a child it would be dragged along by the
    // rolling ball.
    EXPECT_EQ(c.transform().parent(), nullptr);
    const Vec3 left = c.transform().position();

    // Both requests arrive during the roll and must stay pending: half a second later there is
    // still one shot and one served rotation, the ones from before.
    c.requestFire();
    c.requestRotate();
    run(0.5f);
    EXPECT_EQ(rec.fireBalls.size(), 1u);
    EXPECT_EQ(logCount("ENTRO EN RATACION DEL STICK"), 1);
    EXPECT_EQ(c.transform().position(), left);  // it does not follow the rolling cue ball

    // The referee's part: every ball has stopped.
    ASSERT_GT(runUntilRest(), 0.0f);
    // Hanging the stick back and returning to ROTATE happen inside this call, before another
    // frame. The frame that follows serves the two waiting requests, hence the second shot and
    // second rotation.
    hub().ballStopped();
    EXPECT_EQ(c.m_state, PoolCue::State::ROTATE);
    EXPECT_EQ(c.transform().parent(), &cue()->transform());
    EXPECT_EQ(c.transform().localPosition(), c.m_initalPos);
    EXPECT_EQ(c.transform().localScale(), Vec3(1));
    engine.frame(kFrame);
    EXPECT_EQ(rec.fireBalls.size(), 2u);
    EXPECT_EQ(logCount("ENTRO EN RATACION DEL STICK"), 2);
    EXPECT_EQ(engine.audio().count("CueStrike"), 2u);
}

TEST_F(CueTest, AnAimThatFindsNothingAfterAShotLeavesTheOldLineHidden) {
    openAt(5);
    aimAtBall("Ball3");
    // Kept so that the failed aim can be shown to leave the points alone and not merely hide the
    // line.
    const Vec3 end = aimLine().getPosition(1);
    stick()->fireBall();
    EXPECT_FALSE(aimLine().gameObject().activeSelf());
    hub().ballStopped();
    // High above the table the cast finds nothing: the line keeps its points and stays down.
    place(*cue(), Vec3(0, 100, 0));
    aim();
    EXPECT_FALSE(aimLine().gameObject().activeSelf());
    EXPECT_EQ(aimLine().getPosition(1), end);
    // Back on the table, an ordinary aim must bring the line up again, so the hiding is not
    // permanent.
    place(*cue(), Vec3(-11, kBallY, 0));
    aimAtBall("Ball3");
    EXPECT_TRUE(aimLine().isVisible());
}

TEST_F(CueTest, RequestsMadeSeveralTimesInAFrameAreServedOnce) {
    const test_support::HubRecorder rec(engine);
    openAt(5);
    // Local and RPC requests of a kind merge: twelve calls end in one rotation and one shot.
    for (int i = 0; i < 3; ++i) {
        stick()->requestRotate();
        stick()->requestRotateRPC();
        stick()->requestFire();
        stick()->requestFireRPC();
    }
    engine.frame(kFrame);
    EXPECT_EQ(logCount("ENTRO EN RATACION DEL STICK"), 1);
    EXPECT_EQ(rec.fireBalls.size(), 1u);
    EXPECT_FALSE(stick()->m_requestFire);
    EXPECT_FALSE(stick()->m_requestRotate);
    // More frames with no new request show that nothing was queued behind the first shot.
    run(0.2f);
    EXPECT_EQ(rec.fireBalls.size(), 1u);
    ASSERT_EQ(engine.audio().played().size(), 1u);
    EXPECT_FLOAT_EQ(engine.audio().played()[0].volume, 1);
    EXPECT_TRUE(engine.audio().played()[0].oneShot);
}

struct PowerCase {
    const char* label;
    // Set by the slider (fraction) or by the computer (percentage).
    bool percent;
    float value;
    // Local z of the cue model. The slider rows fit -0.015 - 0.05 × value: 0.125 gives -0.02125
    // and 1 gives -0.065, where it stops, so 1.5 gives -0.065 too.
    float modelZ;
    // As a fraction of the scene's full-power impulse.
    float impulse;
    friend void PrintTo(const PowerCase& c, std::ostream* os) { *os << c.label; }
};

class PowerTest : public CueTest, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(PowerTest, PowerMovesTheModelAndScalesTheImpulse) {
    const PowerCase& c = GetParam();
    openAt(5);
    aimAtBall("Ball3");
    if (c.percent)
        stick()->setPower(c.value);
    else
        stick()->PonerFuerzaCue(c.value);
    EXPECT_NEAR(model().transform().localPosition().z, c.modelZ, 1e-6f);
    EXPECT_EQ(model().transform().localPosition().x, 0);
    WhiteBall& w = *cue();
    // The velocity before the shot is subtracted, so that only the change made by the shot counts;
    // times the mass, that is the impulse.
    const Vec3 before = w.m_rigidbody->velocity();
    stick()->fireBall();
    const Vec3 momentum = (w.m_rigidbody->velocity() - before) * w.m_rigidbody->mass();
    const float impulse = c.impulse * TableDef{}.fullPowerImpulse();
    EXPECT_NEAR(platform::length(momentum), impulse, 1e-3f * impulse);
    // Length and x component both equal the expected impulse, so the whole shot goes along the aim
    // with nothing sideways or upwards.
    EXPECT_NEAR(momentum.x, impulse, 1e-3f * impulse);
}

// The impulse follows the value even where the model no longer does: 1.5 on the slider strikes
// with one and a half times full power. The computer's 50 is a percentage and becomes 0.5, with
// the model left where it stood.
INSTANTIATE_TEST_SUITE_P(
    Powers, PowerTest,
    ::testing::Values(PowerCase{"slider_lowest", false, 0.125f, -0.02125f, 0.125f},
                      PowerCase{"slider_full", false, 1, -0.065f, 1},
                      PowerCase{"slider_beyond_full_clamps_the_model_only", false, 1.5f, -0.065f,
                                1.5f},
                      PowerCase{"computer_percentage_leaves_the_model", true, 50, -0.065f, 0.5f}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

TEST_F(CueTest, TheTutorialSceneNeverTouchesThePreview) {
    openAt(4);
    hub().ActiveGhostLayer();
    EXPECT_FALSE(preview()->objBlanca);
    EXPECT_EQ(engine.find(GhostBallTemplates::kCueGhost), nullptr);
    aimAtBall("Ball3");
    EXPECT_EQ(aimLine().startColor(), PoolCue::softened(PoolCue::kGreen));
    // Goes through steps that involve the preview in other scenes: a frame with the placement
    // constraint on, which parks the ghosts in scene 5, then a turn switch and a shot. The
    // simulation count must stay at zero throughout.
    cue()->m_constraint->setEnabled(true);
    engine.frame(kFrame);
    cue()->m_constraint->setEnabled(false);
    stick()->Reiniciar(1);
    stick()->fireBall();
    EXPECT_EQ(simulations(), 0);
    EXPECT_FALSE(preview()->objBlanca);
}

TEST_F(CueTest, TutorialShotIsSilentAndKeepsTheCue) {
    const test_support::HubRecorder rec(engine);
    openAt(4);
    aimAtBall("Ball3");
    WhiteBall& w = *cue();
    const Vec3 before = w.m_rigidbody->velocity();
    // Gives the ball half of the full impulse but skips the rest of a normal shot: no fire event,
    // no sound, no detaching and no change to ROLL.
    stick()->DisparTutorial(0.5f);
    EXPECT_NEAR((w.m_rigidbody->velocity() - before).x * w.m_rigidbody->mass(),
                0.5f * TableDef{}.fullPowerImpulse(), 1e-3f);
    EXPECT_EQ(rec.fireBalls.size(), 0u);
    EXPECT_EQ(stick()->m_state, PoolCue::State::ROTATE);
    EXPECT_TRUE(model().activeSelf());
    EXPECT_EQ(stick()->transform().parent(), &w.transform());
    EXPECT_TRUE(engine.audio().played().empty());
}

TEST_F(CueTest, ReiniciarSwitchesTheLinePerTurn) {
    openAt(5);
    hub().ActiveGhostLayer();
    aimAtBall("Ball3");
    run(1.5f);
    ASSERT_TRUE(previewShown());
    // Zero switches off the line and takes the preview with it, one switches the line back on;
    // both act without waiting for a frame.
    stick()->Reiniciar(0);
    EXPECT_FALSE(aimLine().enabled());
    EXPECT_FALSE(previewShown());
    stick()->Reiniciar(1);
    EXPECT_TRUE(aimLine().enabled());
}

TEST_F(CueTest, SetTargetShowsTheComputersShotWithoutChangingTheAim) {
    openAt(5);
    aimAtBall("Ball3");
    PoolCue& c = *stick();
    const Vec3 targetPos = c.m_targetPos;
    // Hidden beforehand, so that setTarget has to be what shows the model again.
    model().setActive(false);
    PoolBall* other = ball("Ball12");
    c.setTarget(other, Vec3(-3, kBallY, 1));
    EXPECT_TRUE(model().activeSelf());
    EXPECT_EQ(aimLine().startColor(), PoolCue::softened(PoolCue::kGreen));
    EXPECT_EQ(c.m_lr2->endColor(), PoolCue::softened(PoolCue::kBlue));
    // The shot is drawn in two parts: the aim line ends at the ball to be hit, and the second line
    // ends at the point passed in.
    EXPECT_EQ(aimLine().getPosition(1), other->transform().position());
    EXPECT_EQ(c.m_lr2->getPosition(1), Vec3(-3, kBallY, 1));
    EXPECT_EQ(c.m_targetBall.get(), ball("Ball3"));
    EXPECT_EQ(c.m_targetPos, targetPos);
    // The guide drawn for the aim at the three does not hang about the computer's shot.
    EXPECT_FALSE(c.m_ghostRing->isVisible());
    EXPECT_FALSE(c.m_cuePath->isVisible());
}

TEST_F(CueTest, GameStartRehangsTheCueAndGameOverHidesIt) {
    openAt(5);
    aimAtBall("Ball3");
    stick()->fireBall();
    ASSERT_EQ(stick()->transform().parent(), nullptr);
    hub().startGame();
    // Detached, the cue has no parent to look under: it keeps no cue ball.
    EXPECT_FALSE(stick()->m_whiteBall);
    // The stick looks for its cue ball under its parent, so it has to be hung back by hand before
    // the second start can find the ball and reset the local position.
    stick()->transform().setParent(&cue()->transform());
    hub().startGame();
    EXPECT_EQ(stick()->m_whiteBall.get(), cue());
    EXPECT_EQ(stick()->transform().localPosition(), stick()->m_initalPos);

    hub().gameover("P1: Wins!");
    EXPECT_FALSE(stick()->gameObject().activeSelf());
}

}  // namespace
