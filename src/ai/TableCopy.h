#pragma once
// A copy of the real table for the searches' trial shots: the cloth, the cushions with their
// noses, the pockets and the balls of the real scene, with its physics settings, in an engine of
// its own. A trial is played there step by step, as the real table would play it, and nothing
// of it reaches the real table.

#include <vector>

#include "ai/CaromTrialBall.h"
#include "cue/CueTip.h"
#include "platform/platform.h"

class TableCopy {
public:
    struct Ball {
        platform::GameObject* copy = nullptr;
        CaromTrialBall* trial = nullptr;
        platform::Rigidbody* body = nullptr;
    };

    // Copies the active scene of `real`, which must outlive the copy; the cue ball is the one
    // named with "White".
    explicit TableCopy(platform::Engine& real);

    // A fresh copy: every ball where its real one stands now and still. The bodies' and the
    // contacts' state left over from the last trial would play the next one otherwise than the
    // real table does.
    void reset();
    // Moves the copy's cue ball to `at`, still (a cue ball in hand).
    void placeCueBall(platform::Vec3 at);
    // Strikes the cue ball with the level cue's `impulse` (kg·units/s) at `tip`, as the real
    // cue strikes it.
    void strike(platform::Vec3 impulse, const CueTip& tip);
    // One physics step.
    void step();

    const std::vector<Ball>& balls() const { return balls_; }
    bool hasCueBall() const { return cue_ >= 0; }
    int cueIndex() const { return cue_; }
    const Ball& cueBall() const { return balls_[std::size_t(cue_)]; }
    float ballRadius() const { return radius_; }
    float stepSeconds() const { return step_; }
    // Steps played since the copy was made.
    long stepsPlayed() const { return steps_; }
    // No ball on the copy's cloth moves faster than `speed` (units/s).
    bool allStill(float speed) const;

private:
    void build(platform::Scene& copy, const platform::Scene& real);
    void copyBox(platform::Scene& copy, const platform::GameObject& real);
    void copyBall(platform::Scene& copy, const platform::GameObject& real);

    platform::Engine engine_;
    std::vector<Ball> balls_;
    int cue_ = -1;
    float radius_ = 0;
    float step_ = 0;
    long steps_ = 0;
};
