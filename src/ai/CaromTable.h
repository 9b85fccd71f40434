#pragma once
// The carom search's trials on its copy of the table: a stroke played there until the carom is
// decided, and what it came to.

#include "ai/TableCopy.h"
#include "platform/platform.h"

class CaromTable {
public:
    // A cue ball slower than this, in units/s, has come to rest: the referee's stop speed.
    static constexpr float kStillSpeed = 0.05f;
    // A trial is given up after this many seconds of table time: a point is made within three
    // or four seconds of the stroke, or by a ball rolling too slowly to be played for.
    static constexpr float kTrialSeconds = 5.0f;

    // Copies the active scene of `real`, which must outlive the copy; the cue ball is the one
    // named with "White".
    explicit CaromTable(platform::Engine& real, bool officialRules);

    // Starts a trial on a fresh copy: every ball where its real one stands now and still, then
    // the cue ball struck with `impulse` (kg·units/s), level with the cloth.
    void strike(platform::Vec3 impulse);
    // Plays up to `steps` physics steps of the trial; true once it is over: the cue ball has
    // touched two balls (under the game's own rules: or both object balls were hit), or it has
    // come to rest, or the trial's time is up.
    bool advance(int steps);
    bool over() const { return over_; }

    // What the copy's cue ball touched in the trial, in order.
    const CueBallContacts& cueContacts() const;
    // Both object balls were touched by a ball: the game's own carom.
    bool bothObjectBallsHit() const;
    // After the cue ball's first ball and three cushions, how near it came to the other object
    // ball, as the gap between the two balls' surfaces (units); -1 when it never got there.
    float closestMiss() const { return closestMiss_; }
    // Steps played since the copy was made.
    long stepsPlayed() const { return copy_.stepsPlayed(); }
    bool hasCueBall() const { return copy_.hasCueBall(); }

private:
    bool cueStill() const;
    void watchMiss();

    TableCopy copy_;
    const bool official_;
    float elapsed_ = 0;
    bool over_ = true;
    float closestMiss_ = -1;
};
