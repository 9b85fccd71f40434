// The computer's memory of its shots: a shot that failed from a table is not played again from
// that table, while a shot that scored, or one from a table that has changed, may be.

#include <string>

#include "ai/ComputerFixture.h"
#include "ai/ShotMemory.h"
#include "common/SceneIndex.h"
#include "common/ShotVerdict.h"

using platform::Vec3;

namespace {

Vec3 turned(Vec3 d, float degrees) {
    return platform::angleAxis(degrees, Vec3(0, 1, 0)) * d;
}

TEST(ShotMemory, RemembersOnlyTheFailedShotFromTheSameTable) {
    const ShotMemory::Table table{Vec3(-11, -2.3f, 0), Vec3(-10.4f, -2.3f, 0.1f),
                                  Vec3(ShotMemory::kOffTable)};
    const Vec3 shot(0.86f, 0.02f, 0.51f);
    struct Case {
        const char* what;
        bool failed;
        float ballMoves;
        float turn;
        float power;
        bool refused;
    };
    const Case cases[] = {
        {"the failed shot again", true, 0, 0, 80, true},
        {"the failed shot, its height aside and a hair off", true, 0.005f, 0.3f, 83, true},
        {"a shot that scored", false, 0, 0, 80, false},
        {"a ball moved since", true, 0.02f, 0, 80, false},
        {"another direction", true, 0, 1, 80, false},
        {"another power", true, 0, 0, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShotMemory memory;
        memory.struck(table, shot, 80);
        memory.ended(c.failed);
        ShotMemory::Table now = table;
        now[1].x += c.ballMoves;
        EXPECT_EQ(memory.failedBefore(now, turned(shot, c.turn), c.power), c.refused);
    }
}

TEST(ShotMemory, KeepsTheLastEndingOfAStruckShotAndForgetsTheOldestPastItsCapacity) {
    const Vec3 shot(1, 0, 0);
    const auto tableNo = [](std::size_t i) {
        return ShotMemory::Table{Vec3(float(i) * 0.1f, 0, 0)};
    };
    ShotMemory memory;
    memory.ended(true);
    EXPECT_EQ(memory.size(), 0u);
    memory.struck(tableNo(0), shot, 50);
    memory.withdrawn();
    memory.ended(true);
    EXPECT_EQ(memory.size(), 0u);
    memory.struck(tableNo(0), shot, 50);
    memory.ended(true);
    memory.struck(tableNo(0), shot, 50);
    memory.ended(false);
    EXPECT_EQ(memory.size(), 1u);
    EXPECT_FALSE(memory.failedBefore(tableNo(0), shot, 50));
    for (std::size_t i = 1; i <= ShotMemory::kCapacity; ++i) {
        memory.struck(tableNo(i), shot, 50);
        memory.ended(true);
    }
    EXPECT_EQ(memory.size(), ShotMemory::kCapacity);
    EXPECT_TRUE(memory.failedBefore(tableNo(ShotMemory::kCapacity), shot, 50));
    EXPECT_TRUE(memory.failedBefore(tableNo(1), shot, 50));
}

class ComputerMemory : public ComputerFixture {
protected:
    // A nine-ball computer that starts no turn by itself, the cue ball on its spot and the 1
    // near it; the shots are handed to it directly.
    AIPlayer& computerAtTheTable() {
        open(SceneIndex::NineBall, 0, 1);
        AIPlayer& player = *computer(0);
        player.m_gameOver = true;
        keepOnly({"Ball1", "Ball2"});
        place(cueBall(), -11, 0);
        place(*ball("Ball1"), -10.36f, 0.1f);
        place(*ball("Ball2"), -6, 1.5f);
        engine.frame(kFrame);
        return player;
    }
    // The shot towards `point` handed to `player` in a turn of its own; where it faces then.
    Vec3 handed(AIPlayer& player, Vec3 point, float power) {
        // A new turn: the last one's shot no longer holds the cue.
        player.setEnabled(false);
        player.setEnabled(true);
        player.DisparBolaApuntando(point, power, -1);
        return cueBall().transform().forward();
    }
    void judged(bool scored) {
        ShotVerdict v;
        v.scored = scored;
        hub().onShotJudged.raise(v);
    }
};

// A shot that failed from a table is swapped, when that table comes back, for a full shot at the
// ball it may play; one that scored is played again, and so is the failed one from a changed table.
TEST_F(ComputerMemory, DoesNotRepeatAShotThatFailedFromTheSameTable) {
    const Vec3 thin(-10.2f, -2.3f, 0.3f);
    struct Case {
        const char* what;
        bool scored;
        float ballMoves;
        bool repeated;
    };
    const Case cases[] = {
        {"failed, same table", false, 0, false},
        {"scored, same table", true, 0, true},
        {"failed, the 2 moved since", false, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIPlayer& player = computerAtTheTable();
        const Vec3 first = handed(player, thin, 80);
        judged(c.scored);
        place(*ball("Ball2"), -6 + c.ballMoves, 1.5f);
        engine.frame(kFrame);
        Vec3 again = handed(player, thin, 80);
        EXPECT_EQ(glm::dot(first, again) > 0.9999f, c.repeated);
        if (c.repeated) continue;
        // The swap: straight at the 1, the one ball nine-ball lets it play first.
        Vec3 towards = ball("Ball1")->transform().position() - cueBall().transform().position();
        towards.y = again.y = 0;
        EXPECT_NEAR(glm::dot(platform::normalizeOrZero(again), platform::normalizeOrZero(towards)),
                    1, 1e-4f);
        EXPECT_EQ(player.m_targetBall.get(), ball("Ball1"));
    }
}

// When every other way from the table failed too, the shot chosen is played after all.
TEST_F(ComputerMemory, PlaysTheChosenShotWhenEveryOtherWayFailedToo) {
    AIPlayer& player = computerAtTheTable();
    const Vec3 thin(-10.2f, -2.3f, 0.3f);
    const Vec3 first = handed(player, thin, 80);
    judged(false);
    for (int i = 0; i < 12; ++i) {
        handed(player, thin, 80);
        judged(false);
    }
    EXPECT_NEAR(glm::dot(handed(player, thin, 80), first), 1, 1e-5f);
}

}  // namespace
