#pragma once
// Stands in for the computer player while the shot search runs: the candidates and the cue ball
// it hands the search, and a record of every shot the search hands back (nothing is fired).

#include <vector>

#include "ai/AIShotTaker.h"
#include "core/BasePlayer.h"
#include "platform/platform.h"
#include "table/WhiteBall.h"

class ShotRecorder : public BasePlayer, public AIShotTaker {
public:
    struct Shot {
        // A shot towards a point (DisparBolaApuntando), else at a candidate (DispararBola).
        bool atPoint = false;
        int index = 0;
        platform::Vec3 point{0};
        float power = 0;
        // The game's time scale as the shot was handed over.
        float timeScale = 0;
    };
    std::vector<Shot> shots;
    std::vector<platform::Ref<PoolBall>> bolasUtiles;
    platform::Ref<WhiteBall> m_whiteBall;

    const std::vector<platform::Ref<PoolBall>>& searchCandidates() const override {
        return bolasUtiles;
    }
    WhiteBall* searchCueBall() const override { return m_whiteBall.get(); }
    void DispararBola(int i, int p) override {
        shots.push_back({false, i, platform::Vec3(0), float(p), engine().time().timeScale});
    }
    void DisparBolaApuntando(platform::Vec3 vec, float p, int) override {
        shots.push_back({true, 0, vec, p, engine().time().timeScale});
    }
    void chooseTip(const CueTip& tip) override { lastTip = tip; }
    // The tip told with the last shot.
    CueTip lastTip;
};
