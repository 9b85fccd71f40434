#include "scenes/MatchAudio.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <string>

#include "audio/AudioHelper.h"
#include "audio/AudioVolume.h"
#include "audio/ButtonClickSound.h"
#include "audio/Jukebox.h"
#include "audio/PlayOnStart.h"
#include "cue/PoolCue.h"
#include "scenes/SoundBank.h"
#include "scenes/TableDef.h"
#include "table/PoolBall.h"
#include "table/WhiteBall.h"

namespace {

// Levels against the effects, which play at up to 1: the music stays under the game.
constexpr float kMusicVolume = 0.35f;
constexpr float kRackVolume = 0.5f;
constexpr float kClickVolume = 0.6f;

bool under(const platform::GameObject& o, const platform::GameObject& root) {
    for (const platform::Transform* t = &o.transform(); t; t = t->parent())
        if (t == &root.transform()) return true;
    return false;
}

// The speed of the cue ball at full power, from the scene's own cue and ball; 0 if either is
// missing.
float fullPowerSpeed(const platform::Scene& scene) {
    float mass = 0, impulse = 0;
    for (const auto& o : scene.objects()) {
        if (o->getComponent<WhiteBall>())
            if (auto* body = o->getComponent<platform::Rigidbody>()) mass = body->mass();
        if (auto* cue = o->getComponent<PoolCue>()) impulse = cue->power;
    }
    return mass > 0 && impulse > 0 ? impulse / mass : 0;
}

void sayOnce(platform::Log& log) {
    static std::atomic<bool> said{false};
    if (said.exchange(true)) return;
    log.info("sounds: effects made in " +
             std::to_string(std::lround(SoundBank::effectsSeconds() * 1000)) + " ms, songs in " +
             std::to_string(std::lround(SoundBank::songsSeconds() * 1000)) + " ms");
}

}  // namespace

void MatchAudio::build(platform::Scene& scene) {
    const SoundBank& bank = SoundBank::get();

    platform::GameObject& effects = scene.createObject("AudioHelper");
    effects.addComponent<platform::AudioSource>();
    auto& helper = effects.addComponent<AudioHelper>();
    helper.onBallEnterPocketAC = bank.pocketDrop;
    helper.onBallHitBallAC = bank.ballClick;
    helper.onBallHitWallAC = bank.cushionThud;
    helper.onFoulAC = bank.foulBuzz;
    // Every shot of a match is fired by the cue, which plays the strike on its own source as it
    // fires: the shot's slot stays empty, or each strike would sound twice.
    helper.onBallFiredAC = nullptr;
    // The table's balls are far faster than the 10 units/s the helper's default is made for: a
    // full-power shot's speed is full volume, a touch of the cue a soft click.
    if (const float top = fullPowerSpeed(scene); top > 0) helper.contactVolumePerSpeed = 1 / top;
    // The table lies across the screen: a ball at a short cushion sounds from that side.
    const TableDef table;
    helper.panHalfWidth = (table.clothMaxX - table.clothMinX) / 2;
    helper.ballPosition = [](const PoolBall& ball) { return ball.transform().position(); };

    music(scene);

    platform::GameObject& rack = scene.createObject("RackSound");
    auto& rackSource = rack.addComponent<platform::AudioSource>();
    rackSource.setClip(bank.rackClatter);
    rackSource.setVolume(kRackVolume);
    rack.addComponent<PlayOnStart>();

    // The panel and the start and result screens are hidden until wanted, out of the reach of
    // find(); every menu-like button of the match clicks as the menus' do.
    const platform::GameObject *pausePanel = nullptr, *screens = nullptr;
    for (const auto& o : scene.objects()) {
        if (o->name() == "PausePanel") pausePanel = o.get();
        if (o->name() == "MatchScreen") screens = o.get();
    }
    clicks(scene, [pausePanel, screens](const platform::GameObject& o) {
        return o.name() == "PauseButton" || (pausePanel && under(o, *pausePanel)) ||
               (screens && under(o, *screens));
    });

    followSoundSwitch(scene);
    sayOnce(scene.engine().log());
}

void MatchAudio::music(platform::Scene& scene) {
    platform::GameObject& music = scene.createObject("Jukebox");
    auto& musicSource = music.addComponent<platform::AudioSource>();
    musicSource.setMusic(true);
    musicSource.setVolume(kMusicVolume);
    music.addComponent<Jukebox>().songs = SoundBank::songs();
}

void MatchAudio::clicks(platform::Scene& scene,
                        const std::function<bool(const platform::GameObject&)>& clicking) {
    platform::GameObject& menu = scene.createObject("MenuClicks");
    menu.addComponent<platform::AudioSource>().setVolume(kClickVolume);
    auto& clicks = menu.addComponent<ButtonClickSound>();
    clicks.clickAC = SoundBank::get().buttonClick;
    for (const auto& o : scene.objects())
        if (auto* button = o->getComponent<platform::Button>())
            if (clicking(*o)) clicks.buttons.emplace_back(button);
}

void MatchAudio::followSoundSwitch(platform::Scene& scene) {
    for (const auto& o : scene.objects())
        if (o->getComponent<platform::AudioSource>() && !o->getComponent<AudioVolume>())
            o->addComponent<AudioVolume>();
}
