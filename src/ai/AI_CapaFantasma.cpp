#include "ai/AI_CapaFantasma.h"

#include <limits>

#include "ai/AIPlayer.h"
#include "ai/AIShotTaker.h"
#include "ai/CaromSearch.h"
#include "ai/GeometricSearch.h"
#include "ai/MasterSearch.h"
#include "ai/SimulatedSearch.h"
#include "common/RunState.h"
#include "common/SettingsKeys.h"
#include "core/BasePlayer.h"

// --- set-up

void AI_CapaFantasma::start() {
    if (SettingsKeys::nomAI.read(engine(), 0) == 0) {
        // No computer player in this match: no step ever runs.
        setEnabled(false);
        return;
    }
    startSequence(LocalizarAI(), "LocalizarAI");
    probe_.gatherPockets(pocketsGroup.get());
}

platform::Sequence AI_CapaFantasma::LocalizarAI() {
    correcto = false;
    while (!correcto) {
        co_await platform::WaitSeconds{kLookSeconds};
        localizarAhora();
    }
}

// Prefers the player whose turn it is. With none such, the first one found only fills an empty
// AI_player, so a player already known is not displaced. False means that no AIShotTaker which is
// also a component was found.
bool AI_CapaFantasma::localizarAhora() {
    platform::Component* first = nullptr;
    for (AIShotTaker* taker : engine().findObjectsOfType<AIShotTaker>()) {
        auto* component = dynamic_cast<platform::Component*>(taker);
        if (!component) continue;
        if (!first) first = component;
        // Two computer players share this component: each search serves the one whose turn
        // it is, or the shot would go to the other seat.
        if (const auto* player = dynamic_cast<const BasePlayer*>(component);
            player && player->m_myTurn && !player->m_gameOver) {
            AI_player = component;
            correcto = true;
            return true;
        }
    }
    if (!first) return false;
    if (!AI_player) AI_player = first;
    correcto = true;
    return true;
}

void AI_CapaFantasma::Iniciar() {
    probe_.makeGhosts(bolaBlanca, bolaChoque);
}

// --- starting, stepping and ending

void AI_CapaFantasma::startSearch(SearchRoutine routine) {
    // Switched off (a match without a computer player): no step would ever give the time
    // scale back.
    if (!isActiveAndEnabled()) return;
    // The player asking is known at once: the search may be over before the first look.
    localizarAhora();
    search_ = make(routine);
    searching_ = true;
    if (search_->runsFast()) speedUp();
}

std::unique_ptr<ShotSearch> AI_CapaFantasma::make(SearchRoutine routine) {
    if (routine == SearchRoutine::Simulated)
        return std::make_unique<SimulatedSearch>(probe_, served_, power);
    if (routine == SearchRoutine::Geometric)
        return std::make_unique<GeometricSearch>(probe_, served_);
    auto* computer = dynamic_cast<AIPlayer*>(served_.taker());
    if (routine == SearchRoutine::Master && computer)
        return std::make_unique<MasterSearch>(
            served_, computer->masterGame(),
            unsigned(engine().random().range(0, std::numeric_limits<int>::max())));
    return std::make_unique<CaromSearch>(served_, computer ? computer->AIlevel : 0,
                                         RunState::of(engine()).officialRules);
}

void AI_CapaFantasma::speedUp() {
    float& scale = engine().time().timeScale;
    // A frozen game stays frozen; the search waits with it.
    if (scale == 0) return;
    scale = kSearchTimeScale;
    escalaPropia_ = true;
}

void AI_CapaFantasma::update() {
    probe_.beginFrame();
    if (!searching_) return;
    search_->elapse(engine().time().deltaTime());
    if (engine().time().timeScale == 0) return;
    if (served_.turnOver()) {
        terminarBusqueda();
        return;
    }
    // Without the ghosts or the cue ball there is nothing to search with.
    if (!probe_.ghostsMade() || !served_.cueBall()) {
        handOver(ChosenShot::blind());
        return;
    }
    if (const std::optional<ChosenShot> shot = search_->step()) handOver(*shot);
}

void AI_CapaFantasma::fixedUpdate() {
    if (searching_) search_->physicsStep();
}

void AI_CapaFantasma::onDisable() {
    // Unloaded or switched off mid-search: the game must not run on at four times its speed.
    searching_ = false;
    restaurarEscala();
}

// Puts back 1 only if this component raised the scale and it still has the search's value: a scale
// changed meanwhile, say to 0 for a pause, is left as it is.
void AI_CapaFantasma::restaurarEscala() {
    if (!escalaPropia_) return;
    escalaPropia_ = false;
    float& scale = engine().time().timeScale;
    if (scale == kSearchTimeScale) scale = 1;
}

void AI_CapaFantasma::terminarBusqueda() {
    searching_ = false;
    restaurarEscala();
    probe_.parkGhosts();
}

void AI_CapaFantasma::handOver(const ChosenShot& shot) {
    if (shot.power)
        power = *shot.power;
    else if (shot.travel)
        power = PowerTable::powerFor(*shot.travel);
    AIShotTaker* player = served_.taker();
    terminarBusqueda();
    if (!player) return;
    player->chooseTip(shot.tip);
    switch (shot.kind) {
        case ChosenShot::Kind::Blind:
            player->DispararBola(-1, PowerTable::kBlindPower);
            break;
        case ChosenShot::Kind::AtCandidate:
            player->DispararBola(shot.candidate, power);
            break;
        case ChosenShot::Kind::AtPoint:
            player->DisparBolaApuntando(shot.point, float(power), shot.candidate);
            break;
    }
}
