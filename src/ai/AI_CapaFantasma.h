#pragma once
// The computer's shot search on one table: the component the computer players find and ask for
// their shots. It finds the player it serves, runs the search a turn asks for one step per frame
// and hands its shot back through the player's DispararBola or DisparBolaApuntando. The pool
// searches (SimulatedSearch, GeometricSearch) share its probe of the table and the power kept
// from shot to shot, and run with the game's time scale at 4, set back to 1 as they hand over;
// the carom search plays on a copy of the table of its own and chooses its power itself.

#include <memory>
#include <string>

#include "ai/PowerTable.h"
#include "ai/SearchRoutine.h"
#include "ai/ServedPlayer.h"
#include "ai/ShotSearch.h"
#include "ai/TableProbe.h"
#include "platform/platform.h"

class AI_CapaFantasma : public platform::Component {
public:
    // The game's time scale while a search runs fast.
    static constexpr float kSearchTimeScale = 4;
    // The computer player's own candidate casts are the size of the search's.
    static constexpr float kCastRadiusFactor = TableProbe::kCastRadiusFactor;

    // Template names of the ghost cue ball and the ghost object ball; set by the scene.
    std::string bolaBlanca;
    std::string bolaChoque;
    // Parent of the six pocket markers; set by the scene.
    platform::Ref<platform::GameObject> pocketsGroup;
    // The computer player served: a component that is an AIShotTaker.
    platform::Ref<platform::Component> AI_player;
    // The computer player has been found.
    bool correcto = false;
    // Power of the coming shot as a percentage for the cue; kept from shot to shot. Also the
    // impulse factor of a simulated trial.
    int power = PowerTable::kBlindPower;

    // Makes the two ghost balls (once); the searches run from then on.
    void Iniciar();
    // The ghost pair exists; no step runs before.
    bool done() const { return probe_.ghostsMade(); }
    // Starts `routine` for the player whose turn it is, dropping any search under way.
    void startSearch(SearchRoutine routine);

    bool searching() const { return searching_; }
    // The search started last, kept after it hands over for those who look at what it found.
    const ShotSearch* lastSearch() const { return search_.get(); }
    // What the searches ask of the table, for those who look at it or run a search of their own.
    const TableProbe& probe() const { return probe_; }
    TableProbe& probe() { return probe_; }

protected:
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDisable() override;

private:
    // Seconds of scaled time between two looks for the computer player.
    static constexpr float kLookSeconds = 1.0f;

    platform::Sequence LocalizarAI();
    // Takes the computer player whose turn it is, else the first one in the scene.
    bool localizarAhora();
    std::unique_ptr<ShotSearch> make(SearchRoutine routine);
    void speedUp();
    // The time scale back to 1 if the search set it.
    void restaurarEscala();
    // Ends any search: the time scale back, the ghosts stilled and parked off the table.
    void terminarBusqueda();
    // Ends the search and hands `shot` to the player served.
    void handOver(const ChosenShot& shot);

    TableProbe probe_{*this};
    ServedPlayer served_{AI_player};
    std::unique_ptr<ShotSearch> search_;
    bool searching_ = false;
    // The search set the time scale and has not given it back.
    bool escalaPropia_ = false;
};
