#include "SearchFixture.h"
#include "common/SceneIndex.h"

using platform::Vec3;

namespace {

// Rail points round to the nearest whole number, a half to the even neighbour.
TEST(GeometricSearch, RailPointsRoundHalvesToEven) {
    const std::pair<float, float> cases[] = {{2.5f, 2},   {3.5f, 4},    {-2.5f, -2}, {-3.5f, -4},
                                             {-7.5f, -8}, {-8.5f, -8},  {2.49f, 2},  {-1.9f, -2},
                                             {0.5f, 0},   {-13.3f, -13}};
    for (const auto& [v, rounded] : cases) EXPECT_EQ(GeometricSearch::redondear(v), rounded) << v;
}

class GeometricSearchTest : public SearchFixture {
protected:
    // The ghost-ball point for sending `name` into pocket marker k.
    Vec3 ghostPoint(const char* name, int k) {
        const Vec3 b = ball(name)->transform().position();
        Vec3 u = b - pocket(k);
        u.y = 0;
        return b + platform::normalizeOrZero(u) * GeometricSearch::kGhostBallOffset;
    }
    const std::vector<disparoValido>& records(int candidate) {
        return geometric().bolasUtilesPosibles()[std::size_t(candidate)].listaDisparos;
    }
    void expectAimedAt(const ShotRecorder::Shot& shot, Vec3 point) {
        EXPECT_TRUE(shot.atPoint);
        EXPECT_NEAR(platform::distance(shot.point, point), 0, 1e-4f)
            << shot.point.x << ", " << shot.point.z;
    }
};

class CleanShotTest : public GeometricSearchTest, public ::testing::WithParamInterface<int> {};

// A pocket shot whose paths and sweep are clear is played at once, without evaluating the later
// candidates, at the ghost-ball point for the pocket (the last marker here). The power is the
// table's in every scene: the player alone divides it in scenes 3 and 5.
TEST_P(CleanShotTest, IsPlayedAtOnce) {
    openSearch(GetParam());
    layOut(onCloth(-8.1f, 0), {{"Ball3", onCloth(-5, 1.5f)}, {"Ball5", onCloth(-10, -2)}});
    candidates({"Ball3", "Ball5"});
    startLevel(2);
    ASSERT_TRUE(runSearch());
    const ShotRecorder::Shot& shot = onlyShot();
    expectAimedAt(shot, ghostPoint("Ball3", 5));
    EXPECT_EQ(shot.power, float(expectedPower("Ball3", 5)));
    EXPECT_EQ(shot.timeScale, 1.0f);
    EXPECT_TRUE(records(1).empty()) << "the second candidate was evaluated";
    EXPECT_EQ(geometric().lastPocket(), 5);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CleanShotTest,
                         ::testing::Values(SceneIndex::EightBallRace, SceneIndex::EightBallClassic,
                                           SceneIndex::NineBall));

struct BlockCase {
    const char* label;
    // Where a third ball stands: on the cue ball's path to the ghost-ball point, or on the
    // struck ball's path to the pocket.
    Vec3 blocker;
    friend void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.label; }
};

class BlockedShotTest : public GeometricSearchTest,
                        public ::testing::WithParamInterface<BlockCase> {};

// The straight cast accepts only the candidate itself: any other ball on either path scores the
// shot as blocked, and the ghosts standing on the balls' spots are never met. A blocked shot
// stays in the choice.
TEST_P(BlockedShotTest, AnotherBallOnAPathBlocksTheShot) {
    openSearch();
    layOut(onCloth(-8.1f, 0), {{"Ball3", onCloth(-5, 1.5f)}, {"Ball7", GetParam().blocker}});
    candidates({"Ball3"});
    startLevel(2);
    ASSERT_TRUE(runSearch());
    bool blocked = false;
    for (const disparoValido& r : records(0)) {
        EXPECT_FALSE(r.entraDentro);
        if (r.posTronera == pocket(5)) {
            blocked = true;
            EXPECT_EQ(r.distanciaTronera, GeometricSearch::kBlocked);
            EXPECT_NEAR(platform::distance(r.direccion, ghostPoint("Ball3", 5)), 0, 1e-4f);
        }
    }
    EXPECT_TRUE(blocked) << "the pocket was not evaluated";
    EXPECT_EQ(onlyShot().atPoint, true);
}

INSTANTIATE_TEST_SUITE_P(Paths, BlockedShotTest,
                         ::testing::Values(BlockCase{"cue_ball_path", onCloth(-6.6f, 0.78f)},
                                           BlockCase{"pocket_path", onCloth(-3.4f, 2.27f)}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// The two rail points of the fan both lie on the +x side of the ball (or both on the -x side):
// the box opens towards that side, so the corner pockets there are in reach although their
// rounded x lies outside the rail points'; the middle pockets behind the ball are not. A pocket in
// the box that asks for too thin a cut is out of reach as well.
struct FanCase {
    const char* label;
    Vec3 cueAt, ballAt;
    std::array<bool, 6> inReach;
    friend void PrintTo(const FanCase& c, std::ostream* os) { *os << c.label; }
};

class PocketsInReachTest : public GeometricSearchTest,
                           public ::testing::WithParamInterface<FanCase> {};

TEST_P(PocketsInReachTest, FollowTheFanOfRailPoints) {
    const FanCase& c = GetParam();
    openSearch();
    layOut(c.cueAt, {{"Ball3", c.ballAt}});
    candidates({"Ball3"});
    startLevel(2);
    engine.frame(kFrame);
    ASSERT_EQ(geometric().state(), GeometricSearch::State::NextCandidate);
    engine.frame(kFrame);
    ASSERT_EQ(geometric().state(), GeometricSearch::State::PlaceGhosts);
    engine.frame(kFrame);
    ASSERT_EQ(geometric().state(), GeometricSearch::State::FindPocketsInReach);
    engine.frame(kFrame);
    EXPECT_EQ(geometric().pocketsInReach(), c.inReach);
    EXPECT_EQ(search()->probe().lastFrameWork().railRays, 2);
}

INSTANTIATE_TEST_SUITE_P(Fans, PocketsInReachTest,
                         ::testing::Values(FanCase{"towards_the_foot",
                                                   onCloth(-9, 0),
                                                   onCloth(-7, 0),
                                                   {false, false, true, false, false, true}},
                                           // The middle pockets lie in the box too, but
                                           // beside the ball: a cut of some 80 degrees.
                                           FanCase{"towards_the_head",
                                                   onCloth(-5, 0),
                                                   onCloth(-7, 0),
                                                   {true, false, false, true, false, false}},
                                           // Straight at the long rail near the head: the rail
                                           // points span x -12 to -10, which holds no pocket.
                                           FanCase{"into_a_rail",
                                                   onCloth(-11, 0),
                                                   onCloth(-11, 2),
                                                   {false, false, false, false, false, false}}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// A ball with no pocket in reach before any other candidate had one gets an untested record
// aimed at its nearest pocket; with two such balls the earlier one's is played.
TEST_F(GeometricSearchTest, NoPocketInReachYetAimsAtTheNearestPocket) {
    openSearch();
    layOut(onCloth(-11.5f, 0), {{"Ball3", onCloth(-11.5f, 2)}, {"Ball5", onCloth(-11.5f, -2)}});
    for (const auto& [order, first, nearest] :
         {std::tuple{std::vector<const char*>{"Ball3", "Ball5"}, "Ball3", 3},
          std::tuple{std::vector<const char*>{"Ball5", "Ball3"}, "Ball5", 0}}) {
        SCOPED_TRACE(first);
        player()->shots.clear();
        player()->bolasUtiles.clear();
        for (const char* n : order) player()->bolasUtiles.emplace_back(ball(n));
        startLevel(2);
        ASSERT_TRUE(runSearch());
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(records(i).size(), 1u);
            EXPECT_EQ(records(i)[0].distanciaTronera, GeometricSearch::kNoPocketYet);
        }
        EXPECT_EQ(records(0)[0].posTronera, pocket(nearest));
        expectAimedAt(onlyShot(), ghostPoint(first, nearest));
        EXPECT_EQ(onlyShot().power, float(expectedPower(first, nearest)));
    }
}

// The cue ball back on its spot after a foul, the ball on just off the near long rail: no pocket
// is in reach, and the nearest pocket, the corner behind the ball, asks for a cut of over 90
// degrees, which the cue ball can only graze. The untested record goes to the nearest pocket it
// can cut the ball into, the middle one, so the cue ball meets the ball instead of missing it
// turn after turn from the same spot.
TEST_F(GeometricSearchTest, NoPocketInReachYetSkipsAPocketTheCueBallCannotCutInto) {
    openSearch(SceneIndex::NineBall);
    layOut(onCloth(-11, 0), {{"Ball2", onCloth(-10.5f, -1.98f)}});
    candidates({"Ball2"});
    startLevel(2);
    ASSERT_TRUE(runSearch());
    ASSERT_EQ(records(0).size(), 1u);
    const disparoValido& record = records(0)[0];
    EXPECT_EQ(record.distanciaTronera, GeometricSearch::kNoPocketYet);
    EXPECT_EQ(record.posTronera, pocket(1));
    expectAimedAt(onlyShot(), ghostPoint("Ball2", 1));
    // The corner was the nearer one.
    const Vec3 b = ball("Ball2")->transform().position();
    EXPECT_LT(platform::distance(b, pocket(0)), platform::distance(b, pocket(1)));
}

// The cue ball back on its spot in nine-ball, the 1 two and a half diameters off it: the middle
// pocket lies in the fan's coarse box, but sending the 1 there is a cut of 78 degrees,
// a graze the fast cue ball passes through without touching it, from the same spot turn after
// turn. No record is for it, and the shot played is one the cue ball can cut.
TEST_F(GeometricSearchTest, APocketThatAsksForTooThinACutIsNotPlayed) {
    openSearch(SceneIndex::NineBall);
    layOut(onCloth(-11, 0), {{"Ball1", onCloth(-10.3634f, 0.096f)}});
    candidates({"Ball1"});
    startLevel(2);
    ASSERT_TRUE(runSearch());
    for (const disparoValido& r : records(0)) EXPECT_NE(r.posTronera, pocket(1));
    const ShotRecorder::Shot& shot = onlyShot();
    ASSERT_TRUE(shot.atPoint);
    const Vec3 b = ball("Ball1")->transform().position(), w = cue()->transform().position();
    Vec3 run = shot.point - w, toBall = b - w;
    run.y = toBall.y = 0;
    // The ball's centre stands well inside the two radii of the cue ball's line.
    const float miss = glm::length(glm::cross(platform::normalizeOrZero(run), toBall));
    EXPECT_LT(miss, GeometricSearch::kGhostBallOffset *
                            std::sin(glm::radians(GeometricSearch::kMaxCutDegrees)) +
                        1e-3f);
}

// A ball with no pocket in reach after an earlier candidate had some gets an untested record for
// the pocket evaluated last. Here every shot of the first candidate is blocked at the cue ball,
// and the first of its blocked shots is played.
TEST_F(GeometricSearchTest, NoPocketInReachAfterAnotherHadSomeFallsBackToTheLastPocket) {
    openSearch();
    layOut(onCloth(-11, 0),
           {{"Ball5", onCloth(-9, 0)}, {"Ball3", onCloth(-11, 2)}, {"Ball7", onCloth(-10.6f, 0)}});
    candidates({"Ball5", "Ball3"});
    startLevel(2);
    ASSERT_TRUE(runSearch());
    ASSERT_FALSE(records(0).empty());
    for (const disparoValido& r : records(0))
        EXPECT_EQ(r.distanciaTronera, GeometricSearch::kBlocked);
    ASSERT_EQ(records(1).size(), 1u);
    const disparoValido& fallback = records(1)[0];
    EXPECT_EQ(fallback.distanciaTronera, GeometricSearch::kNoPocketNow);
    EXPECT_EQ(fallback.distBallToPocket, GeometricSearch::kFallbackBallToPocket);
    EXPECT_EQ(fallback.posTronera, pocket(5));
    EXPECT_NEAR(platform::distance(fallback.direccion, ghostPoint("Ball3", 5)), 0, 1e-4f);
    expectAimedAt(onlyShot(), records(0)[0].direccion);
}

// On a table without pockets no evaluation leaves a record: the blind shot.
TEST_F(GeometricSearchTest, NoRecordAtAllTakesTheBlindShot) {
    openSearch(SceneIndex::ThreeCushion, TableDef::threeCushion());
    candidates({"Ball1", "Ball3"});
    startLevel(2);
    ASSERT_TRUE(runSearch());
    const ShotRecorder::Shot& shot = onlyShot();
    EXPECT_FALSE(shot.atPoint);
    EXPECT_EQ(shot.index, -1);
    EXPECT_EQ(shot.power, float(PowerTable::kBlindPower));
    EXPECT_EQ(shot.timeScale, 1.0f);
}

}  // namespace
