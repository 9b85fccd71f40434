#pragma once
// The tutorial scene: the eight-ball table with the cue ball and four object balls, the cue and
// its aim line, the tutorial player with the points of the table its glides go to, the HUD with
// the finger and the lessons' menu (TutorialHud), the sound, and the spawner that starts it all.

#include "platform/platform.h"
#include "scenes/TableDef.h"

class TutorialScene {
public:
    static void build(platform::Scene& scene);

    // The cue ball on its spot, aiming along the table as it rests, and the 1 set for the power
    // lesson's quarter-power shot: cut at thirty degrees towards the far corner pocket on the
    // top rail. Three more balls sit clear of the finger's paths.
    static TableDef table();
    // The way the 1 leaves when the resting cue ball meets it, flat: what the shot preview would
    // find, and what the power lesson's line shows.
    static platform::Vec3 targetDeparture(const TableDef& def);
};
