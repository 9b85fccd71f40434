/*
 * Keeps the table of house ads and answers questions about it by name. The lists handed out carry
 * names alone, and find() turns a name back into its row with the picture, colours and texts. The
 * name is therefore the key that ties the callers to the table.
 */
#include "ads/HouseAdCreative.h"

namespace {

// Rows follow the struct's field order, with the English text first in each pair. besides()
// compares these names with its own literals, so a row renamed here alone would no longer be left
// out during its own match.
const HouseAdCreative kCreatives[] = {
    {"Snooker",
     "AdSnooker",
     {0.04f, 0.2f, 0.1f, 1},
     {0.95f, 0.3f, 0.25f, 1},
     {"SNOOKER", "SNOOKER"},
     {"Fifteen reds, six colours: clear the table.",
      "Quince rojas, seis colores: limpia la mesa."}},
    {"ThreeCushion",
     "AdThreeCushion",
     {0.06f, 0.1f, 0.26f, 1},
     {1.0f, 0.82f, 0.2f, 1},
     {"3 CUSHION", "3 BANDAS"},
     {"Hit both balls in one shot. No pockets, just angles.",
      "Toca las dos bolas en un tiro. Sin troneras, solo ángulos."}},
    {"Championship",
     "AdChampionship",
     {0.2f, 0.03f, 0.06f, 1},
     {1.0f, 0.8f, 0.25f, 1},
     {"CHAMPIONSHIP", "CAMPEONATO"},
     {"Beat three rivals in a row and lift the cup.",
      "Vence a tres rivales seguidos y levanta la copa."}},
    {"TwoPlayers",
     "AdTwoPlayers",
     {0.1f, 0.12f, 0.16f, 1},
     {0.4f, 0.65f, 1.0f, 1},
     {"PLAY A FRIEND", "JUEGA CON UN AMIGO"},
     {"Two players, one device: pass the cue.", "Dos jugadores, un dispositivo: pasa el taco."}},
    {"EightBall",
     "AdEightBall",
     {0.03f, 0.2f, 0.11f, 1},
     {0.98f, 0.8f, 0.1f, 1},
     {"8 BALL", "BOLA 8"},
     {"Stripes or solids: pot your group, then the black.",
      "Lisas o rayadas: mete tu grupo y después la negra."}},
};

}  // namespace

std::vector<std::string> HouseAdCreative::names() {
    std::vector<std::string> out;
    for (const HouseAdCreative& c : kCreatives) out.emplace_back(c.name);
    return out;
}

std::vector<std::string> HouseAdCreative::besides(int gameType, bool championship,
                                                  bool twoPeople) {
    // Race to eight and stripes and solids are both the eight-ball's.
    const std::string_view game = gameType == 7   ? "Snooker"
                                  : gameType == 6 ? "ThreeCushion"
                                                  : "EightBall";
    // Game type 7 in a championship with one person leaves ThreeCushion, TwoPlayers and EightBall.
    // At most three of the five rows drop out, so the list is never empty.
    std::vector<std::string> out;
    for (const HouseAdCreative& c : kCreatives) {
        const std::string_view name = c.name;
        if (name == game || (championship && name == "Championship") ||
            (twoPeople && name == "TwoPlayers"))
            continue;
        out.emplace_back(name);
    }
    return out;
}

// Compares characters, not pointers, so a name held in the caller's own string matches. The result
// points into the static table: nobody frees it.
const HouseAdCreative* HouseAdCreative::find(std::string_view name) {
    for (const HouseAdCreative& c : kCreatives)
        if (name == c.name) return &c;
    return nullptr;
}
