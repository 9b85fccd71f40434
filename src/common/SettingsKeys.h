#pragma once
// Every key the game keeps in the settings store. Integer yes/no keys hold 1 or 0.

#include <string_view>

struct SettingsKeys {
    // Scene index of the chosen game: 3, 5, 6 or 7.
    static constexpr std::string_view GameType = "GameType";
    // Opponent: 0 nobody, 1 the computer, 2 a friend on the same device.
    static constexpr std::string_view Enemy = "Enemy";
    static constexpr std::string_view nomHumans = "nomHumans";
    static constexpr std::string_view nomAI = "nomAI";
    // 0 normal game, 1 championship.
    static constexpr std::string_view modoGame = "modoGame";
    // Computer level: 0 easy, 1 normal, 2 pro.
    static constexpr std::string_view AIlevel = "AIlevel";
    // Championship stage as the number of players still in: 8, 4, 2.
    static constexpr std::string_view RankChamp = "RankChamp";
    // Float: 1.0 sound on, 0.0 off.
    static constexpr std::string_view AudioVolume = "AudioVolume";
    // 1 English, 0 Spanish.
    static constexpr std::string_view isUK = "isUK";
    // 1 new control scheme, 0 old; its presence marks that the first run is done.
    static constexpr std::string_view ControlGame = "ControlGame";
    // Presence only: the consent choice has been made.
    static constexpr std::string_view showGDPR = "showGDPR";
    // 0 personalised ads allowed, 1 non-personalised only.
    static constexpr std::string_view gdpr = "gdpr";
};
