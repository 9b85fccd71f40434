#pragma once
// Physics layers of the table scenes. Cushions, cloth and pockets stay on "Default" (the
// computer's rail rays look there); the preview's ghost balls use 13 and 14.

struct TableLayers {
    static constexpr int Default = 0;
    static constexpr int Balls = 8;
    static constexpr int CueBall = 9;
    static constexpr int GhostBall = 13;
    static constexpr int GhostWhite = 14;
};
