#include "scenes/PlayerTemplates.h"

#include <algorithm>
#include <string>

#include "ai/AIPlayer8Ball.h"
#include "ai/AIPlayer8BallClasic.h"
#include "ai/AIPlayer9Ball.h"
#include "ai/AIPlayerSnooker.h"
#include "ai/AI_CapaFantasma.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "common/TableLayers.h"
#include "core/MatchPlayers.h"
#include "controls/HumanPlayer.h"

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

// The computer of the game that the template prefix names. The race and stripes-and-solids share
// the prefix "8Ball"; their scenes tell them apart. On the carom table any ball may be aimed at.
AIPlayer& addComputerPlayer(platform::GameObject& o, const std::string& prefix, int scene) {
    if (prefix == "Snooker") return o.addComponent<AIPlayerSnooker>();
    if (prefix == "9Ball") return o.addComponent<AIPlayer9Ball>();
    if (prefix == "8Ball" && scene == SceneIndex::EightBallClassic)
        return o.addComponent<AIPlayer8BallClasic>();
    return o.addComponent<AIPlayer8Ball>();
}

void addComputer(platform::Engine& engine, const std::string& prefix, int index) {
    const std::string name = prefix + "AIPlayer" + std::to_string(index);
    engine.templates().add(
        name, [prefix, index, name](platform::Scene& scene) -> platform::GameObject& {
            platform::GameObject& o = scene.createObject(name);
            AIPlayer& player = addComputerPlayer(o, prefix, scene.index());
            // Computers sit after the humans of the stored match, so that every seat is taken once.
            const int humans = SettingsKeys::nomHumans.read(scene.engine());
            player.playerIndex = std::min(humans + index, MatchPlayers::kSeats - 1);
            player.playerName = "AI Player " + std::to_string(player.playerIndex + 1);
            // The obstruction count counts balls, the cue ball among them.
            player.layerMask =
                TableLayers::bit(TableLayers::Balls) | TableLayers::bit(TableLayers::CueBall);
            // The cue ball's collider has the ball's own radius: its casts are ball-sized as
            // the search's are, a hair under 1 so that they never graze the cloth.
            player.castRadiusFactor = AI_CapaFantasma::kCastRadiusFactor;
            return o;
        });
}

}  // namespace

void PlayerTemplates::registerAll(platform::Engine& engine) {
    addHuman(engine, 0);
    addHuman(engine, 1);
    for (const char* prefix : {"8Ball", "Snooker", "3Bandas", "9Ball"})
        for (int index = 0; index < MatchPlayers::kSeats; ++index)
            addComputer(engine, prefix, index);
}
