#pragma once
// A pool match of the game's scene refereed by the official rules, with the shots of
// RulesFixture and one more: the cue ball touches a ball while other balls (the cue ball too,
// if asked) drop into pockets in the same shot, as combinations and scratches do.

#include <string>
#include <vector>

#include "RulesFixture.h"
#include "rules/OfficialPoolRules.h"
#include "table/Constraint.h"

class OfficialRulesFixture : public RulesFixture {
protected:
    void openOfficial(int scene) {
        runState().officialRules = true;
        open(scene);
    }
    OfficialPoolRules& official() { return referee<OfficialPoolRules>(); }
    // The break is behind us: the next shot is judged as any other.
    void afterBreak() { official().m_turnCounter = 1; }

    // The cue ball touches `first` (none: it touches nothing) and, as the shot starts,
    // `dropped` fall in turn into pockets 2 to 6, a frame apart, and the cue ball into pocket 1
    // when `scratch`.
    bool touchWhileDropping(const std::string& first, const std::vector<std::string>& dropped,
                            bool scratch = false) {
        const Vec3 o = spot(-10, 0);
        if (first.empty())
            layout({{"WhiteBall", spot(-10, -1)}});
        else
            layout({{first, o}, {"WhiteBall", o - Vec3(2 * radius() + 0.05f, 0, 0)}});
        strike(first.empty() ? Vec3(-1, 0, 0) : Vec3(1, 0, 0), first.empty() ? 0.5f : 0.8f);
        if (!first.empty())
            for (int i = 0; i < 60 && !cue().m_hitBall; ++i) engine.frame(kFrame);
        int next = 0;
        for (const std::string& name : dropped) {
            dropIn(*ball(name), 2 + next++ % 5);
            engine.frame(kFrame);
        }
        if (scratch) dropIn(cue(), 1);
        return finishShot();
    }

    // The incoming player may place the cue ball by hand anywhere on the bed.
    bool ballInHandAnywhere() {
        return cue().foul && cue().sacar && cue().m_constraint && cue().m_constraint->anywhere &&
               official().ballInHand();
    }
};
