#pragma once
// The players of the requested match as the store keeps them ("nomHumans", "nomAI"): each
// count one its key may hold, and together no more than the seats at the table.

#include <string>

namespace platform {
class Engine;
}

struct MatchPlayers {
    static constexpr int kSeats = 2;

    int humans = 0;
    int computers = 0;

    bool fits() const;
    // "2 humans and 1 computer", for messages.
    std::string describe() const;

    // The stored counts, each read through its key. Humans keep their seats: computers beyond
    // the seats they leave read as 0, with one warning, and are dropped from the store.
    static MatchPlayers read(platform::Engine& engine);
    // Stored for the next runs, or held for this run only (a command line's request).
    enum class Lasting { Stored, ThisRun };
    // Sets both counts; a pair that does not fit is refused with an error line.
    bool store(platform::Engine& engine, Lasting lasting = Lasting::Stored) const;
};
