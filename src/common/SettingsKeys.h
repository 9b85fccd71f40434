#pragma once
// Every key the game keeps in the settings store, with the values each may hold: the game reads
// a stored value only through its key (IntKey::read, FloatKey::read), so a value outside them
// reads as absent. Integer yes/no keys are written as 1 or 0 and read as yes when non-zero.
// A new key goes into `all` too, or the next launch forgets it.

#include <array>
#include <cstddef>
#include <string_view>

#include "common/FloatKey.h"
#include "common/IntKey.h"

struct SettingsKeys {
    // Scene index of the chosen game.
    static constexpr IntKey GameType{"GameType", {3, 5, 6, 7}};
    // Opponent: 0 nobody, 1 the computer, 2 a friend on the same device.
    static constexpr IntKey Enemy{"Enemy", {0, 1, 2}};
    // Players of the requested match; together no more than the table seats (MatchPlayers).
    static constexpr IntKey nomHumans{"nomHumans", {0, 1, 2}};
    static constexpr IntKey nomAI{"nomAI", {0, 1, 2}};
    // 0 normal game, 1 championship.
    static constexpr IntKey modoGame{"modoGame", {0, 1}};
    // Computer level: 0 easy, 1 normal, 2 pro, 3 master.
    static constexpr IntKey AIlevel{"AIlevel", {0, 1, 2, 3}};
    static constexpr int kMasterLevel = 3;
    // Championship stage as the number of players still in.
    static constexpr IntKey RankChamp{"RankChamp", {8, 4, 2}};
    // 1.0 sound on, 0.0 off: it multiplies volumes.
    static constexpr FloatKey AudioVolume{"AudioVolume", 0.0f, 1.0f};
    // Music and effects apart, under AudioVolume: each its switch (absent: on) and its volume
    // (absent: full).
    static constexpr IntKey MusicOn{"MusicOn", {0, 1}};
    static constexpr FloatKey MusicVolume{"MusicVolume", 0.0f, 1.0f};
    static constexpr IntKey EffectsOn{"EffectsOn", {0, 1}};
    static constexpr FloatKey EffectsVolume{"EffectsVolume", 0.0f, 1.0f};
    // Yes: English, no: Spanish.
    static constexpr IntKey isUK{"isUK"};
    // Yes: the new control scheme; its presence marks that the first run is done.
    static constexpr IntKey ControlGame{"ControlGame"};
    // Presence only: the consent choice has been made.
    static constexpr IntKey showGDPR{"showGDPR"};
    // 0 personalised ads allowed, 1 non-personalised only; sent to the ads SDK as it is.
    static constexpr IntKey gdpr{"gdpr", {0, 1}};
    // Which main menu the menu scene holds: 0 (or absent) the main one, 1 the alternative.
    static constexpr IntKey MenuAlt{"MenuAlt", {0, 1}};
    // Which rules referee the matches: 0 (or absent) the game's own, 1 the official ones.
    static constexpr IntKey Rules{"Rules", {0, 1}};

    // Every key above. A stored key not among them is none of the game's (a build's that no
    // longer keeps it, or junk written by hand), and is forgotten at launch.
    static constexpr std::array<std::string_view, 18> all{
        GameType.name,  Enemy.name,         nomHumans.name,   nomAI.name,       modoGame.name,
        AIlevel.name,   RankChamp.name,     AudioVolume.name, MusicOn.name,     MusicVolume.name,
        EffectsOn.name, EffectsVolume.name, isUK.name,        ControlGame.name, showGDPR.name,
        gdpr.name,      MenuAlt.name,       Rules.name};
    // Deletes the stored keys that are not the game's, with one warning; how many went.
    static std::size_t forgetOthers(platform::Engine& engine);
};
