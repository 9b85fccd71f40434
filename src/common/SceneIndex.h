#pragma once
// The build's scene list by index; the game opens scenes only by these numbers.

#include <algorithm>
#include <array>

struct SceneIndex {
    static constexpr int Start = 0;
    static constexpr int Splash = 1;
    static constexpr int Menu = 2;
    // First to pocket eight balls.
    static constexpr int EightBallRace = 3;
    static constexpr int Tutorial = 4;
    // Eight-ball with stripes and solids.
    static constexpr int EightBallClassic = 5;
    static constexpr int ThreeCushion = 6;
    static constexpr int Snooker = 7;
    // Nine-ball: no menu opens it, only the command line.
    static constexpr int NineBall = 20;

    // The scenes of a match at a table, each behind its start and result screen.
    static constexpr std::array<int, 5> Matches{EightBallRace, EightBallClassic, ThreeCushion,
                                                Snooker, NineBall};
    static constexpr bool isMatch(int index) {
        return std::find(Matches.begin(), Matches.end(), index) != Matches.end();
    }
};
