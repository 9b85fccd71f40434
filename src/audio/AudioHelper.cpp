/*
 * Turns the hub's match events into one-shot sounds. The handlers are subscribed while the
 * component is enabled, and each passes its own clip and a volume scale to `play`, which does
 * nothing without a clip or a source.
 */
#include "audio/AudioHelper.h"

#include "core/BaseGameManager.h"

void AudioHelper::onEnable() {
    BaseGameManager::onBallEnterPocket.subscribe(this, &AudioHelper::onBallEnterPocket);
    BaseGameManager::onFireBall.subscribe(this, &AudioHelper::onFireBall);
    BaseGameManager::onBallHitBall.subscribe(this, &AudioHelper::onBallHitBall);
    BaseGameManager::onBallHitWall.subscribe(this, &AudioHelper::onBallHitWall);
    BaseGameManager::onFoul.subscribe(this, &AudioHelper::onFoul);
}

// Mirrors `onEnable` pair for pair: an event added there needs its line here, or the hub would
// keep calling a disabled component.
void AudioHelper::onDisable() {
    BaseGameManager::onBallEnterPocket.unsubscribe(this, &AudioHelper::onBallEnterPocket);
    BaseGameManager::onFireBall.unsubscribe(this, &AudioHelper::onFireBall);
    BaseGameManager::onBallHitBall.unsubscribe(this, &AudioHelper::onBallHitBall);
    BaseGameManager::onBallHitWall.unsubscribe(this, &AudioHelper::onBallHitWall);
    BaseGameManager::onFoul.unsubscribe(this, &AudioHelper::onFoul);
}

void AudioHelper::play(const std::shared_ptr<const platform::AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    if (auto* source = getComponent<platform::AudioSource>())
        source->playOneShot(clip, volumeScale);
}

void AudioHelper::onBallEnterPocket(const std::string& /*pocketID*/, PoolBall* /*ball*/) {
    play(onBallEnterPocketAC, 1.0f);
}

void AudioHelper::onFireBall() {
    play(onBallFiredAC, 1.0f);
}

// With the default factor, a velocity of (3, 4, 0) has length 5 and plays at 0.5.
void AudioHelper::onBallHitBall(platform::Vec3 vel) {
    play(onBallHitBallAC, contactVolumePerSpeed * platform::length(vel));
}

void AudioHelper::onBallHitWall(platform::Vec3 vel) {
    play(onBallHitWallAC, contactVolumePerSpeed * platform::length(vel));
}

void AudioHelper::onFoul(const std::string& /*onFoul*/) {
    // Fouls play at a quarter of the scale used for the shot and the pocket.
    play(onFoulAC, 0.25f);
}
