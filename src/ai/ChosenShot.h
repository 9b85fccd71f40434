#pragma once
// The shot a search hands its player: the blind shot, straight at a candidate, or towards a point.
// A chosen shot carries the distance its balls travel, from which the power table sets the power;
// without it the shot goes at the power kept from the last one.

#include <optional>

#include "cue/CueTip.h"
#include "platform/math.h"

struct ChosenShot {
    enum class Kind { Blind, AtCandidate, AtPoint };

    Kind kind = Kind::Blind;
    int candidate = -1;
    platform::Vec3 point{0};
    // Cue ball to its ball plus that ball to the pocket, in table units.
    std::optional<float> travel;
    // The cue's power in percent, when the search chose it itself; it goes before `travel`.
    std::optional<int> power;
    // Where the cue meets the cue ball; the centre unless the search chose otherwise.
    CueTip tip;

    static ChosenShot blind() { return {}; }
    static ChosenShot atCandidate(int i, float travel) {
        return {Kind::AtCandidate, i, platform::Vec3(0), travel, std::nullopt, {}};
    }
    static ChosenShot atPoint(platform::Vec3 point, std::optional<float> travel) {
        return {Kind::AtPoint, -1, point, travel, std::nullopt, {}};
    }
};
