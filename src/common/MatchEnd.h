#pragma once
// Why a match was decided, as the referee saw it: the result screen names it beside the winner.

enum class MatchEnd {
    // Not decided yet.
    Undecided,
    // The 8 went down once its shooter's group was cleared.
    BlackPotted,
    // The 8 went down while its shooter's group was still on the table.
    BlackPottedEarly,
    // The 8 went down on a foul.
    FoulOnBlack,
    // The 9 went down on a legal shot.
    NinePotted,
    // The 9 went down while lower balls were still on the table.
    NinePottedEarly,
    // A third foul in a row.
    ThreeFouls,
    // The winning count of balls or points was reached.
    TargetReached,
    // The points left on the table could no longer make up the lead.
    LeadOutOfReach,
    // The last black decided the frame.
    LastBlack,
};
