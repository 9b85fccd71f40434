#pragma once
// The match's sound effects: the shot, a ball against a ball or a cushion, a pocketed ball and
// a foul, each played as a one-shot on its object's audio source when the hub reports it. A
// clip left empty keeps its event silent; without an audio source all of them are. A ball's
// sound is placed between the speakers by where the ball is on the screen's width.

#include <functional>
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
    // Half the width the camera shows of the table, world units: a ball that far right of the
    // view's centre sounds at `panSpread` to the right. 0 keeps every sound in the middle.
    float panHalfWidth = 0;
    // The far speaker keeps some of a ball at the table's end, as it does for a player in
    // front of a real table.
    float panSpread = 0.7f;
    // Where a ball is, given by the scene that knows the table's balls; without it a pocketed
    // ball sounds in the middle.
    std::function<platform::Vec3(const PoolBall&)> ballPosition;

    void onBallEnterPocket(const std::string& pocketID, PoolBall* ball);
    void onFireBall();
    void onBallHitBall(platform::Vec3 vel);
    void onBallHitWall(platform::Vec3 vel);
    void onFoul(const std::string& onFoul);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void play(const std::shared_ptr<const platform::AudioClip>& clip, float volumeScale,
              float pan = 0);
    // Where a sound at `position` is heard, -1 (left) to 1 (right).
    float panAt(platform::Vec3 position) const;
    // The place of the ball whose contact raised `velocity`: the hub's contact carries the
    // ball's velocity alone, and the body that moves at it is the ball that sounded.
    float panOfContact(platform::Vec3 velocity) const;
};
