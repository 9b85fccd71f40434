#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MatchRunner.h"
#include "common/BaseGameManager.h"
#include "common/HubListeners.h"
#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "common/ShotVerdict.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// Long enough for these computer matches to end, short enough for a stuck one to fail fast.
constexpr long kFrameLimit = 60L * 60 * 20;

// One whole computer match in an engine of its own, stepped from outside so that two can run
// side by side; its story is every verdict the referee gave, in order.
class ComputerMatch {
public:
    ComputerMatch(int scene, bool english) {
        GameScenes::registerAll(engine_);
        RunState::of(engine_).isUk = english;
        engine_.settings().setInt(SettingsKeys::nomHumans, 0);
        engine_.settings().setInt(SettingsKeys::nomAI, 2);
        engine_.settings().setInt(SettingsKeys::AIlevel, 2);
        listening_ = HubListeners::of(engine_).add([this](BaseGameManager& hub) {
            return subscriptions(hub.onShotJudged.subscribeScoped(this, &ComputerMatch::heard));
        });
        opened_ = engine_.openScene(scene);
        if (opened_) MatchRunner::applyLevels(engine_, {2, 2});
    }

    bool over() const { return decided_ || !opened_ || frames_ >= kFrameLimit; }
    void frame() {
        if (over()) return;
        engine_.frame(kFrame);
        ++frames_;
    }
    void playOut() {
        while (!over()) frame();
    }
    bool decided() const { return decided_; }
    const std::string& story() const { return story_; }

private:
    void heard(const ShotVerdict& v) {
        story_ += v.rules + " first " + v.firstBall + " tipoFalta " + std::to_string(v.tipoFalta) +
                  (v.foul ? " foul" : "") + " score " + std::to_string(v.scoreP1) + "-" +
                  std::to_string(v.scoreP2) + " next " + std::to_string(v.nextTurn) + "\n";
        for (const std::string& card : v.cards) story_ += "  card " + card + "\n";
        if (v.decided) {
            decided_ = true;
            story_ += "winner " + std::to_string(v.winner) + "\n";
        }
    }

    platform::Engine engine_;
    HubSubscription listening_;
    bool opened_ = false;
    bool decided_ = false;
    long frames_ = 0;
    std::string story_;
};

std::string alone(int scene, bool english) {
    ComputerMatch match(scene, english);
    match.playOut();
    EXPECT_TRUE(match.decided()) << "scene " << scene;
    return match.story();
}

// Nothing of a match or of a run outlives it or leaks into another: two games, one in Spanish
// and one in English, played one after the other in either order, and side by side frame for
// frame, tell the same stories, cards included, with no reset between them.
TEST(MatchIsolation, TwoGamesInOneProcessJudgeAsIfEachWereAlone) {
    const int classic = SceneIndex::EightBallClassic, carom = SceneIndex::ThreeCushion;
    const std::string classicFirst = alone(classic, false);
    const std::string caromSecond = alone(carom, true);
    const std::string caromFirst = alone(carom, true);
    const std::string classicSecond = alone(classic, false);
    EXPECT_EQ(classicFirst, classicSecond);
    EXPECT_EQ(caromFirst, caromSecond);
    ASSERT_NE(classicFirst.find("PoolGameScriptNormal"), std::string::npos);
    ASSERT_NE(caromFirst.find("PoolGameScript3Bandas"), std::string::npos);

    ComputerMatch a(classic, false), b(carom, true);
    while (!a.over() || !b.over()) {
        a.frame();
        b.frame();
    }
    EXPECT_EQ(a.story(), classicFirst);
    EXPECT_EQ(b.story(), caromFirst);
}

}  // namespace
