// The three-cushion search on the real carom table: it plays its strokes on a copy of the table,
// a slice a frame, without moving a real ball; its levels differ by their candidates; the stroke
// it chooses scores when the real table plays it; and whole computer matches of either rule
// choice end, the stronger level ahead.

#include <sstream>

#include "ComputerFixture.h"
#include "ShotRecorder.h"
#include "ai/CaromSearch.h"
#include "ai/ServedPlayer.h"
#include "app/CommandLine.h"
#include "app/MatchRunner.h"
#include "common/HubListeners.h"
#include "common/SceneIndex.h"
#include "cue/PoolCue.h"
#include "scenes/GameScenes.h"

namespace {

using platform::Vec3;

struct Layout {
    const char* label;
    Vec3 white, yellow, red;
    friend void PrintTo(const Layout& l, std::ostream* os) { *os << l.label; }
};

class CaromSearchTest : public ComputerFixture {
protected:
    platform::Ref<platform::Component> served;
    ServedPlayer player{served};
    std::vector<ShotVerdict> verdicts;
    HubSubscription listening;

    void open(bool official) {
        RunState::of(engine).officialRules = official;
        listening = HubListeners::of(engine).add([this](BaseGameManager& h) {
            return subscriptions(h.onShotJudged.subscribeScoped(this, &CaromSearchTest::heard));
        });
        ComputerFixture::open(SceneIndex::ThreeCushion, 2, 0);
        auto& recorder = engine.activeScene().createObject("Recorder").addComponent<ShotRecorder>();
        recorder.m_whiteBall = &cueBall();
        served = &recorder;
        engine.frame(kFrame);
    }
    void heard(const ShotVerdict& v) { verdicts.push_back(v); }
    void lay(const Layout& l) {
        place(cueBall(), l.white.x, l.white.z);
        place(*ball("Ball1"), l.yellow.x, l.yellow.z);
        place(*ball("Ball3"), l.red.x, l.red.z);
        engine.frame(kFrame);
    }
    std::vector<Vec3> ballsAt() {
        return {cueBall().transform().position(), ball("Ball1")->transform().position(),
                ball("Ball3")->transform().position()};
    }

    // Runs `search` a step a frame, as the table's search component does, to its shot; checks
    // every frame's share of work and that the real balls stay where they are.
    std::optional<ChosenShot> search(CaromSearch& s) {
        const std::vector<Vec3> before = ballsAt();
        for (int frame = 0; frame < 20000; ++frame) {
            engine.frame(kFrame);
            std::optional<ChosenShot> shot = s.step();
            EXPECT_LE(s.lastFrameSteps(), CaromSearch::kStepsPerFrame);
            if (!shot) continue;
            const std::vector<Vec3> after = ballsAt();
            for (std::size_t i = 0; i < before.size(); ++i)
                EXPECT_LT(platform::distance(before[i], after[i]), 1e-4f) << "ball " << i;
            return shot;
        }
        return std::nullopt;
    }
    // Plays the chosen stroke on the real table as the computer's cue would, to its verdict.
    const ShotVerdict* play(const ChosenShot& shot) {
        const PoolCue* cue = engine.findObjectOfType<PoolCue>();
        if (!cue || !shot.power) return nullptr;
        WhiteBall& white = cueBall();
        Vec3 towards = shot.point - white.transform().position();
        towards.y = 0;
        verdicts.clear();
        white.fireBall(platform::normalizeOrZero(towards) *
                       (cue->power * float(*shot.power) / 100));
        for (int i = 0; i < int(30 / kFrame) && verdicts.empty(); ++i) engine.frame(kFrame);
        return verdicts.empty() ? nullptr : &verdicts.front();
    }
};

const Layout kBreak{"break", {-10.45f, 0, 0.68f}, {-10.45f, 0, 0}, {-4.75f, 0, 0}};
const Layout kLayouts[] = {
    kBreak,
    {"spread", {-12.0f, 0, -2.0f}, {-6.0f, 0, 1.5f}, {-3.5f, 0, -1.0f}},
    {"near_the_rail", {-8.0f, 0, 2.7f}, {-11.5f, 0, -1.0f}, {-5.0f, 0, 0.5f}},
};

// The copy plays as the real table: most strokes the search chose for their points score on
// it. Not every one: a three-cushion point is a window a fifth of a degree wide, and Bullet's
// solver order follows the history of its pairs, which the real world has (the bodies made in
// the scene's order, the preview's ghosts come and gone) and a fresh copy lacks; the last bits
// of a cushion rebound part with it, and after three cushions that is enough to lose a point
// now and then. Some layouts have no point the search can be sure of; most have.
TEST_F(CaromSearchTest, LevelTwosPointStrokesMakeRealThreeCushionPoints) {
    open(true);
    int found = 0, scored = 0;
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.label);
        lay(layout);
        CaromSearch s(player, 2, true);
        const std::optional<ChosenShot> shot = search(s);
        ASSERT_TRUE(shot);
        if (s.bestScore() < 3.0f) continue;
        ++found;
        const ShotVerdict* v = play(*shot);
        ASSERT_NE(v, nullptr);
        if (v->scored && v->cushionsBeforeSecondBall >= 3) ++scored;
    }
    EXPECT_GE(found * 3, int(std::size(kLayouts)) * 2);
    EXPECT_GE(scored * 3, found * 2) << scored << " of " << found << " chosen points scored";
}

// A point's window of directions is far narrower than the planned strokes' spacing: the finer
// rounds about the near misses find one. The master's, over its finer grid, find one in every
// layout, the break among them; level 2's in most (the test above), since on the spread layout
// its grid falls wide of a window under a fifth of a degree.
TEST_F(CaromSearchTest, TheMastersFinerRoundsFindAPointInEveryLayout) {
    open(true);
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.label);
        lay(layout);
        CaromSearch s(player, SettingsKeys::kMasterLevel, true);
        ASSERT_TRUE(search(s));
        EXPECT_GE(s.bestScore(), 3.0f);
    }
}

TEST_F(CaromSearchTest, TheLevelsDifferByTheNumberOfStrokesTheyTry) {
    open(true);
    lay(kBreak);
    int previous = 0;
    for (int level : {0, 1, 2, 3}) {
        SCOPED_TRACE(level);
        CaromSearch s(player, level, true);
        const std::optional<ChosenShot> shot = search(s);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->kind, ChosenShot::Kind::AtPoint);
        ASSERT_TRUE(shot->power);
        const std::vector<int>& powers = CaromSearch::strengthOf(level).powers;
        EXPECT_NE(std::find(powers.begin(), powers.end(), *shot->power), powers.end());
        EXPECT_GT(s.trialsPlayed(), previous);
        previous = s.trialsPlayed();
    }
}

// Under the game's own rules any carom scores, and the search plays for one.
TEST_F(CaromSearchTest, UnderTheGamesOwnRulesItsStrokeMakesTheCarom) {
    open(false);
    lay(kLayouts[1]);
    CaromSearch s(player, 1, false);
    const std::optional<ChosenShot> shot = search(s);
    ASSERT_TRUE(shot);
    EXPECT_GE(s.bestScore(), 2.0f);
    const ShotVerdict* v = play(*shot);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->scored);
}

TEST_F(CaromSearchTest, WithoutACueBallItTakesTheBlindShot) {
    open(true);
    served = nullptr;
    CaromSearch s(player, 2, true);
    const std::optional<ChosenShot> shot = s.step();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->kind, ChosenShot::Kind::Blind);
}

MatchRunner::Result playMatch(bool official, std::array<int, 2> levels, std::uint64_t seed) {
    CommandLine options;
    options.headless = true;
    options.scene = SceneIndex::ThreeCushion;
    options.matches = 1;
    options.levels = levels;
    options.officialRules = official;
    std::ostringstream out, err;
    MatchRunner::Result result = MatchRunner(options, out, err).play(seed);
    EXPECT_EQ(err.str(), "");
    return result;
}

TEST(CaromComputerMatches, LevelTwoBeatsLevelZeroFromEitherSeat) {
    int wins = 0, played = 0;
    for (std::uint64_t seed : {1u, 2u, 3u})
        for (int seat : {0, 1}) {
            const MatchRunner::Result r =
                playMatch(false, seat == 0 ? std::array{2, 0} : std::array{0, 2}, seed);
            EXPECT_EQ(r.stalled, "");
            ++played;
            if (r.winner == seat) ++wins;
        }
    EXPECT_GE(wins, played - 1);
}

// One whole computer match, told by its verdicts: each seat's points, the real three-cushion ones
// among them, and its innings (the visits that ended with a miss, and the last one).
class CaromTally {
public:
    static constexpr float kFrame = 1.0f / 60;
    std::array<int, 2> points{}, realPoints{}, innings{};
    int winner = -1;

    CaromTally(bool official, std::array<int, 2> levels, std::uint64_t seed)
        : engine_(configFor(seed)) {
        GameScenes::registerAll(engine_);
        engine_.settings().setInt(SettingsKeys::nomHumans, 0);
        engine_.settings().setInt(SettingsKeys::nomAI, 2);
        RunState::of(engine_).isUk = true;
        RunState::of(engine_).officialRules = official;
        if (!engine_.openScene(SceneIndex::ThreeCushion)) return;
        // As the match runner starts its matches: the players exist after the first frame, and
        // the seed's shake of the balls makes each match its own.
        engine_.frame(kFrame);
        MatchRunner::applyLevels(engine_, levels);
        platform::Random& random = engine_.random();
        constexpr float shake = MatchRunner::kShake;
        for (PoolBall* ball : engine_.findObjectsOfType<PoolBall>())
            ball->transform().setPosition(
                ball->transform().position() +
                Vec3(random.range(-shake, shake), 0, random.range(-shake, shake)));
        for (long frame = 0; frame < long(3600 / kFrame) && winner < 0; ++frame)
            engine_.frame(kFrame);
    }

private:
    static platform::EngineConfig configFor(std::uint64_t seed) {
        platform::EngineConfig config;
        config.seed = seed;
        return config;
    }
    void heard(const ShotVerdict& v) {
        const auto seat = std::size_t(shooter_);
        if (v.scored) {
            ++points[seat];
            if (v.cushionsBeforeSecondBall >= 3) ++realPoints[seat];
        }
        if (v.nextTurn != shooter_ || v.decided) ++innings[seat];
        if (v.decided) winner = v.winner;
        shooter_ = v.nextTurn;
    }

    platform::Engine engine_;
    int shooter_ = 0;
    HubSubscription listening_ = HubListeners::of(engine_).add([this](BaseGameManager& hub) {
        return subscriptions(hub.onShotJudged.subscribeScoped(this, &CaromTally::heard));
    });
};

// Under the game's own rules any carom scores; level 2 still plays for the real point.
TEST(CaromComputerMatches, LevelTwosPointsAreMostlyRealThreeCushionPointsUnderTheGamesOwnRules) {
    int points = 0, real = 0;
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        const CaromTally t(false, {2, 2}, seed);
        EXPECT_GE(t.winner, 0) << seed;
        points += t.points[0] + t.points[1];
        real += t.realPoints[0] + t.realPoints[1];
    }
    EXPECT_GE(real * 2, points) << real << " of " << points;
}

TEST(CaromComputerMatches, AnOfficialMatchAtTheEasyLevelEndsAtFifteen) {
    const MatchRunner::Result r = playMatch(true, {0, 0}, 5);
    EXPECT_EQ(r.stalled, "");
    ASSERT_TRUE(r.winner == 0 || r.winner == 1);
    EXPECT_GE(r.legalPots, 15);
}

}  // namespace
