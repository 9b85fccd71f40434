#pragma once
// The match's pause panel, a card of the menu kit over the table's centre: its title, the gold
// resume button, the restart, sound and menu icons in a row, and the music's and the effects'
// rows, each a switch and its volume. Restart and menu ask first, on a card in its place.

#include "platform/platform.h"

class MenuScriptInGame;

class PausePanel {
public:
    // The panel on `canvas` (the match HUD's), hidden until `pause` is pressed.
    static MenuScriptInGame& build(platform::Scene& scene, platform::GameObject& canvas,
                                   platform::GameObject& pause);
};
