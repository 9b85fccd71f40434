/*
 * Drives the game's sound components in a headless engine and checks what reaches the audio
 * output. A test builds objects with sources and components, runs frames so that they start,
 * raises hub events, settings changes or button clicks, and then reads the list of played clips,
 * the source volumes and the log. Stored settings and the hub are shared through the fixture's
 * engine, which is new for each test. A changed sound setting written straight to the store
 * reaches the sources once the hub's toggleAudio is raised.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioHelper.h"
#include "audio/AudioVolume.h"
#include "audio/ButtonClickSound.h"
#include "audio/Jukebox.h"
#include "audio/PlayOnStart.h"
#include "audio/SoundMix.h"
#include "common/MatchContext.h"
#include "common/SettingsKeys.h"
#include "platform/platform.h"

namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::Vec3;

constexpr float kFrame = 1.0f / 60;

std::shared_ptr<const AudioClip> clipOf(const char* name, float seconds = 0.1f) {
    return std::make_shared<const AudioClip>(name, 1000,
                                             std::vector<float>(std::size_t(seconds * 1000), 0.5f));
}

// A headless engine with objects made as a scene's builder would make them.
class AudioComponentsTest : public ::testing::Test {
protected:
    platform::Engine engine;

    // The hub of the scene the objects are made in.
    BaseGameManager& hub() { return hubOf(engine.activeScene()); }
    // Steps by whole frames, so the time played may pass `seconds` by a part of a frame; one
    // second is about 60 frames.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine.frame(kFrame);
    }
    // The list grows with each clip started and keeps the order, so index 0 is the first sound of
    // the test.
    const std::vector<platform::AudioOutput::Played>& played() { return engine.audio().played(); }
    int warnings() {
        int n = 0;
        for (platform::LogLevel l : engine.log().levels()) n += l == platform::LogLevel::Warning;
        return n;
    }
};

// ---------------------------------------------------------------- AudioHelper

struct EffectCase {
    const char* label;
    // A plain function pointer, so the lambdas in the table must capture nothing; the hub comes in
    // as the argument.
    void (*raise)(BaseGameManager& hub);
    const char* clip;
    // The factor before the source's own volume of 0.8 is applied: 0.5 here means 0.4 at the
    // output.
    float scale;
    friend void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.label; }
};

class AudioHelperTest : public AudioComponentsTest {
protected:
    AudioHelper* helper = nullptr;

    void SetUp() override {
        platform::GameObject& o = engine.createObject("AudioHelper");
        o.addComponent<AudioSource>().setVolume(0.8f);
        helper = &o.addComponent<AudioHelper>();
        helper->onBallEnterPocketAC = clipOf("Pocket");
        helper->onBallFiredAC = clipOf("Fired");
        helper->onBallHitBallAC = clipOf("Click");
        helper->onBallHitWallAC = clipOf("Thud");
        helper->onFoulAC = clipOf("Foul");
        // The helper gets a frame with its clips in place before a test raises an event.
        engine.frame(kFrame);
    }
};

class AudioHelperEvent : public AudioHelperTest,
                         public ::testing::WithParamInterface<EffectCase> {};

// Each event plays its clip once, as a one-shot at the source's volume times the scale. A
// contact's scale is 0.1 per unit/s of the ball's speed, whichever way it runs: towards -x and
// -z as loud as towards +x.
TEST_P(AudioHelperEvent, EachEventPlaysItsClipAtItsScale) {
    const EffectCase& c = GetParam();
    c.raise(hub());
    ASSERT_EQ(played().size(), 1u);
    EXPECT_EQ(played()[0].clip->name(), c.clip);
    EXPECT_TRUE(played()[0].oneShot);
    EXPECT_FLOAT_EQ(played()[0].volume, 0.8f * c.scale);
}

// The ball case (-3, 0, -4) has speed 5, so scale 0.5 and volume 0.4. Speed 40 would give 4 and is
// held at 1. The foul has a fixed quarter scale of its own.
INSTANTIATE_TEST_SUITE_P(
    HubEvents, AudioHelperEvent,
    ::testing::Values(
        EffectCase{"pocket", [](BaseGameManager& h) { h.ballEnterPocket("3", nullptr); }, "Pocket",
                   1},
        EffectCase{"fire", [](BaseGameManager& h) { h.fireBall(); }, "Fired", 1},
        EffectCase{"ball_towards_minus_x_and_z",
                   [](BaseGameManager& h) { h.ballHitBall(Vec3(-3, 0, -4)); }, "Click", 0.5f},
        EffectCase{"ball_along_plus_x", [](BaseGameManager& h) { h.ballHitBall(Vec3(2, 0, 0)); },
                   "Click", 0.2f},
        EffectCase{"ball_faster_than_full",
                   [](BaseGameManager& h) { h.ballHitBall(Vec3(0, 0, 40)); }, "Click", 1},
        EffectCase{"cushion_towards_minus_z",
                   [](BaseGameManager& h) { h.ballHitWall(Vec3(0, 0, -6)); }, "Thud", 0.6f},
        EffectCase{"foul", [](BaseGameManager& h) { h.foul(""); }, "Foul", 0.25f}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// At 1/50 per unit of speed, 10 gives 0.2 and a volume of 0.16; (-30, 0, -40) has length 50, which
// just reaches full scale and the source's 0.8.
TEST_F(AudioHelperTest, ContactLoudnessFollowsTheScenesSpeedScale) {
    helper->contactVolumePerSpeed = 1.0f / 50;
    hub().ballHitBall(Vec3(10, 0, 0));
    hub().ballHitBall(Vec3(-30, 0, -40));
    ASSERT_EQ(played().size(), 2u);
    EXPECT_FLOAT_EQ(played()[0].volume, 0.8f * 0.2f);
    EXPECT_FLOAT_EQ(played()[1].volume, 0.8f);
}

// The foul is raised while the source still exists, so it tests the empty slot alone; the shot and
// the cushion have clips but no source left to play them.
TEST_F(AudioHelperTest, AnEmptySlotOrAMissingSourceIsSilentWithoutComplaint) {
    helper->onFoulAC = nullptr;
    hub().foul("");
    engine.destroy(*helper->getComponent<AudioSource>());
    engine.frame(kFrame);
    hub().fireBall();
    hub().ballHitWall(Vec3(1, 0, 0));
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(warnings(), 0);
}

TEST_F(AudioHelperTest, AnInactiveHelperHearsNothing) {
    helper->gameObject().setActive(false);
    hub().fireBall();
    helper->gameObject().setActive(true);
    hub().fireBall();
    // One sound in total: the shot raised while inactive is neither played nor saved up for the
    // helper's return.
    EXPECT_EQ(played().size(), 1u);
}

// ---------------------------------------------------------------- AudioVolume

class AudioVolumeTest : public AudioComponentsTest {
protected:
    AudioSource& speaker(float volume, const char* name = "speaker") {
        platform::GameObject& o = engine.createObject(name);
        auto& source = o.addComponent<AudioSource>();
        // Set before the first frame, since AudioVolume remembers the volume it finds then and
        // scales from it afterwards.
        source.setVolume(volume);
        o.addComponent<AudioVolume>();
        return source;
    }
    // Writes the setting and nothing more; sources already started keep their volume until
    // toggleAudio is raised.
    void store(float on) { engine.settings().setFloat(SettingsKeys::AudioVolume, on); }
};

TEST_F(AudioVolumeTest, TheSwitchScalesTheVolumeTheSourceWasMadeWith) {
    // Removes the key, to test that a missing setting counts as sound on.
    engine.settings().deleteKey(SettingsKeys::AudioVolume);
    AudioSource& music = speaker(0.35f);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(music.getComponent<AudioVolume>()->m_initalVol, 0.35f);
    EXPECT_FLOAT_EQ(music.volume(), 0.35f);  // absent: on

    store(0);
    hub().toggleAudio();
    EXPECT_FLOAT_EQ(music.volume(), 0);
    // Made while the sound is off, a source starts silent.
    AudioSource& late = speaker(0.6f, "late");
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(late.volume(), 0);

    store(1);
    hub().toggleAudio();
    EXPECT_FLOAT_EQ(music.volume(), 0.35f);
    // The late source started at 0 yet comes back at 0.6, so the volume it was made with must be
    // remembered apart from the volume in force.
    EXPECT_FLOAT_EQ(late.volume(), 0.6f);
}

// Sound off reaches what is already sounding and the one-shots that follow.
TEST_F(AudioVolumeTest, SoundOffSilencesWhatPlaysAndWhatFollows) {
    store(1);
    AudioSource& effects = speaker(1);
    engine.frame(kFrame);
    effects.setClip(clipOf("loop", 5));
    effects.play();
    store(0);
    hub().toggleAudio();
    effects.playOneShot(clipOf("click"), 1);
    ASSERT_EQ(played().size(), 2u);
    // Index 0 is the loop started before the switch and index 1 the click after it. The click asks
    // for full scale, but the source's volume is now 0.
    EXPECT_FLOAT_EQ(played()[1].volume, 0);
}

TEST_F(AudioVolumeTest, AnInactiveComponentCatchesUpWhenItIsNextToggled) {
    store(1);
    AudioSource& source = speaker(0.5f);
    engine.frame(kFrame);
    source.gameObject().setActive(false);
    store(0);
    hub().toggleAudio();
    source.gameObject().setActive(true);
    // Activating the object does not read the setting again: the toggle it missed stays missed,
    // and the volume is 0.5 until the next one.
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);
    hub().toggleAudio();
    EXPECT_FLOAT_EQ(source.volume(), 0);
}

// Music and effects apart: each channel's switch and volume reach only its own sources, under
// the one sound switch, which still silences both.
TEST_F(AudioVolumeTest, MusicAndEffectsHaveTheirOwnSwitchAndVolume) {
    using Channel = SoundMix::Channel;
    store(1);
    AudioSource& music = speaker(0.8f, "music");
    music.setMusic(true);
    AudioSource& effects = speaker(0.5f, "effects");
    engine.frame(kFrame);
    // The sources were given their channel after AudioVolume was added; the toggle applies the
    // settings again with the channel known.
    hub().toggleAudio();
    EXPECT_FLOAT_EQ(music.volume(), 0.8f) << "absent keys: both on at full volume";

    // The return value is the new state, so false means the music is now off. The volumes follow
    // at once, with no toggleAudio from the test.
    EXPECT_FALSE(SoundMix::toggle(engine, Channel::Music));
    EXPECT_FLOAT_EQ(music.volume(), 0);
    EXPECT_FLOAT_EQ(effects.volume(), 0.5f);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(SettingsKeys::MusicOn.read(engine, -1), 0);

    // With no key stored the channel stands at full volume, so the first step wraps round to
    // kSteps[0] and the second goes up to kSteps[1].
    EXPECT_FLOAT_EQ(SoundMix::stepVolume(engine, Channel::Effects), SoundMix::kSteps[0])
        << "past the loudest, the quietest";
    EXPECT_FLOAT_EQ(effects.volume(), 0.5f * SoundMix::kSteps[0]);
    EXPECT_FLOAT_EQ(SoundMix::stepVolume(engine, Channel::Effects), SoundMix::kSteps[1]);
    EXPECT_FLOAT_EQ(SettingsKeys::EffectsVolume.read(engine), SoundMix::kSteps[1]);

    EXPECT_TRUE(SoundMix::toggle(engine, Channel::Music));
    EXPECT_FLOAT_EQ(music.volume(), 0.8f) << "the music's volume was left as it was";
    store(0);
    hub().toggleAudio();
    EXPECT_FLOAT_EQ(music.volume(), 0);
    EXPECT_FLOAT_EQ(effects.volume(), 0);
    EXPECT_TRUE(SoundMix::isOn(engine, Channel::Effects)) << "all sound off leaves each switch";
}

// While the window is away from the player the music plays lower, and back at its level on the
// return; the effects are left alone.
TEST_F(AudioVolumeTest, MusicIsLowerWhileTheWindowIsAway) {
    store(1);
    AudioSource& music = speaker(0.8f, "music");
    music.setMusic(true);
    AudioSource& effects = speaker(0.5f, "effects");
    engine.frame(kFrame);
    hub().toggleAudio();
    engine.input().pushAttention(false);
    // The attention change is pushed as input, and a frame is run before its effect on the volume
    // is checked.
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(music.volume(), 0.8f * AudioVolume::kUnattendedMusic);
    EXPECT_FLOAT_EQ(effects.volume(), 0.5f);
    engine.input().pushAttention(true);
    engine.frame(kFrame);
    EXPECT_FLOAT_EQ(music.volume(), 0.8f);
}

// The component goes through both its start and a toggle with nothing to scale, and the log must
// name the object.
TEST_F(AudioVolumeTest, WithoutASourceItSaysSo) {
    engine.createObject("mute").addComponent<AudioVolume>();
    engine.frame(kFrame);
    hub().toggleAudio();
    EXPECT_TRUE(engine.log().contains("AudioVolume on 'mute': the object has no audio source"));
}

// ---------------------------------------------------------------- Jukebox and PlayOnStart

class JukeboxTest : public AudioComponentsTest {
protected:
    Jukebox& jukebox(std::vector<std::shared_ptr<const AudioClip>> songs, bool source = true) {
        platform::GameObject& o = engine.createObject("Jukebox");
        if (source) o.addComponent<AudioSource>().setMusic(true);
        auto& box = o.addComponent<Jukebox>();
        // Songs are filled in after the component is added but before any frame runs, so the
        // Jukebox starts with its list complete.
        box.songs = std::move(songs);
        return box;
    }
};

// Each song plays to its end on the music stream, then the next is drawn, never the same twice
// in a row; a frozen game (time scale 0) keeps the music going.
TEST_F(JukeboxTest, SongsFollowEachOtherWithoutARepeat) {
    jukebox({clipOf("A", 0.5f), clipOf("B", 0.5f), clipOf("C", 0.5f)});
    engine.time().timeScale = 0;
    run(6.1f);
    // Songs of 0.5 s would start 13 times in 6.1 s if they met exactly; asking for 12 leaves room
    // for a next song that starts a frame or so late.
    ASSERT_GE(played().size(), 12u);
    for (std::size_t i = 0; i < played().size(); ++i) {
        EXPECT_TRUE(played()[i].music);
        EXPECT_FALSE(played()[i].oneShot);
        if (i > 0) {
            // Compares pointers, which is enough because each song is one shared clip made once
            // above.
            EXPECT_NE(played()[i].clip, played()[i - 1].clip);
        }
    }
    EXPECT_EQ(engine.audio().count("A") + engine.audio().count("B") + engine.audio().count("C"),
              played().size());
}

// The order comes from the match's random numbers: the same seed, the same songs.
TEST_F(JukeboxTest, TheSeedPicksTheOrder) {
    // Builds its own engine for each call, as the seed goes in through the configuration. 120
    // frames are about 2 s, so songs of 0.2 s give roughly ten one-letter names, and the joined
    // string is the order played.
    auto order = [](std::uint64_t seed) {
        platform::EngineConfig config;
        config.seed = seed;
        platform::Engine e(std::move(config));
        platform::GameObject& o = e.createObject("Jukebox");
        o.addComponent<AudioSource>();
        auto& box = o.addComponent<Jukebox>();
        for (const char* n : {"A", "B", "C", "D", "E"}) box.songs.push_back(clipOf(n, 0.2f));
        for (int i = 0; i < 120; ++i) e.frame(kFrame);
        std::string names;
        for (const auto& p : e.audio().played()) names += p.clip->name();
        return names;
    };
    EXPECT_EQ(order(3), order(3));
    EXPECT_NE(order(3), order(4));
}

TEST_F(JukeboxTest, WithoutSongsOrASourceItSaysSoAndStaysQuiet) {
    jukebox({});
    jukebox({clipOf("A")}, false);
    run(0.5f);
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(engine.log().contains("Jukebox on 'Jukebox': no songs; no music"));
    EXPECT_TRUE(engine.log().contains("Jukebox on 'Jukebox': the object has no audio source"));
    // Two warnings over half a second of frames: each of the two jukeboxes complains once, not on
    // every frame.
    EXPECT_EQ(warnings(), 2);
}

// The clip ends after 0.05 s of a full second, so a repeated start would show in the count. The
// object without a source stays silent and, unlike a Jukebox, logs no warning.
TEST_F(JukeboxTest, PlayOnStartStartsItsSourceOnce) {
    platform::GameObject& o = engine.createObject("Rack");
    o.addComponent<AudioSource>().setClip(clipOf("Rack", 0.05f));
    o.addComponent<PlayOnStart>();
    engine.createObject("Bare").addComponent<PlayOnStart>();
    run(1);
    EXPECT_EQ(engine.audio().count("Rack"), 1u);
    EXPECT_EQ(played().size(), 1u);
    EXPECT_EQ(warnings(), 0);
}

// ---------------------------------------------------------------- ButtonClickSound

TEST_F(AudioComponentsTest, MenuButtonsClickAndOutliveTheirSound) {
    auto& button = engine.createObject("Restart").addComponent<platform::Button>();
    platform::GameObject& o = engine.createObject("MenuClicks");
    o.addComponent<AudioSource>().setVolume(0.6f);
    auto& clicks = o.addComponent<ButtonClickSound>();
    clicks.clickAC = clipOf("Click");
    clicks.buttons.emplace_back(&button);
    engine.frame(kFrame);
    button.onClick.invoke();
    ASSERT_EQ(engine.audio().count("Click"), 1u);
    EXPECT_FLOAT_EQ(played()[0].volume, 0.6f);

    // The button outlives the object that listens to it. A click after the destruction must not
    // reach the component that is gone, so the count stays at 1.
    engine.destroy(o);
    engine.frame(kFrame);
    button.onClick.invoke();
    EXPECT_EQ(engine.audio().count("Click"), 1u);
}

}  // namespace
