#pragma once
// What the shot search needs of the computer player it serves: the candidate balls and the cue
// ball it reads, and the two shots it hands back. The computer player implements it beside its
// component base; the search finds it among the scene's components.

#include <vector>

#include "cue/CueTip.h"
#include "platform/math.h"
#include "platform/runtime.h"

class PoolBall;
class WhiteBall;

class AIShotTaker {
public:
    virtual ~AIShotTaker() = default;

    // The candidate list (bolasUtiles), read by index; entries may read as absent.
    virtual const std::vector<platform::Ref<PoolBall>>& searchCandidates() const = 0;
    // The cue ball (m_whiteBall); null when the scene has none.
    virtual WhiteBall* searchCueBall() const = 0;

    // A straight shot at candidate `i` with power `p` (a percentage for the cue); -1 is the
    // blind shot.
    virtual void DispararBola(int i, int p) = 0;
    // A shot towards the point `vec` with power `p`, played at candidate `aimedAt` (-1: at no
    // ball in particular), which is the shot's nomination.
    virtual void DisparBolaApuntando(platform::Vec3 vec, float p, int aimedAt) = 0;
    // Where the cue meets the cue ball in the shot handed next; told before it.
    virtual void chooseTip(const CueTip& tip) = 0;
};
