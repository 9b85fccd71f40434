#pragma once
// How one ball is painted: its colour, whether that colour is a stripe band on white, and the
// number in its white circles (0: none). Asked once per ball, when the table's look first sees
// it.

#include <optional>

#include "platform/platform.h"

struct BallLook {
    platform::Color color{1, 1, 1, 1};
    bool stripe = false;
    int number = 0;

    bool operator==(const BallLook&) const = default;

    // Numbers 1..15 of the standard pool set (9..15 striped), 8 black; anything else white
    // without a number.
    static BallLook pool(int number);
    static BallLook cueBall();
    // Snooker colours by their value order: 0 red, 1 yellow, 2 green, 3 brown, 4 blue, 5 pink,
    // 6 black; out of range gives red.
    static BallLook snooker(int colour);
    // From the names the scenes use: "White" anywhere is the cue ball, "Ball<n>" the pool ball
    // n. Absent for what is no ball to draw: names without "Ball", preview balls ("Ghost").
    static std::optional<BallLook> fromName(const platform::GameObject& object);
    // From the PoolBall on the object, with snooker colours in the snooker scene (the names
    // cannot tell a snooker red from a pool ball) and unnumbered balls on the carom table;
    // absent for objects without one.
    static std::optional<BallLook> of(const platform::GameObject& object);
};
