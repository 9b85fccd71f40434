#pragma once
// What a match scene holds for the computer opponent besides its player: the table's shot search
// with the ghost-ball templates it makes its ghosts from, and the pocket markers under one parent
// that the search's rays look for.

#include "platform/platform.h"

struct TableDef;

class ComputerOpponent {
public:
    static void add(platform::Scene& scene, const TableDef& table);

    // A marker is a still sphere on the "Default" layer behind each pocket's mouth, where a
    // ball's path into the pocket meets it, named with "pocket". Behind the pocket's trigger
    // box, so that a real ball is off the table before it could touch one; a sphere, which the
    // table's look neither draws as wood nor takes for a pocket.
    static constexpr float kMarkerRadius = 0.3f;
    // How far behind the mouth the marker's near side lies: a corner's mouth is already the
    // meeting point of the rails, a middle's must leave room for a ball rolling past.
    static constexpr float kCornerClearance = 0.05f;
    static constexpr float kMiddleClearance = 0.15f;
};
