#pragma once
// The menus' pictures, drawn by our code into the UI's sprite atlas beside the HUD's: the
// splash's title card (crossed cues behind a wooden ring round a felt disc with the black, over
// a ribbon with the game's name), the screen's cloth under its lamp, the round
// back and exit buttons, the cycle chevron, plain balls for the game icons, and the rounded
// shapes of the menu kit's cards and buttons. About twenty milliseconds, most of it the title
// card.

#include "platform/ui/SpriteAtlas.h"

class MenuArt {
public:
    static void addTo(platform::SpriteAtlas& atlas);

    // Sprite names.
    static constexpr const char* kTitleCard = "MenuTitleCard";
    static constexpr const char* kBackdrop = "MenuBackdrop";
    static constexpr const char* kBack = "MenuBack";
    static constexpr const char* kExit = "MenuExit";
    // White, for tinting.
    static constexpr const char* kChevron = "MenuChevron";
    static constexpr const char* kWhiteBall = "MenuBallWhite";
    static constexpr const char* kRedBall = "MenuBallRed";
    static constexpr const char* kYellowBall = "MenuBallYellow";
    static constexpr const char* kBlackBall = "MenuBallBlack";
    // Rounded rectangles, corner radius in canvas units: a card's frame, its felt, a button.
    static constexpr const char* kCardShape = "MenuKitCard";
    static constexpr const char* kFeltShape = "MenuKitFelt";
    static constexpr const char* kButtonShape = "MenuKitButton";
    static constexpr float kCardRadius = 26;
    static constexpr float kFeltRadius = 16;
    static constexpr float kButtonRadius = 16;
};
