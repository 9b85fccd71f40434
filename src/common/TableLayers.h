#pragma once
// Physics layers of the table scenes. Cushions, cloth and pockets stay on "Default" (the
// computer's rail rays look there); the ghost balls of the preview and of the computer's shot
// search use 13 and 14, which meet each other and the cushions but never a real ball, and which
// every ball cast leaves out.

#include <cstdint>

struct TableLayers {
    static constexpr int Default = 0;
    static constexpr int Balls = 8;
    static constexpr int CueBall = 9;
    static constexpr int GhostBall = 13;
    static constexpr int GhostWhite = 14;

    static constexpr std::uint32_t bit(int layer) { return 1u << layer; }
    static constexpr std::uint32_t Ghosts = (1u << GhostBall) | (1u << GhostWhite);
    // Every layer but the ghosts': what a cast for real balls and cushions looks at.
    static constexpr std::uint32_t NoGhosts = ~Ghosts;
    static constexpr bool isGhost(int layer) { return layer == GhostBall || layer == GhostWhite; }
};
