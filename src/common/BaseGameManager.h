#pragma once
// The event hub of one scene: its components talk to the referee, the menus and the sound
// through these events instead of holding references to each other. Each scene has its own,
// in its MatchContext; nothing of it is shared between scenes or matches.

#include <string>

#include "common/HubEvent.h"
#include "platform/math/Math.h"

class PoolBall;
struct ShotVerdict;
namespace platform {
class GameObject;
}

class BaseGameManager {
public:
    using OnIsMyTurn = bool(int playerID);
    using OnBallStop = void();
    using OnActiveGhostLayer = void();
    using OnQuieroParar = void();
    using OnSpawnPlayers = void(int nomHumans, int nomAI);
    using OnConnect = void(bool offlineMode, int levelToLoad, int nomPlayers, int nomAI,
                           int modoGame, int AIlevel, int rankChampionship);
    using OnSetStripesOrSolids = void(int playerIndex, bool greater8);
    using OnFoul = void(const std::string& foul);
    using OnWhiteBallHitBall = void(bool hitBall, PoolBall* ball);
    using OnBallHitBall = void(platform::Vec3 vel);
    using OnBallHitWall = void(platform::Vec3 vel);
    using OnButtonPress = void(const std::string& buttonID);
    using OnSetActiveBall = void(platform::GameObject* t);
    using OnResetPlayer = void(int playerIndex);
    using OnPlayerTurn = void(int playerIndex);
    using OnHandOver = void(int playerIndex);
    using OnFireBall = void();
    using OnGameStart = void();
    using OnShowTitleCard = void(const std::string& title);
    using OnGamePause = void(bool pause);
    using OnGameOver = void(const std::string& results);
    using OnBallEnterPocket = void(const std::string& id, PoolBall* ball);
    using OnToggleAudio = void();
    using OnShotJudged = void(const ShotVerdict& verdict);

    HubEvent<OnIsMyTurn> onIsMyTurn;
    HubEvent<OnBallStop> onBallStop;
    HubEvent<OnActiveGhostLayer> onActiveGhostLayer;
    HubEvent<OnQuieroParar> onQuieroParar;
    HubEvent<OnSpawnPlayers> onSpawnPlayers;
    HubEvent<OnConnect> onConnect;
    HubEvent<OnSetStripesOrSolids> onSetStripesOrSolids;
    HubEvent<OnFoul> onFoul;
    HubEvent<OnWhiteBallHitBall> onWhiteBallHitBall;
    HubEvent<OnBallHitBall> onBallHitBall;
    HubEvent<OnBallHitWall> onBallHitWall;
    HubEvent<OnButtonPress> onButtonPress;
    HubEvent<OnSetActiveBall> onSetActiveBall;
    HubEvent<OnResetPlayer> onResetPlayer;
    HubEvent<OnPlayerTurn> onPlayerTurn;
    // The referee has handed the table to a seat: raised after onPlayerTurn, once every player
    // knows whose turn it is, for the controls that follow the turn.
    HubEvent<OnHandOver> onHandOver;
    HubEvent<OnFireBall> onFireBall;
    HubEvent<OnGameStart> onGameStart;
    HubEvent<OnShowTitleCard> onShowTitleCard;
    HubEvent<OnGamePause> onGamePause;
    HubEvent<OnGameOver> onGameOver;
    HubEvent<OnBallEnterPocket> onBallEnterPocket;
    HubEvent<OnToggleAudio> onToggleAudio;
    // The referee's verdict on a shot, once per shot.
    HubEvent<OnShotJudged> onShotJudged;

    // The answer of the last subscriber; false when nobody listens.
    bool isMyTurn(int playerID);
    void ballStopped();
    void ActiveGhostLayer();
    void quieroParar();
    void spawnPlayers(int nomHumans, int nomAI);
    void connect(bool offlineMode, int levelToLoad, int nomPlayers, int nomAI, int modoGame,
                 int AIlevel, int rankChampionship);
    void setStripesOrSolids(int playerIndex, bool greater8);
    void foul(const std::string& foul);
    void whiteBallHitBall(bool hitBall, PoolBall* ball);
    void ballHitBall(platform::Vec3 vel);
    void ballHitWall(platform::Vec3 vel);
    void buttonPress(const std::string& buttonID);
    void setActiveBall(platform::GameObject* t);
    void resetPlayer(int playerIndex);
    void playersTurn(int playerIndex);
    void handOver(int playerIndex);
    void fireBall();
    void startGame();
    void showTitleCard(const std::string& title);
    void pauseGame(bool pause);
    void gameover(const std::string& results);
    void ballEnterPocket(const std::string& id, PoolBall* ball);
    void toggleAudio();
    void shotJudged(const ShotVerdict& verdict);
};
