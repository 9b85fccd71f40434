#pragma once
// What a page's script may ask of the running game in the browser build: the texts a player
// sees and where a button lies, so that the browser tests tap as a finger would, at the button
// a player reads. Nothing here moves the game.

#include "platform/platform.h"

class BrowserProbe {
public:
    // The engine the page's questions are about, until the program ends.
    static void attach(platform::Engine& engine);
};
