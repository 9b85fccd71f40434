#pragma once
// The start and result screen of a match, on the HUD's canvas and over everything on it: a
// backdrop that dims the table and takes the pointer, and a card in the menus' look (MenuKit)
// in the table's centre, fitted to what it shows: the title, the game and the opponent before
// the match, the gold winner line with the reason and the players' figures after it, and a row
// of the gold main action (PLAY, RETRY or NEXT) beside the ivory MAIN MENU. Its MenuGameScript,
// and the match loader that NEXT's request goes to, sit on objects of their own.

#include "platform/platform.h"
#include "ui/MenuKit.h"

class MatchScreens {
public:
    // `canvas` is the HUD's canvas, already holding the pause button and the players' strip.
    static void build(platform::Scene& scene, platform::GameObject& canvas);

private:
    // A button with a caption, in the row of the screen's buttons.
    static platform::Button& button(platform::Scene& scene, platform::GameObject& row,
                                    const char* name, MenuKit::Emphasis emphasis);
};
