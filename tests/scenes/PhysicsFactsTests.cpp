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
    };
    std::vector<platform::Rigidbody*> bodies;
    std::vector<std::vector<Sample>> samples;

protected:
    void fixedUpdate() override {
        samples.resize(bodies.size());
        for (std::size_t i = 0; i < bodies.size(); ++i)
            samples[i].push_back({bodies[i]->position(), bodies[i]->velocity()});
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

// Impulses 1.25, 2.3 (about 3 m/s), 5 and 10 on the cue ball.
INSTANTIATE_TEST_SUITE_P(CueSpeeds, HeadOnHitTest, ::testing::Values(7.4f, 13.5f, 29.4f, 58.8f));

class StunShotTest : public PhysicsFactsTest, public ::testing::WithParamInterface<float> {};

// A cue ball without spin that cuts a ball leaves along the tangent line, at right angles to the
// object ball, short of them by the (1-e)/2 of its speed it keeps along the line of centres
// (2.5 degrees at a half-ball hit): within 3 degrees. The object ball leaves along the line of
// centres, thrown off it by ball-to-ball friction by less than 5 degrees.
TEST_P(StunShotTest, CueBallLeavesAlongTheTangentLine) {
    const float cut = GetParam() / kDegrees;
    clearTableBut({"WhiteBall", "Ball1"});
    PoolBall* white = cue();
    PoolBall* object = ball("Ball1");
    const Vec3 target = spot(-9, 0);
    const Vec3 centres(std::cos(cut), 0, std::sin(cut));
    place(*object, target);
    // The cue ball comes straight along x and meets the object ball with its centre one
    // diameter behind it along the cut.
    const Vec3 ghost = target - 2 * r * centres;
    place(*white, ghost - Vec3(0.4f, 0, 0));
    run(0.05f);
    StepRecorder& rec = record({white, object});
    launch(*white, Vec3(20, 0, 0), false);
    run(0.15f);

    const auto& w = rec.samples[0];
    const auto& o = rec.samples[1];
    std::size_t k = 1;
    while (k < o.size() && platform::length(flat(o[k].velocity)) < 0.2f) ++k;
    ASSERT_LT(k, o.size());
    const float kept = (1 - def.ballBallRestitution) / 2;
    const float expected = std::atan2(std::sin(cut), kept * std::cos(cut)) * kDegrees;
    EXPECT_NEAR(angleBetween(w[k].velocity, o[k].velocity), expected, 3.0f);
    EXPECT_LT(angleBetween(o[k].velocity, centres), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(CutAngles, StunShotTest, ::testing::Values(15.0f, 30.0f, 45.0f, 60.0f));

// A rolling cue ball that hits half a ball first leaves along the tangent line, then its roll
// bends it forward onto a line about 34 degrees from its aim (the 30-degree rule of thumb):
// within 4 degrees, once it rolls again.
TEST_F(PhysicsFactsTest, RollingCueBallAtAHalfBallHitDeflectsAboutThirtyDegrees) {
    const float cut = 30 / kDegrees;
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
    EXPECT_NEAR(angleBetween(late, Vec3(1, 0, 0)), 33.7f, 4.0f);
}

// ---------------------------------------------------------------- ball against cushion

struct CushionCase {
    const char* label;
    // Inward normal of the rail and the point on the cushion line the ball aims at.
    Vec3 inward;
    float x, z;
    float incidence;
    float speed;
    bool rolling;
};

class CushionTest : public PhysicsFactsTest, public ::testing::WithParamInterface<CushionCase> {
protected:
    // Rebound angle from the normal and speeds in and out, for a ball sent at the cushion from
    // one side (+1) or the other (-1).
    struct Rebound {
        float angle = -1;
        float speedIn = 0;
        float speedOut = 0;
    };
    Rebound bounce(const CushionCase& c, float side) {
        PoolBall* b = cue();
        // Back on the table if the last bounce ran it into a pocket.
        b->resetBall();
        const Vec3 tangent = glm::cross(kUp, c.inward);
        const float a = c.incidence / kDegrees;
        const Vec3 dir = -c.inward * std::cos(a) + tangent * (side * std::sin(a));
        const Vec3 hit = spot(c.x, c.z);
        place(*b, hit - dir * 2.0f);
        run(0.05f);
        StepRecorder& rec = record({b});
        launch(*b, dir * c.speed, c.rolling);
        run(0.6f);
        engine.destroy(rec.gameObject());
        const auto& s = rec.samples[0];
        std::size_t k = 4;
        while (k < s.size() && glm::dot(s[k].velocity, c.inward) <= 0) ++k;
        Rebound out;
        if (k >= s.size()) return out;
        // Two steps before the contact is clear of it; the first step moving away is just after.
        const Vec3 in = s[k - 2].velocity, away = s[k].velocity;
        out.angle = angleBetween(away, c.inward);
        out.speedIn = platform::length(in);
        out.speedOut = platform::length(away);
        EXPECT_NEAR(angleBetween(-in, c.inward), c.incidence, 0.5f) << c.label;
        return out;
    }
};

// A ball leaves a cushion at the angle it came in at, within 5 degrees, and slower than it came;
// sent in from the other side it leaves at the same angle, within half a degree.
TEST_P(CushionTest, ReboundMirrorsTheIncidenceAndLosesSpeed) {
    const CushionCase& c = GetParam();
    clearTableBut({"WhiteBall"});
    const Rebound left = bounce(c, 1);
    const Rebound right = bounce(c, -1);
    for (const Rebound& rb : {left, right}) {
        ASSERT_GE(rb.angle, 0) << c.label << ": no rebound";
        EXPECT_NEAR(rb.angle, c.incidence, 5.0f) << c.label;
        EXPECT_LT(rb.speedOut, rb.speedIn) << c.label;
    }
    EXPECT_NEAR(left.angle, right.angle, 0.5f) << c.label;
}

const float kNearRail = TableDef::eightBall().clothMinZ + TableDef::eightBall().ballRadius;
const float kFarRail = TableDef::eightBall().clothMaxZ - TableDef::eightBall().ballRadius;
const float kHeadRail = TableDef::eightBall().clothMinX + TableDef::eightBall().ballRadius;
const float kFootRail = TableDef::eightBall().clothMaxX - TableDef::eightBall().ballRadius;

INSTANTIATE_TEST_SUITE_P(
    Incidences, CushionTest,
    ::testing::Values(CushionCase{"30 rolling medium", {0, 0, 1}, -10, kNearRail, 30, 14, true},
                      CushionCase{"45 rolling medium", {0, 0, 1}, -10, kNearRail, 45, 14, true},
                      CushionCase{"60 rolling medium", {0, 0, 1}, -10, kNearRail, 60, 14, true},
                      CushionCase{"30 rolling slow", {0, 0, 1}, -10, kNearRail, 30, 5, true},
                      CushionCase{"45 rolling slow", {0, 0, 1}, -10, kNearRail, 45, 5, true},
                      CushionCase{"60 rolling slow", {0, 0, 1}, -10, kNearRail, 60, 5, true},
                      CushionCase{"30 sliding hard", {0, 0, 1}, -10, kNearRail, 30, 40, false},
                      CushionCase{"45 sliding hard", {0, 0, 1}, -10, kNearRail, 45, 40, false},
                      CushionCase{"60 sliding hard", {0, 0, 1}, -10, kNearRail, 60, 40, false},
                      CushionCase{"far rail", {0, 0, -1}, -5, kFarRail, 45, 14, true},
                      CushionCase{"head rail", {1, 0, 0}, kHeadRail, 0.5f, 45, 14, true},
                      CushionCase{"foot rail", {-1, 0, 0}, kFootRail, -0.5f, 45, 14, true}));

// ---------------------------------------------------------------- rest and rolling

TEST_F(PhysicsFactsTest, RackedBallsStayAtRest) {
    std::vector<std::pair<PoolBall*, Vec3>> start;
    for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
        start.emplace_back(b, b->transform().position());
    ASSERT_EQ(start.size(), 16u);
    run(10);
    for (const auto& [b, at] : start) {
        EXPECT_LT(platform::distance(b->transform().position(), at), 0.002f)
            << b->gameObject().name();
        EXPECT_LT(platform::length(b->m_rigidbody->velocity()), 0.01f) << b->gameObject().name();
        EXPECT_EQ(b->m_state, PoolBall::State::IDLE) << b->gameObject().name();
    }
}

class RollingStopTest : public PhysicsFactsTest, public ::testing::WithParamInterface<float> {};

// A rolling ball slows by drag k·v and rolling resistance a = mu_r·g, so it stops after
// (v0 - (a/k)·ln(1 + k·v0/a)) / k (v0²/(2·a) without drag): within 3 percent, and on a straight
// line even along a diagonal.
TEST_P(RollingStopTest, RollingBallStopsWhereDragAndResistanceSay) {
    const float v0 = GetParam();
    const float k = def.ballDrag, a = def.clothRollingResistance * def.gravity;
    const float expected = (v0 - a / k * std::log(1 + k * v0 / a)) / k;
    clearTableBut({"WhiteBall"});
    PoolBall* b = cue();
    const Vec3 from = spot(-12.8f, -2.4f);
    // A diagonal: a roll braked axis by axis would bend off it.
    const Vec3 dir = glm::normalize(Vec3(10, 0, 4));
    place(*b, from);
    run(0.05f);
    launch(*b, dir * v0, true);
    run(std::log(1 + k * v0 / a) / k + 0.5f);
    const Vec3 travel = flat(b->transform().position() - from);
    EXPECT_NEAR(platform::length(travel), expected, 0.03f * expected);
    EXPECT_LT(platform::length(travel - dir * glm::dot(travel, dir)), 0.01f);
    EXPECT_LT(platform::length(b->m_rigidbody->velocity()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, RollingStopTest, ::testing::Values(1.0f, 2.5f, 5.0f));

// A medium stroke (impulse 2.3, about 3 m/s) sends the cue ball further than the table's length
// and every ball is done within 8 seconds; yet a slow ball does not stop dead: from 1 unit/s a
// rolling ball takes 1.7 s to stop, and the cue ball takes more than a second.
TEST_F(PhysicsFactsTest, MediumShotCrossesTheTableAndStopsWithinSeconds) {
    clearTableBut({"WhiteBall"});
    WhiteBall* w = cue();
    StepRecorder& rec = record({w});
    w->fireBall(Vec3(2.3f, 0, 0));
    const float took = runUntilRest(20);
    EXPECT_GT(took, 0.0f);
    EXPECT_LT(took, 8.0f);
    const auto& s = rec.samples[0];
    float path = 0;
    std::size_t lastFast = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        path += platform::distance(s[i].position, s[i - 1].position);
        if (platform::length(s[i].velocity) >= 1) lastFast = i;
    }
    std::size_t still = lastFast;
    while (still < s.size() && platform::length(s[still].velocity) >= 0.01f) ++still;
    EXPECT_GT(path, def.length());
    ASSERT_LT(still, s.size());
    EXPECT_GT((still - lastFast) * engine.time().fixedDeltaTime, 1.0f);
}

// The hardest stroke into the rack's apex spreads it: nearly every ball leaves its spot by more
// than a diameter, the balls end spread over more than half the table's length, and all is
// done within 12 seconds.
TEST_F(PhysicsFactsTest, FullPowerBreakSpreadsTheRack) {
    std::vector<std::pair<platform::Ref<PoolBall>, Vec3>> rack;
    for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
        if (!b->isCueBall()) rack.emplace_back(b, b->transform().position());
    strikeAt(ball("Ball1")->transform().position(), 10);
    const float took = runUntilRest(30);
    EXPECT_GT(took, 0.0f);
    EXPECT_LT(took, 12.0f);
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

// ---------------------------------------------------------------- pockets

struct PocketShot {
    const char* label;
    int pocket;  // index into the table's pockets
    // Where the ball starts, relative to the pocket's mouth, and how fast it rolls at it.
    Vec3 from;
    float speed;
};

class PocketShotTest : public PhysicsFactsTest, public ::testing::WithParamInterface<PocketShot> {};

TEST_P(PocketShotTest, BallRolledIntoAPocketIsTaken) {
    const PocketShot& c = GetParam();
    HubRecorder hub;
    clearTableBut({"Ball5"});
    PoolBall* b = ball("Ball5");
    const PocketDef& pocket = def.pockets[c.pocket];
    place(*b, pocket.mouth + c.from);
    run(0.05f);
    launch(*b, glm::normalize(-c.from) * c.speed, true);
    run(2);
    ASSERT_EQ(hub.pockets.size(), 1u) << c.label;
    EXPECT_EQ(hub.pockets[0].first, pocket.triggerID) << c.label;
    EXPECT_EQ(hub.pockets[0].second, "Ball5");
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
    HubRecorder hub;
    clearTableBut({"Ball5"});
    PoolBall* b = ball("Ball5");
    // Touching the cushion's nose.
    const Vec3 from = spot(def.centerX() - 1.5f, def.clothMinZ + 0.121f);
    place(*b, from);
    run(0.05f);
    StepRecorder& rec = record({b});
    launch(*b, Vec3(3, 0, 0), true);
    run(2);
    EXPECT_TRUE(hub.pockets.empty());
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
        return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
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

// A thousand shots at the game's hardest stroke (impulse 10, about 13 m/s), in random
// directions from random free spots, on a fresh rack every ten shots and on the balls as they
// lie in between. Bullet answers a contact once the two touch, so for a step a ball sinks into
// what it hits by up to what continuous collision lets through: into another ball by at most
// 0.05 units (a fifth of a diameter), never crossing more than a quarter of it on the way
// between two steps; beyond a cushion's line by at most 0.03; and a centre never leaves the
// cloth's height by more than 0.06.
TEST_F(PhysicsFactsTest, FullPowerShotsNeverTunnelThroughBallsOrCushions) {
    platform::GameObject& watcher = engine.createObject("TableWatch");
    engine.dontDestroyOnLoad(watcher);
    TableWatch& watch = watcher.addComponent<TableWatch>();
    watch.def = def;
    watch.overlapTolerance = 0.05f;
    watch.pathTolerance = 0.0625f;
    watch.lineTolerance = 0.03f;
    watch.offClothTolerance = 0.06f;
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
        w->fireBall(Vec3(std::cos(heading), 0, std::sin(heading)) * 10.0f);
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
