#pragma once
// The menu scene (scene 2): the main menu with its panels and the match loader, or, with the
// stored "MenuAlt" set, the alternative main menu in its place; Escape goes back a panel. Music
// plays under it and its buttons click, as the sound switch allows. Over everything lies the ads
// consent panel, which opens by itself until the player has chosen once, and from the options.
// Quitting, by the exit icon or Escape, asks first.

#include "platform/platform.h"
#include "ui/MenuKit.h"

class MenuBackKey;

class MenuScene {
public:
    static void build(platform::Scene& scene);

private:
    // Each returns its options' consent button; its exit icon asks on `keys`' question.
    static MenuKit::Control buildMainMenu(platform::Scene& scene, platform::GameObject& canvas,
                                          MenuBackKey& keys);
    static MenuKit::Control buildAltMenu(platform::Scene& scene, platform::GameObject& canvas,
                                         MenuBackKey& keys);
};
