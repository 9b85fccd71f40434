/*
 * Drives an AudioSource through an Engine and reads back what reached the audio output. The
 * fixture makes one speaker and runs a frame before each test. Clips are made in memory and time
 * passes by calling engine.frame, so nothing waits on a real clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/platform.h"

namespace {

using namespace platform;

// At 1000 samples for each second, a clip of 0.5 seconds holds 500 samples.
std::shared_ptr<const AudioClip> clipOf(const char* name, float seconds) {
    return std::make_shared<const AudioClip>(name, 1000,
                                             std::vector<float>(std::size_t(seconds * 1000), 0.5f));
}

class AudioSourceTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay below engine, which has to exist before it can create the object.
    AudioSource& source = engine.createObject("speaker").addComponent<AudioSource>();

    void SetUp() override { engine.frame(1.0f / 60); }
};

TEST_F(AudioSourceTest, PlayRunsInRealTimeEvenWhenTheGameIsFrozen) {
    source.setClip(clipOf("music", 0.5f));
    source.setVolume(0.4f);
    engine.time().timeScale = 0;
    source.play();
    ASSERT_EQ(engine.audio().played().size(), 1u);
    const AudioOutput::Played& p = engine.audio().played()[0];
    EXPECT_EQ(p.clip->name(), "music");
    EXPECT_FLOAT_EQ(p.volume, 0.4f);
    EXPECT_FALSE(p.oneShot);
    EXPECT_DOUBLE_EQ(p.time, engine.time().time());

    // 20 frames are about 0.33 seconds, short of the 0.5 second clip; 40 are about 0.67, past its
    // end.
    for (int i = 0; i < 20; ++i) engine.frame(1.0f / 60);
    EXPECT_TRUE(source.isPlaying());
    for (int i = 0; i < 20; ++i) engine.frame(1.0f / 60);
    EXPECT_FALSE(source.isPlaying());

    source.setLoop(true);
    source.play();
    // One second, twice the clip's length, so without the loop it would have ended.
    for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerAtTheScaledVolumeWithoutTakingTheSource) {
    source.setVolume(0.5f);
    source.playOneShot(clipOf("click", 0.1f), 0.5f);
    source.playOneShot(clipOf("click", 0.1f), 7.0f);  // an impact speed, not a fraction
    ASSERT_EQ(engine.audio().count("click"), 2u);
    // The source's volume times the scale: 0.5 * 0.5 = 0.25. The scale of 7 is held to 1, which
    // gives 0.5.
    EXPECT_FLOAT_EQ(engine.audio().played()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(engine.audio().played()[1].volume, 0.5f);
    EXPECT_TRUE(engine.audio().played()[0].oneShot);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, BadCallsSaySoAndPlayNothing) {
    source.play();  // no clip
    source.playOneShot(nullptr);
    source.playOneShot(clipOf("click", 0.1f), std::nanf(""));
    source.setVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(source.volume(), 1);
    source.setClip(clipOf("music", 1));
    source.gameObject().setActive(false);
    source.play();
    EXPECT_TRUE(engine.audio().played().empty());
    // One line for each refused call: two plays, two one-shots and the NaN volume.
    EXPECT_EQ(engine.log().lines().size(), 5u);
    EXPECT_TRUE(engine.log().contains("AudioSource.play on 'speaker': the source is disabled"));
}

}  // namespace
