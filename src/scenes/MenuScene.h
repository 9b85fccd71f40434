#pragma once
// The menu scene (scene 2): the main menu with its panels and the match loader, or, with the
// stored "MenuAlt" set, the alternative main menu in its place; Escape goes back a panel. Music
// plays under it and its buttons click, as the sound switch allows.

#include "platform/platform.h"

class MenuScene {
public:
    static void build(platform::Scene& scene);

private:
    static void buildMainMenu(platform::Scene& scene, platform::GameObject& canvas);
    static void buildAltMenu(platform::Scene& scene, platform::GameObject& canvas);
};
