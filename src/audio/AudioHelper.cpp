#include "audio/AudioHelper.h"

#include "common/MatchContext.h"

void AudioHelper::onEnable() {
    hubOf(*this).onBallEnterPocket.subscribe(this, &AudioHelper::onBallEnterPocket);
    hubOf(*this).onFireBall.subscribe(this, &AudioHelper::onFireBall);
    hubOf(*this).onBallHitBall.subscribe(this, &AudioHelper::onBallHitBall);
    hubOf(*this).onBallHitWall.subscribe(this, &AudioHelper::onBallHitWall);
    hubOf(*this).onFoul.subscribe(this, &AudioHelper::onFoul);
}

void AudioHelper::onDisable() {
    hubOf(*this).onBallEnterPocket.unsubscribe(this, &AudioHelper::onBallEnterPocket);
    hubOf(*this).onFireBall.unsubscribe(this, &AudioHelper::onFireBall);
    hubOf(*this).onBallHitBall.unsubscribe(this, &AudioHelper::onBallHitBall);
    hubOf(*this).onBallHitWall.unsubscribe(this, &AudioHelper::onBallHitWall);
    hubOf(*this).onFoul.unsubscribe(this, &AudioHelper::onFoul);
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

void AudioHelper::onBallHitBall(platform::Vec3 vel) {
    play(onBallHitBallAC, contactVolumePerSpeed * platform::length(vel));
}

void AudioHelper::onBallHitWall(platform::Vec3 vel) {
    play(onBallHitWallAC, contactVolumePerSpeed * platform::length(vel));
}

void AudioHelper::onFoul(const std::string& /*onFoul*/) {
    play(onFoulAC, 0.25f);
}
