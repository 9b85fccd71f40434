#pragma once
// The start and result screen of a match, on the HUD's canvas and over everything on it: a
// backdrop that dims the table and takes the pointer, and a dark rounded card in the table's
// centre, fitted to what it shows: the title, the gold winner line, and a row of round-ended
// buttons, the green main action (PLAY, RETRY or NEXT) beside the grey MAIN MENU. Its
// MenuGameScript, and the match loader that NEXT's request goes to, sit on objects of their own.

#include "platform/platform.h"

class MatchScreens {
public:
    // `canvas` is the HUD's canvas, already holding the pause button.
    static void build(platform::Scene& scene, platform::GameObject& canvas);

private:
    // A pill-shaped button with a caption, in the row of the screen's buttons.
    static platform::Button& button(platform::Scene& scene, platform::GameObject& row,
                                    const char* name, platform::Color colour, int fontSize);
};
