#pragma once
// Where a ball put back on the table goes: its spot when no ball covers it, else the nearest
// place that no ball covers on the line through the spot along the table's long axis, behind
// the spot first (towards the cushion at the higher x, the top of a snooker table), then in
// front of it, within the bed. Every re-spot of every game asks it, so that a returned ball
// never lands on or against another and the touch never becomes the next shot's contact.

#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/runtime.h"

class PoolBall;

class FreeSpot {
public:
    // Space left between a placed ball and a neighbour on its line, in table units (0.46 mm,
    // the rack's own gap): touching balls would report a contact at the hand-over. A spot is
    // taken when a ball comes within half of it, so a ball racked on its spot leaves it free.
    static constexpr float kClearance = 0.002f;

    // The lengthwise range a ball's centre may take, in table units.
    struct Span {
        float minX, maxX;
    };

    // Whether a ball of `radius` centred at `p` stays clear of every ball centred in `others`
    // (balls of the same radius), by half the clearance.
    static bool isFree(platform::Vec3 p, float radius, const std::vector<platform::Vec3>& others);
    // The free place nearest `spot` on its lengthwise line within `span`, behind it first;
    // nothing when the whole line is covered.
    static std::optional<platform::Vec3> along(platform::Vec3 spot, float radius,
                                               const std::vector<platform::Vec3>& others,
                                               Span span);

    // The centres of the balls on `ball`'s table now, `ball` itself left out: active, with their
    // collider on (a ball in a pocket has it off).
    static std::vector<platform::Vec3> othersOnTable(const PoolBall& ball);
    // The radius of `ball`'s collider in the world, in table units.
    static float radiusOf(const PoolBall& ball);
    // Where the ball's centre may go lengthwise: the bed between the pockets' mouths, less a
    // radius; unbounded on a table without pockets.
    static Span bedOf(const PoolBall& ball);
    // Where `ball` goes when it is put back on `spot`: the spot or the nearest free place along
    // its line; the spot itself when the whole line is covered, which a table of 22 balls
    // cannot do.
    static platform::Vec3 forBall(const PoolBall& ball, platform::Vec3 spot);
};
