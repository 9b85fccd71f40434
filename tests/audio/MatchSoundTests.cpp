#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SoundMatch.h"
#include "audio/AudioHelper.h"
#include "audio/AudioVolume.h"
#include "audio/ButtonClickSound.h"
#include "audio/Jukebox.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "platform/platform.h"

namespace {

constexpr int kMatchScenes[] = {SceneIndex::EightBallRace, SceneIndex::EightBallClassic,
                                SceneIndex::ThreeCushion, SceneIndex::Snooker};

// A shot by the first player at full `power`: aim at the rack by a touch on the table, set the
// slider, press the fire button.
std::string shotAt(float power) {
    return "turn+30 tap 845 356\n+10 power " + std::to_string(power) + "\n+10 fire\n";
}

TEST(MatchSound, EveryMatchSceneCarriesItsSoundAndMusicStartsWithTheRack) {
    SoundMatch m;
    platform::Engine& engine = m.engine;
    for (int scene : kMatchScenes) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(engine.sceneTable().find(scene));
        engine.audio().clear();
        m.open(scene);
        for (platform::AudioSource* s : m.sources())
            EXPECT_NE(s->getComponent<AudioVolume>(), nullptr) << s->gameObject().name();

        auto helpers = engine.findObjectsOfType<AudioHelper>();
        ASSERT_EQ(helpers.size(), 1u);
        EXPECT_NE(helpers[0]->getComponent<platform::AudioSource>(), nullptr);
        EXPECT_TRUE(helpers[0]->onBallHitBallAC && helpers[0]->onBallHitWallAC &&
                    helpers[0]->onBallEnterPocketAC && helpers[0]->onFoulAC);
        auto boxes = engine.findObjectsOfType<Jukebox>();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->songs.size(), 3u);
        EXPECT_TRUE(boxes[0]->getComponent<platform::AudioSource>()->isPlaying());
        // The pause button, the panel's resume and three icons, its music and effects rows'
        // four and its confirmation's two answers; the start and result screens' three.
        EXPECT_EQ(engine.findObjectOfType<ButtonClickSound>()->buttons.size(), 14u);

        ASSERT_GE(engine.audio().played().size(), 2u);
        EXPECT_TRUE(engine.audio().played()[0].music);
        EXPECT_EQ(engine.audio().count("RackClatter"), 1u);
    }
}

// The strike comes from the cue, once per shot at full volume; the clicks and thuds follow the
// balls' speeds: a harder shot's loudest click is louder, none is louder than full volume.
TEST(MatchSound, AShotSoundsItsStrikeAndContactsAsLoudAsTheyAreHard) {
    auto loudestClick = [](float power) {
        SoundMatch t;
        t.open(SceneIndex::EightBallRace, shotAt(power));
        t.run(4);
        EXPECT_EQ(t.volumesOf("CueStrike"), std::vector<float>{1.0f});
        const std::vector<float> clicks = t.volumesOf("BallClick");
        const std::vector<float> thuds = t.volumesOf("CushionThud");
        EXPECT_GT(clicks.size(), 10u);
        EXPECT_FALSE(thuds.empty());
        for (float v : clicks) EXPECT_TRUE(v >= 0 && v <= 1) << v;
        return clicks.empty() ? 0.0f : *std::max_element(clicks.begin(), clicks.end());
    };
    const float soft = loudestClick(0.3f), hard = loudestClick(1);
    EXPECT_GT(hard, 1.5f * soft);
    EXPECT_GT(soft, 0.05f);
}

// The pause panel's switch turns every source down to nothing, music and effects alike, and
// back up to the volume each was made with.
TEST(MatchSound, ThePausePanelsSwitchSilencesEverySource) {
    SoundMatch m;
    platform::Engine& engine = m.engine;
    m.open(SceneIndex::EightBallRace, shotAt(1));
    std::vector<float> made;
    for (platform::AudioSource* s : m.sources()) made.push_back(s->volume());
    ASSERT_GE(made.size(), 5u);  // effects, cue, music, rack, menu clicks

    m.switchSound();
    EXPECT_EQ(engine.settings().getFloat(SettingsKeys::AudioVolume), 0.0f);
    for (platform::AudioSource* s : m.sources())
        EXPECT_EQ(s->volume(), 0) << s->gameObject().name();
    const std::size_t before = engine.audio().played().size();
    m.run(4);
    ASSERT_GT(engine.audio().played().size(), before + 10);
    for (std::size_t i = before; i < engine.audio().played().size(); ++i)
        EXPECT_EQ(engine.audio().played()[i].volume, 0) << engine.audio().played()[i].clip->name();

    m.switchSound();
    std::vector<float> after;
    for (platform::AudioSource* s : m.sources()) after.push_back(s->volume());
    EXPECT_EQ(after, made);
}

}  // namespace
