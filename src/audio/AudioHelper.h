#pragma once
// The match's sound effects: the shot, a ball against a ball or a cushion, a pocketed ball and
// a foul, each played as a one-shot on its object's audio source when the hub reports it. A
// clip left empty keeps its event silent; without an audio source all of them are.

#include <memory>
#include <string>

#include "platform/platform.h"

class PoolBall;

class AudioHelper : public platform::Component {
public:
    std::shared_ptr<const platform::AudioClip> onBallEnterPocketAC;
    std::shared_ptr<const platform::AudioClip> onBallFiredAC;
    std::shared_ptr<const platform::AudioClip> onBallHitBallAC;
    std::shared_ptr<const platform::AudioClip> onBallHitWallAC;
    std::shared_ptr<const platform::AudioClip> onFoulAC;
    // Volume scale of a contact per unit/s of the ball's speed (0.1 suits balls that leave the
    // cue at up to 10 units/s; a table of faster balls sets one over its top speed). The speed
    // is the length of the velocity: a ball is as loud whichever way it travels.
    float contactVolumePerSpeed = 0.1f;

    void onBallEnterPocket(const std::string& pocketID, PoolBall* ball);
    void onFireBall();
    void onBallHitBall(platform::Vec3 vel);
    void onBallHitWall(platform::Vec3 vel);
    void onFoul(const std::string& onFoul);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void play(const std::shared_ptr<const platform::AudioClip>& clip, float volumeScale);
};
