#pragma once
// The computer player a shot search serves, read through the search's handle on it: whether it
// still wants the shot, the candidate balls still on the table, and its cue ball.

#include "platform/platform.h"

class AIShotTaker;
class PoolBall;
class WhiteBall;

class ServedPlayer {
public:
    // `served` is the search's handle, which may change or empty while the search runs.
    explicit ServedPlayer(const platform::Ref<platform::Component>& served) : served_(served) {}

    // The player as the search hands it shots, or null once it is gone.
    AIShotTaker* taker() const;
    // Whether it has stopped wanting the shot (gone, turn over, match over).
    bool turnOver() const;

    // Candidate i when the search can use it: present, active and not pocketed.
    PoolBall* candidate(int i) const;
    int candidateCount() const;
    // Index of the first candidate the search can use; candidateCount() when there is none.
    int firstUsable() const;

    WhiteBall* cueBall() const;
    // Where its cue ball stands; the origin without one.
    platform::Vec3 cuePosition() const;

private:
    const platform::Ref<platform::Component>& served_;
};
