/*
 * Guards the pair of player counts on its way into and out of the settings store. Writing refuses
 * a pair that does not fit, while reading repairs one that overfills the table, so callers of
 * either get a usable pair or a logged refusal.
 */
#include "core/MatchPlayers.h"

#include <utility>

#include "common/SettingsKeys.h"
#include "platform/engine/Engine.h"

bool MatchPlayers::fits() const {
    // The sum needs its own test: 1 and 1 fill the two seats, but 2 and 1 make 3 and fail even if
    // each key accepts its count.
    return SettingsKeys::nomHumans.holds(humans) && SettingsKeys::nomAI.holds(computers) &&
           humans + computers <= kSeats;
}

std::string MatchPlayers::describe() const {
    return std::to_string(humans) + (humans == 1 ? " human and " : " humans and ") +
           std::to_string(computers) + (computers == 1 ? " computer" : " computers");
}

MatchPlayers MatchPlayers::read(platform::Engine& engine) {
    MatchPlayers players{SettingsKeys::nomHumans.read(engine), SettingsKeys::nomAI.read(engine)};
    // One human and two computers come back as one human and none: all computers go, not just the
    // surplus. The warning is built before the count is zeroed, so it quotes the stored pair.
    if (players.humans + players.computers > kSeats) {
        engine.log().warning("settings: the stored match has " + players.describe() +
                             ", more than the " + std::to_string(kSeats) +
                             " seats at the table; the computers read as 0 and are dropped "
                             "from the store");
        engine.settings().deleteKey(SettingsKeys::nomAI);
        players.computers = 0;
    }
    return players;
}

bool MatchPlayers::store(platform::Engine& engine, Lasting lasting) const {
    // Checked before either key is written, so a refusal leaves both old counts in place.
    if (!fits()) {
        engine.log().error("settings: a match of " + describe() +
                           " cannot be stored: each count is " + SettingsKeys::nomHumans.allowed() +
                           " and together they take at most " + std::to_string(kSeats) + " seats");
        return false;
    }
    platform::Settings& settings = engine.settings();
    for (const auto& [key, value] :
         {std::pair{SettingsKeys::nomHumans, humans}, std::pair{SettingsKeys::nomAI, computers}}) {
        if (lasting == Lasting::ThisRun)
            settings.setIntForRun(key, value);
        else
            settings.setInt(key, value);
    }
    return true;
}
