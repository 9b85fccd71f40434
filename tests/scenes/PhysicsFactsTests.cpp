// Billiards facts that the eight-ball table's physics must obey: what a head-on hit, a stun
// shot and a cushion do to a ball's speed and direction, that balls at rest stay put and rolling
// balls stop where their resistance says, that pockets take what reaches them, and that no
// full-power shot sends a ball through another ball or through a cushion.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "table/PocketTrigger.h"
#include "table/TableFixture.h"

using platform::Vec3;

namespace {

constexpr float kDegrees = 57.2957795f;
const Vec3 kUp(0, 1, 0);

Vec3 flat(Vec3 v) {
    return Vec3(v.x, 0, v.z);
}

float angleBetween(Vec3 a, Vec3 b) {
    const float c = glm::dot(glm::normalize(flat(a)), glm::normalize(flat(b)));
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * kDegrees;
}

// The state of some bodies before every physics step, that is after the step before it.
class StepRecorder : public platform::Component {
public:
    struct Sample {
        Vec3 position;
        Vec3 velocity;
        Vec3 spin;
    };
    std::vector<platform::Rigidbody*> bodies;
    std::vector<std::vector<Sample>> samples;

protected:
    void fixedUpdate() override {
        samples.resize(bodies.size());
        for (std::size_t i = 0; i < bodies.size(); ++i)
            samples[i].push_back({bodies[i]->position(), bodies[i]->velocity(),
                                  bodies[i]->angularVelocity()});
    }
};

class PhysicsFactsTest : public TableFixture {
protected:
    const TableDef def = TableDef::eightBall();
    const float r = def.ballRadius;

    void SetUp() override {
        TableFixture::SetUp();
        open(3, def);
    }
    // Takes every ball off the table but those named.
    void clearTableBut(std::initializer_list<const char*> keep) {
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>()) {
            const std::string& name = b->gameObject().name();
            if (std::find(keep.begin(), keep.end(), name) == keep.end())
                b->gameObject().setActive(false);
        }
    }
    StepRecorder& record(std::initializer_list<PoolBall*> balls) {
        auto& recorder = engine.createObject("StepRecorder").addComponent<StepRecorder>();
        for (PoolBall* b : balls) recorder.bodies.push_back(b->m_rigidbody);
        return recorder;
    }
    // Sends a ball off with a velocity, either sliding without any spin or rolling.
    void launch(PoolBall& b, Vec3 velocity, bool rolling) {
        b.m_rigidbody->setVelocity(velocity);
        b.m_rigidbody->setAngularVelocity(rolling ? glm::cross(kUp, velocity) / r : Vec3(0));
    }
    Vec3 spot(float x, float z) const { return Vec3(x, def.ballY, z); }
};

// ---------------------------------------------------------------- ball against ball

class HeadOnHitTest : public PhysicsFactsTest, public ::testing::WithParamInterface<float> {};

// A cue ball that slides into a ball dead centre stops nearly dead and hands on nearly all its
// speed: (1-e)/2 and (1+e)/2 of it. Measured at the physics step after the contact, within
// 0.02 of the incoming speed, from the softest cue stroke to the hardest.
TEST_P(HeadOnHitTest, SlidingCueBallStopsAndTheObjectBallTakesItsSpeed) {
    const float speed = GetParam();
    clearTableBut({"WhiteBall", "Ball1"});
    PoolBall* white = cue();
    PoolBall* object = ball("Ball1");
    place(*white, spot(-11, 0));
    place(*object, spot(-11 + 2 * r + 0.3f, 0));
    run(0.05f);
    StepRecorder& rec = record({white, object});
    launch(*white, Vec3(speed, 0, 0), false);
    run(0.2f);

    const auto& w = rec.samples[0];
    const auto& o = rec.samples[1];
    std::size_t k = 1;
    while (k < o.size() && platform::length(flat(o[k].velocity)) < 0.01f * speed) ++k;
    ASSERT_LT(k, o.size()) << "the object ball was never hit";
    const float in = platform::length(w[k - 1].velocity);
    const float e = def.ballBallRestitution;
    EXPECT_LE(platform::length(w[k].velocity), ((1 - e) / 2 + 0.02f) * in);
    EXPECT_GE(platform::length(o[k].velocity), ((1 + e) / 2 - 0.02f) * in);
    EXPECT_LE(platform::length(o[k].velocity), in);
    EXPECT_LT(angleBetween(o[k].velocity, Vec3(1, 0, 0)), 1.0f);
}

// The cue's range: the slider's bottom (an eighth of full power), 3 m/s, half and full power.
const TableDef kTable = TableDef::eightBall();
INSTANTIATE_TEST_SUITE_P(CueSpeeds, HeadOnHitTest,
                         ::testing::Values(kTable.fullPowerSpeed / 8, TableDef::toUnits(3),
                                           kTable.fullPowerSpeed / 2, kTable.fullPowerSpeed));

// A cut: the cue ball sliding along x at `speed` (m/s) meets the object ball with the line of
// centres `cut` degrees off its path.
struct Cut {
    float cut;
    float speed;
};

class CutTest : public PhysicsFactsTest, public ::testing::WithParamInterface<Cut> {};

// Two balls meet as Alciatore's model of the contact has it: the push along the line of
// centres hands on (1+e)/2 of the closing speed, and the surfaces rub with a friction that
// falls with their slip speed v, mu = 0.00995 + 0.108·e^(-1.088·v) (v in m/s), until the slip
// stops (the object ball takes at most 1/7 of it) or the rub has spent mu of the push: the
// object ball leaves along the line of centres thrown forward by that rub. From a full hit to
// the thinnest, the object ball's direction is within 0.5 degrees of the model's and its speed
// within 5 percent, and the cue ball's direction within a degree; throw falls with speed.
TEST_P(CutTest, ObjectBallLeavesOnTheLineOfCentresThrownByTheRub) {
    const Cut c = GetParam();
    const float cut = c.cut / kDegrees;
    clearTableBut({"WhiteBall", "Ball1"});
    PoolBall* white = cue();
    PoolBall* object = ball("Ball1");
    const Vec3 target = spot(-9, 0);
    const Vec3 centres(std::cos(cut), 0, std::sin(cut));
    place(*object, target);
    // Close before the contact, so that the cloth has hardly begun to turn the slide to roll.
    const Vec3 ghost = target - 2 * r * centres;
    place(*white, ghost - Vec3(0.1f, 0, 0));
    run(0.05f);
    StepRecorder& rec = record({white, object});
    launch(*white, Vec3(TableDef::toUnits(c.speed), 0, 0), false);
    run(0.15f);

    const auto& w = rec.samples[0];
    const auto& o = rec.samples[1];
    std::size_t k = 1;
    while (k < o.size() && platform::length(flat(o[k].velocity)) < 1e-3f) ++k;
    ASSERT_LT(k, o.size()) << "the object ball was never hit";
    // The model, from the cue ball's state as it arrives.
    const Vec3 v = w[k - 1].velocity, spin = w[k - 1].spin;
    const Vec3 contact = v + glm::cross(spin, centres * r);
    const float closing = glm::dot(contact, centres);
    const Vec3 slip = contact - centres * closing;
    const float slipSpeed = platform::length(slip);
    const float mu = 0.00995f + 0.108f * std::exp(-1.088f * TableDef::toMetres(slipSpeed));
    const float push = (1 + def.ballBallRestitution) / 2 * closing;
    const float rub = std::min(mu * push, slipSpeed / 7);
    const Vec3 objectModel = centres * push + (slipSpeed > 0 ? slip / slipSpeed * rub : Vec3(0));
    const Vec3 cueModel = v - objectModel;

    EXPECT_LT(angleBetween(o[k].velocity, objectModel), 0.5f);
    EXPECT_NEAR(platform::length(flat(o[k].velocity)), platform::length(flat(objectModel)),
                0.05f * platform::length(flat(objectModel)));
    if (c.cut >= 15) {
        EXPECT_LT(angleBetween(w[k].velocity, cueModel), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AnglesAndSpeeds, CutTest,
    ::testing::Values(Cut{0, 3}, Cut{15, 3}, Cut{30, 3}, Cut{45, 3}, Cut{60, 3}, Cut{75, 3},
                      Cut{80, 3}, Cut{85, 3}, Cut{30, 1}, Cut{30, 5}, Cut{45, 1}, Cut{45, 5}),
    [](const auto& paramInfo) {
        return "cut" + std::to_string(int(paramInfo.param.cut)) + "at" +
               std::to_string(int(paramInfo.param.speed));
    });

// Throw is the rub's turn of the object ball off the line of centres, atan(rub / push): at a
// half-ball hit it is four times larger at 1 m/s than at 5, as the friction between the balls
// falls with their slip.
TEST_F(PhysicsFactsTest, ThrowFallsWithSpeed) {
    std::vector<float> throws;
    for (float speed : {1.0f, 5.0f}) {
        const float cut = 30 / kDegrees;
        clearTableBut({"WhiteBall", "Ball1"});
        PoolBall* white = cue();
        PoolBall* object = ball("Ball1");
        const Vec3 target = spot(-9, 0);
        const Vec3 centres(std::cos(cut), 0, std::sin(cut));
        place(*object, target);
        place(*white, target - 2 * r * centres - Vec3(0.1f, 0, 0));
        run(0.05f);
        StepRecorder& rec = record({object});
        launch(*white, Vec3(TableDef::toUnits(speed), 0, 0), false);
        run(0.1f);
        const auto& o = rec.samples[0];
        std::size_t k = 1;
        while (k < o.size() && platform::length(flat(o[k].velocity)) < 1e-3f) ++k;
        ASSERT_LT(k, o.size());
        throws.push_back(angleBetween(o[k].velocity, centres));
        engine.destroy(rec.gameObject());
    }
    // A stun shot's rub ends before the slip stops: tan(throw) = mu(v·sin 30°), 4.2 and 1.0
    // degrees.
    for (int i = 0; i < 2; ++i) {
        const float slipMetres = (i == 0 ? 1.0f : 5.0f) * 0.5f;
        const float mu = 0.00995f + 0.108f * std::exp(-1.088f * slipMetres);
        EXPECT_NEAR(throws[std::size_t(i)], std::atan(mu) * kDegrees, 0.3f) << i;
    }
    EXPECT_GT(throws[0], 3 * throws[1]);
}

// A row of touching balls hands an impulse on ball by ball: the cue ball sliding at 2 m/s into
// the first of two (or three) frozen balls sends the far one off at nearly its speed
// (((1+e)/2)^n of it, 0.95 and 0.93) while the cue ball and the balls between nearly stop
// (below a twentieth of it), as on a real table.
TEST_F(PhysicsFactsTest, FrozenRowsPassTheImpulseToTheFarBall) {
    for (int frozen : {2, 3}) {
        SCOPED_TRACE(frozen);
        clearTableBut({"WhiteBall", "Ball1", "Ball2", "Ball3"});
        std::vector<PoolBall*> row = {cue(), ball("Ball1"), ball("Ball2"), ball("Ball3")};
        place(*row[0], spot(-11, 0));
        for (int i = 1; i <= 3; ++i)
            place(*row[std::size_t(i)], i <= frozen ? spot(-10.6f + float(i - 1) * 2 * r, 0)
                                                    : spot(-10.6f, 2));
        run(0.05f);
        StepRecorder& rec = record({row[0], row[1], row[2], row[3]});
        const float in = TableDef::toUnits(2);
        launch(*row[0], Vec3(in, 0, 0), false);
        run(0.2f);
        const auto& far = rec.samples[std::size_t(frozen)];
        std::size_t k = 1;
        while (k < far.size() && platform::length(far[k].velocity) < 0.1f * in) ++k;
        ASSERT_LT(k, far.size()) << "the far ball never left";
        const float arriving = platform::length(rec.samples[0][k - 1].velocity);
        const float handed = std::pow((1 + def.ballBallRestitution) / 2, float(frozen));
        EXPECT_NEAR(platform::length(far[k].velocity), handed * arriving, 0.02f * arriving);
        for (int i = 0; i < frozen; ++i)
            EXPECT_LT(platform::length(rec.samples[std::size_t(i)][k].velocity), 0.05f * arriving)
                << i;
        engine.destroy(rec.gameObject());
    }
}

class RollingCutTest : public PhysicsFactsTest, public ::testing::WithParamInterface<float> {};

// A rolling cue ball that cuts a ball leaves along the tangent line, then its roll bends it
// forward: a solid sphere's ends up at tan(theta) = sin(c)·cos(c) / (sin²(c) + 2/5) from its
// aim, 28.2, 33.7 and 29.1 degrees at cuts of 15, 30 and 45 degrees (the 30-degree rule of
// thumb, for hits from a quarter to three quarters of the ball): within 1.5 degrees, once it
// rolls again. A heavier or lighter sphere inside would bend it more or less.
TEST_P(RollingCutTest, DeflectsAboutThirtyDegrees) {
    const float cut = GetParam() / kDegrees;
    clearTableBut({"WhiteBall", "Ball1"});
    PoolBall* white = cue();
    PoolBall* object = ball("Ball1");
    const Vec3 target = spot(-8, 0);
    place(*object, target);
    const Vec3 ghost = target - 2 * r * Vec3(std::cos(cut), 0, std::sin(cut));
    place(*white, ghost - Vec3(1.0f, 0, 0));
    run(0.05f);
    StepRecorder& rec = record({white, object});
    launch(*white, Vec3(8, 0, 0), true);
    run(1.0f);
    const auto& w = rec.samples[0];
    const auto& o = rec.samples[1];
    std::size_t k = 1;
    while (k < o.size() && platform::length(flat(o[k].velocity)) < 0.2f) ++k;
    ASSERT_LT(k + 60, w.size());
    // Half a second after the hit the cloth has turned its spin into roll.
    const Vec3 late = w[k + 60].velocity;
    const float sine = std::sin(cut), cosine = std::cos(cut);
    const float expected = std::atan(sine * cosine / (sine * sine + 0.4f)) * kDegrees;
    EXPECT_NEAR(angleBetween(late, Vec3(1, 0, 0)), expected, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Cuts, RollingCutTest, ::testing::Values(15.0f, 30.0f, 45.0f));

// ---------------------------------------------------------------- ball against cushion

// A ball sent into the long rail at z = clothMinZ (inward normal +z) from one side (+1) or the
// other (-1): its states before every step from its launch on.
struct RailShot {
    float incidence;  // degrees from the rail's normal
    float speed;      // units/s
    bool rolling;     // rolling without slip, or sliding without spin (a stun shot)
};

class CushionTest : public PhysicsFactsTest {
protected:
    struct Sample {
        Vec3 position, velocity, spin;
    };
    // What a player sees of a rebound: the speed and spin just before the contact, just after
    // it, and once the cloth has made the ball roll again; and the highest the ball got.
    struct Rebound {
        Vec3 in, spinIn, out, spinOut, rolled;
        float highest = -1e9f;
        bool found = false;
        // The first speed away from the rail, and the seconds from the sample of `in` to it.
        Vec3 leaving;
        float took = 0;
    };
    // `rolled` stays zero when the ball does not roll again within the time watched.
    Rebound bounce(const RailShot& shot, float side) {
        PoolBall* b = cue();
        const float a = shot.incidence / kDegrees;
        const Vec3 dir(side * std::sin(a), 0, -std::cos(a));
        const float face = def.clothMinZ;
        const Vec3 hit = spot(-8, face + r);
        // A stun shot starts close, so that it still slides when it arrives: a soft one
        // rolls after a few hundredths of a unit.
        place(*b, hit - dir * (shot.rolling ? 1.0f : 0.02f));
        run(0.05f);
        auto& rec = engine.createObject("Spins").addComponent<SpinRecorder>();
        rec.body = b->m_rigidbody;
        launch(*b, dir * shot.speed, shot.rolling);
        run(1.5f);
        engine.destroy(rec.gameObject());
        const std::vector<Sample>& s = rec.samples;
        Rebound out;
        for (const Sample& x : s) out.highest = std::max(out.highest, x.position.y - def.ballY);
        std::size_t k = 1;
        while (k < s.size() && s[k].position.z - r - face > 0.002f) ++k;
        std::size_t j = k;
        while (j < s.size() && (s[j].velocity.z <= 0 || s[j].position.z - r - face < 0.01f)) ++j;
        if (j >= s.size()) return out;
        out.found = true;
        out.in = s[k - 1].velocity;
        out.spinIn = s[k - 1].spin;
        out.out = s[j].velocity;
        out.spinOut = s[j].spin;
        std::size_t first = k;
        while (s[first].velocity.z <= 0) ++first;
        out.leaving = s[first].velocity;
        out.took = float(first - k + 1) * engine.time().fixedDeltaTime;
        std::size_t q = j;
        while (q < s.size() && slip(s[q]) > 0.01f * platform::length(s[q].velocity) + 1e-3f) ++q;
        if (q < s.size()) out.rolled = s[q].velocity;
        return out;
    }
    float slip(const Sample& x) const {
        return platform::length(x.velocity + glm::cross(x.spin, Vec3(0, -r, 0)));
    }
    class SpinRecorder : public platform::Component {
    public:
        platform::Rigidbody* body = nullptr;
        std::vector<Sample> samples;

    protected:
        void fixedUpdate() override {
            samples.push_back({body->position(), body->velocity(), body->angularVelocity()});
        }
    };
    // Angle of a velocity from the rail's normal.
    static float fromNormal(Vec3 v) { return std::atan2(std::abs(v.x), v.z) * kDegrees; }

    // The nose meets the ball 0.27 of a radius above its centre: sin(theta) = 0.27.
    float noseSine() const { return (def.cushionNoseHeight - r) / r; }
};

class RollingIntoTheRailTest : public CushionTest,
                               public ::testing::WithParamInterface<RailShot> {};

// A rolling ball's topspin turns over the nose: the nose rubs the ball where its surface runs
// down the rubber, and at these angles the rub stops that slip within the impact (the nose
// sticks), which leaves the ball turning towards the rail at sin(theta) = 0.27 of its new
// speed: of a rolling ball's spin about the rail's axis, less than a third is left, where an
// equator contact would leave it all. Back on the cloth, that spin drags the ball back
// towards the rail as it rolls out, so the rebound leaves wider than it came, more so the
// more it ran along the rail (the parallel part rolls on, the normal part is cut):
// straight in it keeps e·(5 - 2·sin(theta))/7 = 0.54 of its speed once rolling again, at 60
// degrees about 0.7. The model gives 17, 35, 51 and 70 degrees for 15, 30, 45 and 60; real
// rolling balls bank longer than the mirror too (follow lengthens a bank shot). The push
// runs down through the centre, so it never lifts the ball.
TEST_P(RollingIntoTheRailTest, LeavesALittleWiderWithMostOfItsSpeedAndTheSpinTurned) {
    const RailShot& shot = GetParam();
    clearTableBut({"WhiteBall"});
    const Rebound left = bounce(shot, 1), right = bounce(shot, -1);
    for (const Rebound& rb : {left, right}) {
        ASSERT_TRUE(rb.found && rb.rolled != Vec3(0))
            << shot.incidence << " degrees at " << shot.speed;
        const float angle = fromNormal(rb.rolled);
        EXPECT_GE(angle, shot.incidence) << shot.incidence;
        EXPECT_LE(angle, shot.incidence + 12) << shot.incidence;
        const float kept = platform::length(rb.rolled) / platform::length(rb.in);
        const float straightIn = def.cushionRestitution * (5 - 2 * noseSine()) / 7;
        EXPECT_GT(kept, straightIn - 0.03f) << shot.incidence;
        EXPECT_LT(kept, 0.8f) << shot.incidence;
        // Spin about the rail's axis (x): topspin before, a little the same way after. At 60
        // degrees the rub also has the ball's run along the rail to stop and slides through
        // the impact: about half is left there.
        const float spinLeft = shot.incidence < 50 ? 0.35f : 0.6f;
        EXPECT_LT(std::abs(rb.spinOut.x), spinLeft * std::abs(rb.spinIn.x)) << shot.incidence;
        EXPECT_LT(rb.highest, 0.01f) << shot.incidence;
    }
    EXPECT_NEAR(fromNormal(left.rolled), fromNormal(right.rolled), 0.5f);
}

// Slow (0.5 m/s) and medium (1.5 m/s) rolls at the four angles.
INSTANTIATE_TEST_SUITE_P(Angles, RollingIntoTheRailTest,
                         ::testing::Values(RailShot{15, TableDef::toUnits(0.5f), true},
                                           RailShot{30, TableDef::toUnits(0.5f), true},
                                           RailShot{45, TableDef::toUnits(0.5f), true},
                                           RailShot{60, TableDef::toUnits(0.5f), true},
                                           RailShot{15, TableDef::toUnits(1.5f), true},
                                           RailShot{30, TableDef::toUnits(1.5f), true},
                                           RailShot{45, TableDef::toUnits(1.5f), true},
                                           RailShot{60, TableDef::toUnits(1.5f), true}));

class StunIntoTheRailTest : public CushionTest, public ::testing::WithParamInterface<float> {};

// A ball sliding without spin straight into the rail comes back along its line: the push runs
// through its centre, so nothing turns it aside, and the cloth under it holds it level, so it
// leaves at the restitution's share of its speed (the nose's downward part goes into the
// cloth), a share that falls with speed as Mathavan, Jackson and Parkin measured:
// e(v) = 0.78 + 0.14·e^(-v / 3 m/s), from 0.91 at 0.3 m/s to 0.79 at 10 m/s, within 0.03;
// and it is never off the cloth.
TEST_P(StunIntoTheRailTest, StraightInComesBackAlongItsLineAtTheRestitutionOfItsSpeed) {
    clearTableBut({"WhiteBall"});
    const float speed = TableDef::toUnits(GetParam());
    const Rebound rb = bounce({0, speed, false}, 1);
    ASSERT_TRUE(rb.found);
    EXPECT_LT(fromNormal(rb.out), 0.5f);
    const float e = 0.78f + 0.14f * std::exp(-GetParam() / 3);
    EXPECT_NEAR(def.cushionRestitutionAt(speed), e, 1e-3f);
    // Between the two samples the cloth's sliding friction takes mu·g a second off the
    // sliding ball's speed, which at 0.3 m/s would hide a twentieth of the rubber's share; not
    // in the step of the impact, in which the slip turns round.
    const float cloth =
        def.clothFriction * def.gravity * (rb.took - engine.time().fixedDeltaTime);
    EXPECT_NEAR((platform::length(rb.leaving) + cloth) / platform::length(rb.in), e, 0.03f);
    EXPECT_LT(rb.highest, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(MetresPerSecond, StunIntoTheRailTest,
                         ::testing::Values(0.3f, 1.0f, 3.0f, 6.0f, 10.0f));

// Energy never grows at a cushion and mirrored shots give mirrored rebounds, for sliding hard
// shots at angles and for rolls into each of the four rails.
struct AnyRail {
    Vec3 inward;
    Vec3 hit;
    float incidence;
    float speed;
    bool rolling;
};

class EveryRailTest : public PhysicsFactsTest, public ::testing::WithParamInterface<AnyRail> {};

TEST_P(EveryRailTest, LosesSpeedAndMirrorsFromEitherSide) {
    const AnyRail& c = GetParam();
    clearTableBut({"WhiteBall"});
    float angles[2];
    for (int i = 0; i < 2; ++i) {
        PoolBall* b = cue();
        // Back on the table if the last bounce ran it into a pocket.
        b->resetBall();
        const float side = i == 0 ? 1 : -1, a = c.incidence / kDegrees;
        const Vec3 tangent = glm::cross(kUp, c.inward);
        const Vec3 dir = -c.inward * std::cos(a) + tangent * (side * std::sin(a));
        place(*b, c.hit - dir * 1.0f);
        run(0.05f);
        StepRecorder& rec = record({b});
        launch(*b, dir * c.speed, c.rolling);
        run(0.5f);
        engine.destroy(rec.gameObject());
        const auto& s = rec.samples[0];
        std::size_t k = 4;
        while (k < s.size() && glm::dot(s[k].velocity, c.inward) <= 0) ++k;
        ASSERT_LT(k, s.size());
        EXPECT_LT(platform::length(s[k].velocity), platform::length(s[k - 2].velocity));
        angles[i] = angleBetween(s[k].velocity, c.inward);
    }
    EXPECT_NEAR(angles[0], angles[1], 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Rails, EveryRailTest,
    ::testing::Values(AnyRail{{0, 0, 1}, {-10, -2.3f, -2.775f}, 30, 40, false},
                      AnyRail{{0, 0, 1}, {-10, -2.3f, -2.775f}, 60, 40, false},
                      AnyRail{{0, 0, -1}, {-5, -2.3f, 2.875f}, 45, 14, true},
                      AnyRail{{1, 0, 0}, {-13.175f, -2.3f, 0.5f}, 45, 14, true},
                      AnyRail{{-1, 0, 0}, {-2.025f, -2.3f, -0.5f}, 45, 14, true}));

// ---------------------------------------------------------------- rest and rolling

// Balls at rest stay at rest: over a minute of game time no ball of the rack moves by more
// than a ten-thousandth of a unit (0.02 mm), and none is ever set rolling.
TEST_F(PhysicsFactsTest, RackedBallsStayAtRestForAMinute) {
    std::vector<std::pair<PoolBall*, Vec3>> start;
    for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
        start.emplace_back(b, b->transform().position());
    ASSERT_EQ(start.size(), 16u);
    run(60);
    for (const auto& [b, at] : start) {
        EXPECT_LT(platform::distance(b->transform().position(), at), 1e-4f)
            << b->gameObject().name();
        EXPECT_LT(platform::length(b->m_rigidbody->velocity()), 1e-3f) << b->gameObject().name();
        EXPECT_EQ(b->m_state, PoolBall::State::IDLE) << b->gameObject().name();
    }
}

// A cloth with no cushions in reach: 300 by 100 units, one ball.
TableDef longCloth() {
    TableDef t;
    t.clothMinX = -150;
    t.clothMaxX = 150;
    t.clothMinZ = -50;
    t.clothMaxZ = 50;
    t.balls.push_back({"WhiteBall",
                       PoolBall::BallType::WHITE,
                       PoolBall::BallSnookerType::RED,
                       {-140, t.ballY, 0}});
    return t;
}

class StoppingTest : public TableFixture, public ::testing::WithParamInterface<float> {
protected:
    const TableDef def = longCloth();
    void SetUp() override {
        TableFixture::SetUp();
        open(3, def);
    }
};

// A struck ball slides, the cloth's friction turns its slide into roll (at 5/7 of its speed,
// after 12·v0²/(49·mu·g)), and from then on only the cloth's rolling resistance a = mu_r·g
// slows it: it rolls v²/(2·a) further and stops after v/a, its speed falling evenly. Within 10
// percent (the drag this table once had made a 1 m/s roll stop in half that), on a straight
// line along a diagonal. At 0.3, 1 and 3 m/s of rolling speed.
TEST_P(StoppingTest, RollingBallStopsAfterVSquaredOverTwiceItsResistance) {
    const float v = TableDef::toUnits(GetParam());
    const float a = def.clothRollingResistance * def.gravity;
    WhiteBall* w = cue();
    StepRecorder& rec = engine.createObject("Steps").addComponent<StepRecorder>();
    rec.bodies.push_back(w->m_rigidbody);
    const Vec3 dir = glm::normalize(Vec3(10, 0, 1));
    // Struck through its centre: sliding at 7/5 of the rolling speed wanted.
    w->m_rigidbody->setVelocity(dir * (v * 7 / 5));
    run(v / a + 3);
    const auto& s = rec.samples[0];
    std::size_t k = 0;
    // The slide ends when the ball's speed stops falling at the sliding rate mu·g.
    const float dt = engine.time().fixedDeltaTime;
    while (k + 1 < s.size() &&
           platform::length(s[k].velocity) - platform::length(s[k + 1].velocity) >
               0.5f * def.clothFriction * def.gravity * dt)
        ++k;
    ASSERT_LT(k + 1, s.size());
    // A solid sphere (I = 2/5·m·r²) rolls on at 5/7 of the speed it slid off at: within 1
    // percent, as the cloth's resistance to rolling waits until the ball rolls.
    const float rolling = platform::length(s[k + 1].velocity);
    EXPECT_NEAR(rolling, v, 0.01f * v);
    std::size_t still = k + 1;
    while (still < s.size() && platform::length(s[still].velocity) > 1e-3f) ++still;
    ASSERT_LT(still, s.size());
    const Vec3 travel = flat(s[still].position - s[k + 1].position);
    const float distance = rolling * rolling / (2 * a), time = rolling / a;
    EXPECT_NEAR(platform::length(travel), distance, 0.1f * distance);
    EXPECT_NEAR(float(still - k - 1) * dt, time, 0.1f * time);
    EXPECT_LT(platform::length(travel - dir * glm::dot(travel, dir)), 0.01f * glm::length(travel));
}

INSTANTIATE_TEST_SUITE_P(MetresPerSecond, StoppingTest, ::testing::Values(0.3f, 1.0f, 3.0f));

// The last slow roll of a shot ends by the balls' rest detection: below minSpeed (the
// referee's 0.2, in units/s × 3.6) a ball is done after slowTime (1 s), however slowly it still
// creeps; a medium stroke (3 m/s) crosses the table, comes back off the far rail and is done
// within 25 s.
TEST_F(PhysicsFactsTest, MediumShotEndsByTheRestDetection) {
    clearTableBut({"WhiteBall"});
    WhiteBall* w = cue();
    w->minSpeed = 0.2f;
    w->fireBall(Vec3(def.ballMass * TableDef::toUnits(3), 0, 0));
    float slowSince = -1, doneAt = -1;
    float path = 0;
    Vec3 last = w->transform().position();
    for (int i = 0; i < int(40 / kFrame) && doneAt < 0; ++i) {
        engine.frame(kFrame);
        const float t = float(engine.time().time());
        path += platform::distance(w->transform().position(), last);
        last = w->transform().position();
        if (w->Speed >= w->minSpeed)
            slowSince = -1;
        else if (slowSince < 0)
            slowSince = t;
        if (w->isDoneRolling()) doneAt = t;
    }
    ASSERT_GT(doneAt, 0);
    EXPECT_GT(path, def.length());
    EXPECT_NEAR(doneAt - slowSince, w->slowTime, 0.05f);
}

// The hardest stroke into the rack's apex spreads it: nearly every ball leaves its spot by more
// than a diameter, the balls end spread over more than half the table's length, and all is
// done within 30 seconds.
TEST_F(PhysicsFactsTest, FullPowerBreakSpreadsTheRack) {
    std::vector<std::pair<platform::Ref<PoolBall>, Vec3>> rack;
    for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
        if (!b->isCueBall()) rack.emplace_back(b, b->transform().position());
    strikeAt(ball("Ball1")->transform().position(), def.fullPowerImpulse());
    const float took = runUntilRest(40);
    EXPECT_GT(took, 0.0f);
    EXPECT_LT(took, 30.0f);
    int moved = 0;
    float minX = def.clothMaxX, maxX = def.clothMinX;
    for (const auto& [ref, at] : rack) {
        if (!ref) {
            ++moved;
            continue;
        }
        const Vec3 p = ref->transform().position();
        if (platform::distance(p, at) > 2 * r) ++moved;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_GE(moved, 13);
    EXPECT_GT(maxX - minX, def.length() / 2);
}

// A square full-power break shares the blow out through the frozen rack, as a real rack's
// compliant contacts do, rather than handing it along the rows to the two back corners: most
// balls leave at more than a tenth of the cue ball's speed, and the two corners take under
// seven tenths of the rack's energy (a rack solved contact by contact gives them nearly 80 %).
TEST_F(PhysicsFactsTest, FullPowerBreakSharesTheBlowThroughTheRack) {
    strikeAt(ball("Ball1")->transform().position(), def.fullPowerImpulse());
    const float struck = def.fullPowerSpeed;
    run(0.2f);
    int fast = 0;
    float energy = 0, corners = 0;
    for (PoolBall* b : engine.findObjectsOfType<PoolBall>()) {
        if (b->isCueBall()) continue;
        const float v2 = glm::dot(b->m_rigidbody->velocity(), b->m_rigidbody->velocity());
        if (v2 > 0.01f * struck * struck) ++fast;
        energy += v2;
        const std::string& name = b->gameObject().name();
        if (name == "Ball6" || name == "Ball15") corners += v2;
    }
    EXPECT_GE(fast, 9);
    EXPECT_LT(corners, 0.7f * energy);
}

// ---------------------------------------------------------------- pockets

struct PocketShot {
    const char* label;
    std::size_t pocket;  // index into the table's pockets
    // Where the ball starts, relative to the pocket's mouth, and how fast it rolls at it.
    Vec3 from;
    float speed;
};

class PocketShotTest : public PhysicsFactsTest, public ::testing::WithParamInterface<PocketShot> {};

TEST_P(PocketShotTest, BallRolledIntoAPocketIsTaken) {
    const PocketShot& c = GetParam();
    const BallEventRecorder seen(engine);
    clearTableBut({"Ball5"});
    PoolBall* b = ball("Ball5");
    const PocketDef& pocket = def.pockets[c.pocket];
    place(*b, pocket.mouth + c.from);
    run(0.05f);
    launch(*b, glm::normalize(-c.from) * c.speed, true);
    run(2);
    ASSERT_EQ(seen.pockets.size(), 1u) << c.label;
    EXPECT_EQ(seen.pockets[0].first, pocket.triggerID) << c.label;
    EXPECT_EQ(seen.pockets[0].second, "Ball5");
}

INSTANTIATE_TEST_SUITE_P(
    Mouths, PocketShotTest,
    ::testing::Values(PocketShot{"corner, straight in", 0, {1.5f, 0, 1.5f}, 8},
                      PocketShot{"corner, 20 degrees off", 0, {1.9f, 0, 0.9f}, 8},
                      PocketShot{"far corner, straight in", 5, {-1.5f, 0, -1.5f}, 8},
                      PocketShot{"corner along the long rail", 3, {2.5f, 0, -0.13f}, 5},
                      PocketShot{"corner along the short rail", 2, {-0.13f, 0, 2.5f}, 5},
                      PocketShot{"middle, straight in", 1, {0, 0, 2.0f}, 8},
                      PocketShot{"middle, 30 degrees off", 4, {1.0f, 0, -1.73f}, 8},
                      PocketShot{"middle, fast", 1, {0.5f, 0, 2.0f}, 30}));

// A slow ball rolling along a rail past a middle pocket keeps its line and most of its speed:
// it neither drops in nor catches the far jaw.
TEST_F(PhysicsFactsTest, SlowBallAlongTheRailRollsPastTheMiddlePocket) {
    const BallEventRecorder seen(engine);
    clearTableBut({"Ball5"});
    PoolBall* b = ball("Ball5");
    // Touching the cushion's nose.
    const Vec3 from = spot(def.centerX() - 1.5f, def.clothMinZ + 0.121f);
    place(*b, from);
    run(0.05f);
    StepRecorder& rec = record({b});
    launch(*b, Vec3(3, 0, 0), true);
    run(2);
    EXPECT_TRUE(seen.pockets.empty());
    float before = 0, after = 0, lowestZ = 1e9f;
    for (const StepRecorder::Sample& s : rec.samples[0]) {
        if (s.position.x < def.centerX() - 0.6f) before = platform::length(s.velocity);
        if (after == 0 && s.position.x > def.centerX() + 0.6f) after = platform::length(s.velocity);
        lowestZ = std::min(lowestZ, s.position.z);
    }
    // 1.2 units of rolling at about 2.5 units/s cost about 0.6 of it.
    EXPECT_GT(after, before - 0.8f);
    EXPECT_GT(lowestZ, from.z - 0.01f);
    EXPECT_NEAR(b->transform().position().z, from.z, 0.01f);
}

// ---------------------------------------------------------------- full power

// Two balls at full speed side by side into a cushion, the leading one just ahead: continuous
// collision stops the leader at the cushion within a step, and the one behind, on a path clear
// of the leader's planned move, must stop where it meets the leader instead of running into
// it. At every step, from several distances to the cushion (units): no overlap beyond 0.01.
TEST_F(PhysicsFactsTest, ABallStoppedShortAtACushionIsNotRunInto) {
    clearTableBut({"WhiteBall", "Ball1"});
    PoolBall* lead = cue();
    PoolBall* behind = ball("Ball1");
    const float z = (def.clothMinZ + def.clothMaxZ) / 2;
    for (const float fromCushion : {0.03f, 0.1f, 0.17f}) {
        const float x = def.clothMinX + r + fromCushion;
        place(*lead, spot(x, z));
        place(*behind, spot(x + 2 * r + 0.02f, z + 0.5f * r));
        run(0.05f);
        StepRecorder& rec = record({lead, behind});
        const Vec3 v(-def.fullPowerSpeed, 0, 0);
        launch(*lead, v, false);
        launch(*behind, v, false);
        run(0.1f);
        float closest = 1e9f;
        for (std::size_t k = 0; k < rec.samples[0].size(); ++k)
            closest = std::min(closest, platform::distance(rec.samples[0][k].position,
                                                           rec.samples[1][k].position));
        ASSERT_GT(rec.samples[0].size(), 5u);
        EXPECT_GT(closest, 2 * r - 0.01f) << "from the cushion " << fromCushion;
        rec.gameObject().setActive(false);
    }
}

// Watches every ball at every physics step: none deeper in another than `overlapTolerance`,
// none passing through another between two steps, none beyond a cushion's line by more than
// `lineTolerance`, none further off the cloth than `offClothTolerance`; and at the end of a
// shot, none beyond the table's edge unless a pocket took it. Keeps the worst of each.
class TableWatch : public platform::Component {
public:
    TableDef def;
    float overlapTolerance = 0;
    float lineTolerance = 0;
    float offClothTolerance = 0;
    float pathTolerance = 0;
    float deepestOverlap = 0;
    float deepestPath = 0;
    float deepestInCushion = 0;
    float furthestOffCloth = 0;
    long faultCount = 0;
    std::vector<std::string> faults;

    void track(const std::vector<PoolBall*>& balls) {
        balls_.assign(balls.begin(), balls.end());
        last_.clear();
        for (PoolBall* b : balls) last_.push_back(b->transform().position());
    }
    void check() {
        std::vector<Vec3> now(balls_.size());
        for (std::size_t i = 0; i < balls_.size(); ++i)
            if (PoolBall* b = balls_[i].get()) {
                now[i] = b->transform().position();
                // A pocketed cue ball stays where its pocket caught it.
                if (!b->pocketed) checkTable(*b, now[i]);
            }
        const float contact = 2 * def.ballRadius;
        for (std::size_t i = 0; i < balls_.size(); ++i)
            for (std::size_t j = i + 1; j < balls_.size(); ++j) {
                // A pocketed ball is off the table: the others roll through it.
                if (!balls_[i] || !balls_[j] || balls_[i]->pocketed || balls_[j]->pocketed)
                    continue;
                const float overlap = contact - platform::distance(now[i], now[j]);
                deepestOverlap = std::max(deepestOverlap, overlap);
                if (overlap > overlapTolerance) fault(balls_[i], balls_[j], "overlap", overlap);
                // The relative motion over the step taken as straight: a bounce keeps it
                // outside the contact distance, a pass through crosses it.
                const Vec3 from = last_[i] - last_[j], d = now[i] - now[j] - from;
                const float t =
                    std::clamp(-glm::dot(from, d) / std::max(glm::dot(d, d), 1e-12f), 0.0f, 1.0f);
                const float depth = contact - platform::length(from + d * t);
                deepestPath = std::max(deepestPath, depth);
                if (depth > pathTolerance) fault(balls_[i], balls_[j], "passing through", depth);
            }
        last_ = now;
    }
    void endShot() {
        check();
        for (const platform::Ref<PoolBall>& ref : balls_) {
            PoolBall* b = ref.get();
            if (!b || b->pocketed) continue;
            const Vec3 p = b->transform().position();
            if (p.x < def.clothMinX || p.x > def.clothMaxX || p.z < def.clothMinZ ||
                p.z > def.clothMaxZ)
                report(b->gameObject().name() + " left the table unpocketed at " + str(p));
        }
    }

protected:
    void fixedUpdate() override { check(); }

private:
    std::vector<platform::Ref<PoolBall>> balls_;
    std::vector<Vec3> last_;

    static std::string str(Vec3 p) {
        // A char, not a one-letter string: GCC 12 at -O3 warns falsely here (-Wrestrict).
        return '(' + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
               ")";
    }
    void report(const std::string& what) {
        if (faultCount++ < 10) faults.push_back(what);
    }
    void fault(const platform::Ref<PoolBall>& a, const platform::Ref<PoolBall>& b, const char* what,
               float depth) {
        report(a->gameObject().name() + " and " + b->gameObject().name() + ": " + what + " by " +
               std::to_string(depth));
    }
    // Beyond a cushion's line where there is a cushion (not at a pocket's mouth), or off the
    // cloth.
    void checkTable(PoolBall& b, Vec3 p) {
        const float r = def.ballRadius;
        const float corner = def.cornerMouth / std::sqrt(2.0f), mid = def.middleMouth / 2;
        const float mx = def.centerX();
        float depth = 0;
        if ((p.x > def.clothMinX + corner && p.x < mx - mid) ||
            (p.x > mx + mid && p.x < def.clothMaxX - corner))
            depth = std::max({depth, def.clothMinZ + r - p.z, p.z - (def.clothMaxZ - r)});
        if (p.z > def.clothMinZ + corner && p.z < def.clothMaxZ - corner)
            depth = std::max({depth, def.clothMinX + r - p.x, p.x - (def.clothMaxX - r)});
        deepestInCushion = std::max(deepestInCushion, depth);
        if (depth > lineTolerance)
            report(b.gameObject().name() + " went into a cushion to " + str(p));
        const float off = std::abs(p.y - def.ballY);
        furthestOffCloth = std::max(furthestOffCloth, off);
        if (off > offClothTolerance) report(b.gameObject().name() + " left the cloth at " + str(p));
    }
};

// A thousand shots at the game's hardest stroke (11 m/s), in random
// directions from random free spots, on a fresh rack every ten shots and on the balls as they
// lie in between. Bullet answers a contact once the two touch, so for a step a ball sinks into
// what it hits by up to what continuous collision lets through: into another ball by at most
// 0.05 units (a fifth of a diameter), never crossing more than a quarter of it on the way
// between two steps; beyond a cushion's line by at most 0.03; and a centre never leaves the
// cloth's height by more than 0.015: a cushion presses a ball into the cloth by a thousandth,
// and a hard hit into a cluster of touching balls can lift one for a single step by about a
// hundredth (1 mm at the table's scale) before the cloth takes the lift back.
TEST_F(PhysicsFactsTest, FullPowerShotsNeverTunnelThroughBallsOrCushions) {
    platform::GameObject& watcher = engine.createObject("TableWatch");
    engine.dontDestroyOnLoad(watcher);
    TableWatch& watch = watcher.addComponent<TableWatch>();
    watch.def = def;
    watch.overlapTolerance = 0.05f;
    watch.pathTolerance = 0.0625f;
    watch.lineTolerance = 0.03f;
    watch.offClothTolerance = 0.015f;
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    const float edge = r + 0.05f;
    for (int shot = 0; shot < 1000; ++shot) {
        if (shot % 10 == 0 && shot > 0) {
            ASSERT_TRUE(engine.openScene(3));
            run(0.05f);
        }
        // Each shot starts from a still table.
        std::vector<PoolBall*> balls = engine.findObjectsOfType<PoolBall>();
        for (PoolBall* b : balls) place(*b, b->transform().position());
        WhiteBall* w = cue();
        w->pocketed = false;
        w->clear();
        Vec3 at;
        bool free = false;
        while (!free) {
            at = spot(uniform(def.clothMinX + edge, def.clothMaxX - edge),
                      uniform(def.clothMinZ + edge, def.clothMaxZ - edge));
            free = true;
            for (PoolBall* b : balls)
                if (b != w && platform::distance(b->transform().position(), at) < 2 * r + 0.02f)
                    free = false;
            for (const PocketDef& p : def.pockets)
                if (platform::distance(p.mouth, at) < 0.8f) free = false;
        }
        place(*w, at);
        watch.track(balls);
        const float heading = uniform(0, 2 * 3.14159265f);
        w->fireBall(Vec3(std::cos(heading), 0, std::sin(heading)) * def.fullPowerImpulse());
        // Until every ball is slow enough that a step moves it a fraction of a radius.
        for (int frame = 0; frame < 180; ++frame) {
            engine.frame(kFrame);
            float fastest = 0;
            for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
                fastest = std::max(fastest, platform::length(b->m_rigidbody->velocity()));
            if (frame > 10 && fastest < 3) break;
        }
        watch.endShot();
    }
    EXPECT_EQ(watch.faultCount, 0);
    for (const std::string& f : watch.faults) ADD_FAILURE() << f;
    RecordProperty("deepest_overlap", std::to_string(watch.deepestOverlap));
    RecordProperty("deepest_path", std::to_string(watch.deepestPath));
    RecordProperty("deepest_in_cushion", std::to_string(watch.deepestInCushion));
    RecordProperty("furthest_off_cloth", std::to_string(watch.furthestOffCloth));
}

}  // namespace
