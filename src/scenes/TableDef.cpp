#include "scenes/TableDef.h"

#include <cmath>
#include <string>
#include <vector>

using platform::Vec3;
using Type = PoolBall::BallType;
using Colour = PoolBall::BallSnookerType;

namespace {

void addPockets(TableDef& t) {
    const float x0 = t.clothMinX, x1 = t.clothMaxX, z0 = t.clothMinZ, z1 = t.clothMaxZ;
    const float mx = t.centerX();
    // Each box reaches from `depth` behind the cushion noses, which covers every path through
    // the mouth, to `reach` before them. A corner box overlaps a ball once the ball's centre
    // is about on the mouth's line along the diagonal, and also catches a ball that runs into
    // the corner along a rail (its centre up to 0.265 from the rail); a middle box overlaps
    // a ball whose centre has passed the nose line, so a ball hugging the rail rolls past.
    const float depth = 0.6f, cornerReach = 0.14f, middleReach = -0.1f;
    struct Mouth {
        float x, z, dx, dz;
    };
    const Mouth mouths[] = {{x0, z0, -1, -1}, {mx, z0, 0, -1}, {x1, z0, 1, -1},
                            {x0, z1, -1, 1},  {mx, z1, 0, 1},  {x1, z1, 1, 1}};
    int n = 1;
    for (const Mouth& m : mouths) {
        PocketDef p;
        p.triggerID = "pocket" + std::to_string(n++);
        p.mouth = Vec3(m.x, t.ballY, m.z);
        const bool corner = m.dx != 0;
        const float reach = corner ? cornerReach : middleReach;
        const float along = depth + reach, behind = (depth - reach) / 2;
        p.boxSize = Vec3(corner ? along : t.middleMouth, 0.5f, along);
        p.boxCenter = Vec3(m.x + m.dx * behind, t.ballY, m.z + m.dz * behind);
        t.pockets.push_back(p);
    }
}

// Numbered pool balls, row by row from the apex on the foot spot towards the foot cushion, each
// row centred across the table. A hair of space keeps the rack from starting in contact.
void addRack(TableDef& t, const std::vector<std::vector<int>>& rows) {
    const float gap = 0.002f;
    const float d = 2 * t.ballRadius + gap;
    const float footX = t.footSpot().x;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            const int number = rows[r][i];
            const Type type = number == 8 ? Type::BLACK : (number < 8 ? Type::SOLID : Type::STRIPE);
            const float across = (float(i) - float(rows[r].size() - 1) / 2) * d;
            const Vec3 spot(footX + float(r) * d * std::sqrt(3.0f) / 2, t.ballY, across);
            t.balls.push_back({"Ball" + std::to_string(number), type, Colour::RED, spot});
        }
}

}  // namespace

float TableDef::cushionRestitutionAt(float speed) const {
    return cushionRestitution + cushionSlowRestitution * std::exp(-speed / cushionRestitutionFade);
}

TableDef TableDef::eightBall() {
    TableDef t;
    addPockets(t);
    t.balls.push_back({"WhiteBall", Type::WHITE, Colour::RED, t.cueBallSpot()});
    // The eight in the middle and one ball of each group in the back corners.
    addRack(t, {{1}, {9, 2}, {10, 8, 3}, {11, 4, 12, 5}, {6, 13, 14, 7, 15}});
    return t;
}

TableDef TableDef::snooker() {
    TableDef t;
    addPockets(t);
    const float baulk = t.cueBallSpot().x;
    const float pinkX = t.footSpot().x;
    // As on a full-size table (3569 x 1778 mm inside the cushions): the D's radius, on which the
    // yellow and the green stand, is 292 mm, and the black's spot 324 mm from the top cushion.
    const float dRadius = t.width() * 292.0f / 1778.0f;
    const float blackX = t.clothMaxX - t.length() * 324.0f / 3569.0f;
    t.balls.push_back({"WhiteBall", Type::WHITE, Colour::RED, {baulk, t.ballY, 0.4f}});
    struct Spot {
        Colour colour;
        float x, z;
    };
    const Spot colours[] = {{Colour::YELLOW, baulk, -dRadius}, {Colour::GREEN, baulk, dRadius},
                            {Colour::BROWN, baulk, 0.0f},      {Colour::BLUE, t.centerX(), 0.0f},
                            {Colour::PURPLE, pinkX, 0.0f},     {Colour::BLACK, blackX, 0}};
    // Colours are numbered after the reds so that every ball's name carries a number.
    int number = 16;
    for (const Spot& s : colours)
        t.balls.push_back(
            {"Ball" + std::to_string(number++), Type::SOLID, s.colour, {s.x, t.ballY, s.z}});
    const float gap = 0.002f;
    const float d = 2 * t.ballRadius + gap;
    int red = 1;
    for (int r = 0; r < 5; ++r)
        for (int i = 0; i <= r; ++i) {
            const Vec3 spot(pinkX + d + float(r) * d * std::sqrt(3.0f) / 2, t.ballY,
                            (float(i) - float(r) / 2.0f) * d);
            t.balls.push_back({"Ball" + std::to_string(red++), Type::SOLID, Colour::RED, spot});
        }
    return t;
}

TableDef TableDef::threeCushion() {
    TableDef t;
    // The break of three-cushion: the red on the foot spot, the yellow on the head spot and
    // the cue ball on the head string a hand's width (15 cm) beside it. "Ball1" and "Ball3"
    // are the names the computer's carom routine looks for; the look paints them as pool balls
    // 1 and 3, yellow and red.
    const float headX = t.headSpot().x;
    const float footX = t.footSpot().x;
    t.balls.push_back({"WhiteBall", Type::WHITE, Colour::RED, {headX, t.ballY, 0.68f}});
    t.balls.push_back({"Ball1", Type::SOLID, Colour::RED, {headX, t.ballY, 0.0f}});
    t.balls.push_back({"Ball3", Type::SOLID, Colour::RED, {footX, t.ballY, 0.0f}});
    return t;
}

TableDef TableDef::nineBall() {
    TableDef t;
    addPockets(t);
    t.balls.push_back({"WhiteBall", Type::WHITE, Colour::RED, t.cueBallSpot()});
    addRack(t, {{1}, {2, 3}, {4, 9, 5}, {6, 7}, {8}});
    return t;
}
