#pragma once
// The colours of every ball the game paints, named once: the pool set, the cue ball, the
// snooker colours and the carom balls, and their numbers' print, each in the shade that each
// kind of picture paints it.

#include <optional>

#include "look/Picture.h"
#include "platform/platform.h"

class BallPalette {
public:
    // One ball's colour as each kind of picture paints it. The shades differ because each
    // picture lights the ball its own way, and each was picked by eye under that light:
    // - lit: the 3D balls' base, saturated and a shade deeper than print colours, since their
    //   gloss and the lamps lighten them;
    // - flat: the HUD's small icons, with no gloss and darkened only to 55% away from their
    //   glint, so lighter, to read at icon size over the dark HUD;
    // - menu: the menus' pictures, whose balls fall to 35% on their far side;
    // - poster: the house ads', whose balls fall to 50%.
    // A picture shade is there only for the balls that picture paints.
    struct Shades {
        platform::Color lit;
        std::optional<Picture::Rgba> flat;
        std::optional<Picture::Rgba> menu;
        std::optional<Picture::Rgba> poster;
    };

    // Snooker's colours in the order of their values.
    enum class Snooker { Red, Yellow, Green, Brown, Blue, Pink, Black };
    enum class Carom { White, Yellow, Red };

    // Numbers 1..15; 9..15 are the stripes of 1..7, in their colours.
    static const Shades& pool(int number);
    static const Shades& cueBall();
    static const Shades& snooker(Snooker colour);
    // The carom table's balls are the cue ball and the pool set's 1 (yellow) and 3 (red).
    static const Shades& carom(Carom ball);
    // What the numbers are printed in: the white spot under a number (on the 3D balls also a
    // stripe's white), and the number's ink.
    static const Shades& spot();
    static const Shades& ink();
};
