#pragma once
// The house ads the game serves itself through the runtime's ads stand-in: each promotes one
// way to play, with its picture (HouseAdArt), its colours and its texts in both languages.
// The stand-in hands them out by name.

#include <string>
#include <string_view>
#include <vector>

#include "common/RuleText.h"
#include "platform/platform.h"

struct HouseAdCreative {
    const char* name;
    const char* sprite;
    platform::Color background;
    platform::Color accent;
    RuleText title;
    RuleText line;

    static std::vector<std::string> names();
    // The ones that promote something other than the match being played: not its game
    // (settings' GameType), nor the championship during one, nor two players on one device
    // while two are playing.
    static std::vector<std::string> besides(int gameType, bool championship, bool twoPeople);
    // nullptr for a name that is not one of them.
    static const HouseAdCreative* find(std::string_view name);
};
