#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DiskAudio.h"
#include "SoundMatch.h"
#include "audio/AudioHelper.h"
#include "audio/Jukebox.h"
#include "common/BaseGameManager.h"
#include "common/HubListeners.h"
#include "common/MatchContext.h"
#include "common/SceneIndex.h"
#include "platform/platform.h"
#include "scenes/SoundBank.h"
#include "table/PoolBall.h"

namespace {

// Where in the device's stream each of the shot's events happened, and which record entry its
// sound is. The device runs on while the game hands a sound over, the more so on a loaded machine:
// each moment is the span of frames the device had mixed from just before the sound was handed
// over to just after, and its first buffer lies in that span.
class DeviceMoments {
public:
    struct Moment {
        std::int64_t from = 0, to = 0;
        std::size_t played = 0;
    };
    std::vector<Moment> strikes, contacts;

    DeviceMoments(platform::Engine& e, const platform::Mixer& m)
        : engine(e), mixer(m), listening(HubListeners::of(e).add([this](BaseGameManager& hub) {
              return subscriptions(
                  hub.onFireBall.subscribeScoped(this, &DeviceMoments::onFire),
                  hub.onBallHitBall.subscribeScoped(this, &DeviceMoments::onContact),
                  hub.onBallHitWall.subscribeScoped(this, &DeviceMoments::onContact));
          })) {}
    // Once the scene's AudioHelper listens: a contact's span closes after it has played.
    void followTheScene() {
        BaseGameManager& hub = hubOf(engine.activeScene());
        following = subscriptions(
            hub.onBallHitBall.subscribeScoped(this, &DeviceMoments::onContactPlayed),
            hub.onBallHitWall.subscribeScoped(this, &DeviceMoments::onContactPlayed));
    }
    std::int64_t frame() const { return mixer.framesMixed(); }
    // Frames of the device when the frame that fires the shot begins.
    std::int64_t frameStart = 0;

private:
    // The cue plays its strike within the frame, just before the cue ball raises the shot.
    void onFire() { strikes.push_back({frameStart, frame(), engine.audio().played().size() - 1}); }
    // Subscribed before the scene's AudioHelper: its sound is the record's next entry.
    void onContact(platform::Vec3) {
        contacts.push_back({frame(), 0, engine.audio().played().size()});
    }
    void onContactPlayed(platform::Vec3) { contacts.back().to = frame(); }

    platform::Engine& engine;
    const platform::Mixer& mixer;
    HubSubscription listening;
    std::vector<HubSubscription> following;
};

// A real match for two people, with the device on SDL's file-writing driver, played in real
// time: the music at the start, then (the music turned down by hand, so that the effects are
// measured on silence) a full-power break scripted through the touch, the slider and the fire
// button; the pause panel's sound switch off while the balls still run, on, and off again.
// Every place in the file is read by the device's own count of frames, so that however late the
// game or the device runs, a sound is looked for where the device played it.
TEST(MatchOnDevice, AShotIsHeardAtItsMomentsAndNothingOnceTheSoundIsOff) {
    DiskAudio disk("match");
    SoundMatch m;
    platform::Engine& engine = m.engine;
    platform::Mixer* device = DiskAudio::openDevice(engine);
    ASSERT_TRUE(device);
    platform::Mixer& mixer = *device;
    disk.mark(mixer);
    const std::int64_t buffer = mixer.bufferFrames(), second = mixer.frequency();
    const int channels = mixer.outputChannels();

    DeviceMoments moments(engine, mixer);
    // The shot waits for the rack's clatter to end.
    m.load(SceneIndex::EightBallRace, "turn+100 tap 845 356\n+5 power 1\n+5 fire\n");
    const std::int64_t opening = moments.frame();
    m.run(SoundMatch::kFrame);
    const std::int64_t opened = moments.frame();
    moments.followTheScene();
    // The device's frames just before and just after each press of the sound switch.
    std::vector<DeviceMoments::Moment> switches;
    auto switchSound = [&] {
        const std::int64_t from = moments.frame();
        m.switchSound();
        switches.push_back({from, moments.frame(), 0});
    };
    auto run = [&](float seconds) { m.runInRealTime(seconds); };

    run(0.4f);
    platform::AudioSource* music =
        engine.findObjectOfType<Jukebox>()->getComponent<platform::AudioSource>();
    music->setVolume(0);
    const std::int64_t musicOff = moments.frame();
    while (moments.strikes.empty() && engine.time().time() < 5) {
        moments.frameStart = moments.frame();
        run(SoundMatch::kFrame);
    }
    ASSERT_EQ(moments.strikes.size(), 1u);
    run(0.5f);
    const std::size_t contactsBefore = moments.contacts.size();
    switchSound();
    run(1.0f);
    const std::size_t contactsWhileOff = moments.contacts.size() - contactsBefore;
    switchSound();
    run(0.5f);
    switchSound();
    run(0.5f);
    const platform::Mixer::Latency latency = mixer.latency();
    const auto& played = engine.audio().played();
    auto start = [&](std::size_t entry) { return mixer.startFrame(played[entry].voice); };
    const std::int64_t musicStart = start(0), rackStart = start(1);
    const std::int64_t strike = start(moments.strikes[0].played);
    std::vector<std::int64_t> contactStarts;
    for (std::size_t i = 0; i < contactsBefore; ++i)
        contactStarts.push_back(start(moments.contacts[i].played));
    const float lowestGain = mixer.lowestGain();
    engine.audio().closeDevice();
    const std::vector<float> level = disk.levels(channels);

    // The music from the first buffers on, the rack's clatter over it, both started by the
    // match's first frame. (The music is counted from the buffer after the one that takes it
    // when the device mixes between its start and its count.)
    ASSERT_TRUE(played[0].music);
    ASSERT_EQ(played[1].clip->name(), "RackClatter");
    EXPECT_GE(musicStart, opening);
    EXPECT_LE(musicStart, opened + buffer);
    EXPECT_GE(rackStart, opening);
    EXPECT_LE(rackStart, opened);
    EXPECT_GT(DiskAudio::peak(level, musicStart, std::min(musicStart + second / 4, musicOff)),
              0.05f);

    // Silence between the clatter (and the music turned down) and the strike, then the strike
    // where the shot was fired.
    ASSERT_EQ(played[moments.strikes[0].played].clip->name(), "CueStrike");
    EXPECT_EQ(DiskAudio::peak(level, std::max(rackStart + second, musicOff) + 2 * buffer, strike),
              0);
    EXPECT_GE(strike, moments.strikes[0].from);
    EXPECT_LE(strike, moments.strikes[0].to);
    EXPECT_GT(DiskAudio::peak(level, strike, strike + second / 50), 0.5f);

    // Every contact sound that is loud enough to be heard is in the file where it happened.
    ASSERT_GT(contactsBefore, 20u);
    int heard = 0;
    for (std::size_t i = 0; i < contactsBefore; ++i) {
        const float volume = played[moments.contacts[i].played].volume;
        if (volume < 0.05f) continue;
        ++heard;
        const std::int64_t at = contactStarts[i];
        EXPECT_GE(at, moments.contacts[i].from) << i;
        EXPECT_LE(at, moments.contacts[i].to) << i;
        EXPECT_GT(DiskAudio::peak(level, at, at + second / 100), 0.3f * volume) << i;
    }
    EXPECT_GT(heard, 10);
    // Each contact is heard from where its ball is: the break spreads them across the speakers.
    const auto placed = std::count_if(played.begin(), played.end(), [](const auto& p) {
        return p.oneShot && std::abs(p.pan) > 0.1f;
    });
    EXPECT_GT(placed, 10);

    // A full-power break's crowd of clicks is squeezed under -1 dBFS, never clipped: not one
    // sample at full scale, and the loudest at the ceiling.
    const float loudest = DiskAudio::peak(level, strike, std::int64_t(level.size()));
    EXPECT_LT(loudest, 0.9f);
    EXPECT_GT(loudest, 0.8f);
    EXPECT_LT(lowestGain, 1.0f) << "the break never reached the limiter";
    ::testing::Test::RecordProperty("break_peak_dbfs", std::to_string(20 * std::log10(loudest)));

    // Off: not a sample, though the balls still hit each other and the cushions.
    EXPECT_GT(contactsWhileOff, 0u);
    // The tap on the pause button just before the switch plays out, as every tap does.
    const auto tap = std::int64_t(SoundBank::get().buttonClick->length() * float(second));
    EXPECT_EQ(DiskAudio::peak(level, switches[0].to + 2 * buffer + tap, switches[1].from), 0);
    // On again: the music is back at the volume it was made with.
    EXPECT_GT(DiskAudio::peak(level, switches[1].to + 2 * buffer, switches[2].from), 0.05f);
    EXPECT_EQ(
        DiskAudio::peak(level, switches[2].to + 2 * buffer + tap, std::int64_t(level.size())), 0);

    // The figures, for the XML report: from a play call to the buffer that carries it.
    ::testing::Test::RecordProperty("latency_mean_ms", std::to_string(latency.meanSeconds * 1000));
    ::testing::Test::RecordProperty("latency_max_ms", std::to_string(latency.maxSeconds * 1000));
    ::testing::Test::RecordProperty("buffer_ms",
                                    std::to_string(1000.0 * double(buffer) / double(second)));
}

// A ball dropping into a pocket at one end of the table is heard from that end's speaker: the
// near channel carries the sound at its level, the far one clearly less.
TEST(MatchOnDevice, ABallAtOneEndSoundsFromThatSide) {
    DiskAudio disk("pan");
    SoundMatch m;
    platform::Engine& engine = m.engine;
    platform::Mixer* device = DiskAudio::openDevice(engine);
    ASSERT_TRUE(device);
    platform::Mixer& mixer = *device;
    disk.mark(mixer);
    ASSERT_EQ(mixer.outputChannels(), 2);
    m.open(SceneIndex::EightBallRace);
    // The rack's clatter is over before the drops.
    m.run(1.5f);
    engine.findObjectOfType<Jukebox>()->getComponent<platform::AudioSource>()->setVolume(0);
    auto* helper = engine.findObjectOfType<AudioHelper>();
    ASSERT_TRUE(helper);
    const platform::Camera* camera = engine.mainCamera();
    ASSERT_TRUE(camera);
    // The balls furthest right and left on the screen.
    PoolBall *right = nullptr, *left = nullptr;
    float most = -1e9f, least = 1e9f;
    const auto across = [&](const PoolBall* b) {
        return glm::dot(b->transform().position() - camera->transform().position(),
                        camera->transform().right());
    };
    for (PoolBall* b : engine.findObjectsOfType<PoolBall>()) {
        if (across(b) > most) most = across(b), right = b;
        if (across(b) < least) least = across(b), left = b;
    }
    ASSERT_TRUE(right && left);
    ASSERT_GT(most - least, 5.0f) << "the rack and the cue ball lie across the screen";

    struct Drop {
        PoolBall* ball;
        std::int64_t from = 0, to = 0;
    };
    std::vector<Drop> drops{{right}, {left}};
    for (Drop& d : drops) {
        helper->onBallEnterPocket("", d.ball);
        m.runInRealTime(0.9f);
        d.from = mixer.startFrame(engine.audio().played().back().voice);
        d.to = d.from + mixer.frequency() / 2;
    }
    engine.audio().closeDevice();
    const std::vector<float> l = disk.levels(2, 0), r = disk.levels(2, 1);
    const auto sides = [&](const Drop& d) {
        return std::pair{DiskAudio::peak(l, d.from, d.to), DiskAudio::peak(r, d.from, d.to)};
    };
    const auto [rightL, rightR] = sides(drops[0]);
    const auto [leftL, leftR] = sides(drops[1]);
    EXPECT_GT(rightR, 0.2f);
    EXPECT_GT(rightR, 1.5f * rightL);
    EXPECT_GT(leftL, 0.2f);
    EXPECT_GT(leftL, 1.5f * leftR);
}

// A tap that leaves the menu for another scene is heard to its end: the click outlives the
// menu it was made on, which the load takes away within milliseconds of the tap.
TEST(MatchOnDevice, AMenuTapThatOpensAnotherSceneIsHeardToItsEnd) {
    DiskAudio disk("tap");
    SoundMatch m;
    platform::Engine& engine = m.engine;
    platform::Mixer* device = DiskAudio::openDevice(engine);
    ASSERT_TRUE(device);
    platform::Mixer& mixer = *device;
    m.open(SceneIndex::Menu);
    const auto tapped = std::chrono::steady_clock::now();
    m.click("MechanicsButton");
    const platform::AudioOutput::Played tap = engine.audio().played().back();
    ASSERT_EQ(tap.clip->name(), "ButtonClick");
    m.run(3 * SoundMatch::kFrame);
    ASSERT_EQ(engine.activeScene().index(), SceneIndex::Tutorial);
    EXPECT_GT(tap.volume, 0.5f);
    // The device plays in real time: where the load took longer than the click lasts (a slow
    // or sanitized build), the click has ended by itself and says nothing of the load.
    const std::chrono::duration<float> took = std::chrono::steady_clock::now() - tapped;
    if (took.count() >= tap.clip->length()) GTEST_SKIP() << "the load outlasted the click";
    EXPECT_TRUE(mixer.isPlaying(tap.voice)) << "the menu's load cut the click";
}

}  // namespace
