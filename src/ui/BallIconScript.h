#pragma once
// The pocketed-ball icon panel, seen only while the match is paused once the groups are known.
// Under the game's own rules it is also what decides the eight-ball groups: the player on turn
// takes the group of the first numbered ball pocketed, the other player the other group. Where
// the referee decides them, it shows the referee's choice.

#include <array>
#include <string>

#include "platform/platform.h"

class PoolBall;

class BallIconScript : public platform::Component {
public:
    platform::GameObject* controlBall = nullptr;
    platform::Label* TextP1 = nullptr;
    platform::Label* TextP2 = nullptr;
    // Local heights of the stripes row and of the solids row.
    int posYUp = 0;
    int posYAbajo = 0;
    // Balls 1 to 7 and 9 to 15, in order.
    std::array<platform::Image*, 7> lisas{};
    std::array<platform::Image*, 7> rayadas{};
    bool isShow = false;
    bool colorAsignado = false;
    int m_playerTurn = 0;

    void onEnterPocket(const std::string& pocketIndex, PoolBall* ball);
    void onPlayerTurn(int playerTurn) { m_playerTurn = playerTurn; }
    // A seat's group as the referee decided it.
    void onGroupChosen(int seat, bool stripes);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    // Puts each seat's name on its group's row: `seat` on the stripes' row when `stripes`.
    void placeLabels(int seat, bool stripes);
};
