#pragma once
// Puts the table's cue into a table scene: the cue object "PoolCue" hanging under the cue ball
// (a PoolCue8Ball unless asked otherwise, its model "CueModel", the aim line, an audio source with
// the strike sound) and the shot-preview controller "CapaFantasma" with the ghost-ball templates.

#include "platform/platform.h"

class PoolCue;

class CueBuilder {
public:
    // Which legality the cue judges by: every ball, eight-ball groups, or lowest ball first.
    enum class Kind { Any, EightBall, NineBall };

    // Call after the table is built. Returns the cue, or nullptr (with a log line) when the
    // scene has no cue ball to hang it under.
    static PoolCue* build(platform::Scene& scene, Kind kind = Kind::EightBall);
};
