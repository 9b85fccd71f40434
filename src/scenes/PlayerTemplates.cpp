#include "scenes/PlayerTemplates.h"

#include <string>

#include "common/TableLayers.h"
#include "cue/HumanPlayer.h"

namespace {

void addHuman(platform::Engine& engine, int seat) {
    const std::string number = std::to_string(seat + 1);
    engine.templates().add("HumanPlayer" + number,
                           [seat, number](platform::Scene& scene) -> platform::GameObject& {
                               platform::GameObject& o = scene.createObject("HumanPlayer" + number);
                               o.setTag(number + "_Player");
                               auto& player = o.addComponent<HumanPlayer>();
                               player.playerIndex = seat;
                               player.playerName = "Player " + number;
                               player.fireTexture = "FireButtonPlayer" + number;
                               // Drags over the cue ball place it by hand; they never turn it.
                               player.layermask = TableLayers::bit(TableLayers::CueBall);
                               return o;
                           });
}

}  // namespace

void PlayerTemplates::registerAll(platform::Engine& engine) {
    addHuman(engine, 0);
    addHuman(engine, 1);
}
