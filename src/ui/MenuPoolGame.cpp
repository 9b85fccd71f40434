/*
 * Swaps the table object in the scene for a newly instantiated one. The hub's button and game-over
 * events and the component's start all lead to loadTable, which reads the stored game each time,
 * so nothing about the current table is kept here.
 */
#include "ui/MenuPoolGame.h"

#include <array>
#include <string_view>

#include "common/MatchContext.h"
#include "common/SettingsKeys.h"

namespace {

constexpr std::string_view kEightBall = "8Ball";
constexpr std::string_view kNineBall = "9Ball";

}  // namespace

void MenuPoolGame::onEnable() {
    hubOf(*this).onGameOver.subscribe(this, &MenuPoolGame::onGameOver);
    hubOf(*this).onButtonPress.subscribe(this, &MenuPoolGame::onButtonPress);
}

void MenuPoolGame::onDisable() {
    hubOf(*this).onGameOver.unsubscribe(this, &MenuPoolGame::onGameOver);
    hubOf(*this).onButtonPress.unsubscribe(this, &MenuPoolGame::onButtonPress);
}

void MenuPoolGame::start() {
    loadTable();
}

void MenuPoolGame::onButtonPress(const std::string& buttonID) {
    if (buttonID == "GameToggle") loadTable();
}

void MenuPoolGame::onGameOver(const std::string&) {
    if (MatchContext::of(*this).game.demonstration) loadTable();
}

void MenuPoolGame::loadTable() {
    platform::Engine& e = engine();
    // Every game the menus store is a scene index, never 0: they all select "9Ball".
    const std::string_view name = SettingsKeys::GameType.read(e, 1) != 0 ? kNineBall : kEightBall;
    // Both names go, not just the other game's, so that reloading the same game gives a fresh
    // table.
    for (const std::string_view old : std::array{kEightBall, kNineBall})
        for (const auto& o : e.activeScene().objects())
            if (o->name() == old) e.destroy(*o);
    // The instance takes the bare template name because the loop above finds tables by that exact
    // name.
    if (platform::GameObject* table =
            e.instantiate(name, platform::Vec3(0), platform::Quat(1, 0, 0, 0)))
        table->setName(std::string(name));
}
