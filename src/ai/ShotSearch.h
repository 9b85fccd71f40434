#pragma once
// One of the computer's shot searches, run a step per frame by the table's AI_CapaFantasma from
// the moment a player asks until it hands a shot over.

#include <optional>

#include "ai/ChosenShot.h"

class ShotSearch {
public:
    virtual ~ShotSearch() = default;

    // Whether the game runs at the search time scale while it searches.
    virtual bool runsFast() const { return true; }
    // The scaled seconds of each frame while the search runs, paused or not.
    virtual void elapse(float) {}
    // One step, once a running frame; the shot once it is chosen.
    virtual std::optional<ChosenShot> step() = 0;
    // Once every physics step while the search runs.
    virtual void physicsStep() {}
};
