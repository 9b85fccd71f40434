#pragma once
// What the game keeps for a whole run, across scene loads: the settings every scene reads (the
// language, the control scheme), whether play is paused, the break flag that the referees and
// the tutorial hand on from match to match, and the count of match starts the ads go by. It
// lives in the engine, so that a new engine (a new run, or the match runner's next match) starts
// from the values at launch.

#include <optional>

namespace platform {
class Engine;
}

class RunState {
public:
    static RunState& of(platform::Engine& engine);

    // Becomes true the first time a table camera starts.
    bool isLoad = false;
    // Interface language: true English, false Spanish.
    bool isUk = false;
    // True while the pause panel or a start screen is up; player input is ignored meanwhile.
    bool isPause = false;
    // Control scheme: true for the newer touch controls.
    bool isNuevoControl = true;
    // The matches are refereed by the rules clubs and tournaments play rather than the game's
    // own: stored as the game's choice, or given for one run on the command line.
    bool officialRules = false;
    // The cue ball may be placed by hand: true for the first break of the run and after a
    // pocketed cue ball. Written by the rule sets' judgements; a new match does not reset it.
    bool sacarBolaBlanca = true;
    // The break flag as it was when the tutorial took it over, handed back when the tutorial
    // ends; empty while no tutorial holds it.
    std::optional<bool> tutorialBreakFlag;
    // Match starts since the last full-screen ad.
    int anuncio = 0;
    // A match opens behind its start screen (the game's own flow) rather than at once (a match
    // opened straight from the command line).
    bool showStartScreen = false;
};
