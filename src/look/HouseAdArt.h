#pragma once
// The pictures of the game's house ads, drawn by our code into the UI's sprite atlas: one for
// each way to play that the ads promote ("AdSnooker", "AdThreeCushion", "AdChampionship",
// "AdTwoPlayers", "AdEightBall") and the interstitial's close button ("AdClose").

#include "platform/ui/SpriteAtlas.h"

class HouseAdArt {
public:
    static void addTo(platform::SpriteAtlas& atlas);
};
