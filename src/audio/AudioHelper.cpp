/*
 * Turns hub events into one-shot sounds while the component is enabled. Each handler picks a clip,
 * a volume and, for balls, a pan, and play() drops the sound if the clip or the audio source is
 * absent. Pocketed balls are placed by ballPosition, contacts by searching for the moving body in
 * panOfContact(); both end in panAt().
 */
#include "audio/AudioHelper.h"

#include <algorithm>
#include <limits>

#include "common/MatchContext.h"

void AudioHelper::onEnable() {
    hubOf(*this).onBallEnterPocket.subscribe(this, &AudioHelper::onBallEnterPocket);
    hubOf(*this).onFireBall.subscribe(this, &AudioHelper::onFireBall);
    hubOf(*this).onBallHitBall.subscribe(this, &AudioHelper::onBallHitBall);
    hubOf(*this).onBallHitWall.subscribe(this, &AudioHelper::onBallHitWall);
    hubOf(*this).onFoul.subscribe(this, &AudioHelper::onFoul);
}

void AudioHelper::onDisable() {
    // Each pair here mirrors one in onEnable(); a subscription added there needs its match here.
    hubOf(*this).onBallEnterPocket.unsubscribe(this, &AudioHelper::onBallEnterPocket);
    hubOf(*this).onFireBall.unsubscribe(this, &AudioHelper::onFireBall);
    hubOf(*this).onBallHitBall.unsubscribe(this, &AudioHelper::onBallHitBall);
    hubOf(*this).onBallHitWall.unsubscribe(this, &AudioHelper::onBallHitWall);
    hubOf(*this).onFoul.unsubscribe(this, &AudioHelper::onFoul);
}

void AudioHelper::play(const std::shared_ptr<const platform::AudioClip>& clip, float volumeScale,
                       float pan) {
    if (!clip) return;
    if (auto* source = getComponent<platform::AudioSource>())
        source->playOneShot(clip, volumeScale, pan);
}

float AudioHelper::panAt(platform::Vec3 position) const {
    const platform::Camera* camera = engine().mainCamera();
    if (!camera || panHalfWidth <= 0) return 0;
    const platform::Transform& view = camera->transform();
    // The offset along the camera's right axis, in world units. With panHalfWidth 8 and panSpread
    // 0.7, a ball 4 to the right gives 0.5 * 0.7 = 0.35, and one 12 to the right is clamped to
    // 0.7.
    const float across = glm::dot(position - view.position(), view.right());
    return panSpread * std::clamp(across / panHalfWidth, -1.0f, 1.0f);
}

float AudioHelper::panOfContact(platform::Vec3 velocity) const {
    if (panHalfWidth <= 0) return 0;
    const platform::Rigidbody* sounded = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const platform::Rigidbody* body : engine().findObjectsOfType<platform::Rigidbody>()) {
        const float off = platform::length(body->velocity() - velocity);
        // The closest velocity wins, without needing an exact match; on a tie the body found first
        // stays.
        if (off < nearest) {
            nearest = off;
            sounded = body;
        }
    }
    return sounded ? panAt(sounded->transform().position()) : 0;
}

void AudioHelper::onBallEnterPocket(const std::string& /*pocketID*/, PoolBall* ball) {
    play(onBallEnterPocketAC, 1.0f, ball && ballPosition ? panAt(ballPosition(*ball)) : 0);
}

void AudioHelper::onFireBall() {
    play(onBallFiredAC, 1.0f);
}

void AudioHelper::onBallHitBall(platform::Vec3 vel) {
    play(onBallHitBallAC, contactVolumePerSpeed * platform::length(vel), panOfContact(vel));
}

void AudioHelper::onBallHitWall(platform::Vec3 vel) {
    play(onBallHitWallAC, contactVolumePerSpeed * platform::length(vel), panOfContact(vel));
}

void AudioHelper::onFoul(const std::string& /*onFoul*/) {
    play(onFoulAC, 0.25f);
}
