/*
 * Gives each event a typed subscriber list and a static method that raises it, so a sender needs
 * this header and no receiver. Receivers add themselves in onEnable and must remove the same
 * receiver and handler in onDisable, because the lists hold raw pointers. The lists are static, so
 * a subscription left behind outlives the scene that made it. A raise runs the handlers on the
 * caller's thread in subscription order.
 */
#pragma once
// The game's process-wide event hub: components talk to the referee, the menus and the sound
// through these events instead of holding references to each other. Never instantiated.

#include <string>

#include "core/HubEvent.h"
#include "platform/math/Math.h"

// Forward declarations are enough because the events carry these types by pointer; a handler that
// looks inside one includes its header itself.
class PoolBall;
namespace platform {
class GameObject;
}

class BaseGameManager {
public:
    BaseGameManager() = delete;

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
    using OnFireBall = void();
    using OnGameStart = void();
    using OnShowTitleCard = void(const std::string& title);
    using OnGamePause = void(bool pause);
    using OnGameOver = void(const std::string& results);
    using OnBallEnterPocket = void(const std::string& id, PoolBall* ball);
    using OnToggleAudio = void();

    // constinit: a component built during another file's static initialisation may already
    // subscribe, so the lists must exist before any dynamic initialiser runs.
    static constinit inline HubEvent<OnIsMyTurn> onIsMyTurn;
    // The referee raises it once for a judged shot, after onFoul if there was a foul, so a
    // listener to both hears the foul first.
    static constinit inline HubEvent<OnBallStop> onBallStop;
    static constinit inline HubEvent<OnActiveGhostLayer> onActiveGhostLayer;
    static constinit inline HubEvent<OnQuieroParar> onQuieroParar;
    static constinit inline HubEvent<OnSpawnPlayers> onSpawnPlayers;
    // A request gets no answer: LevelLoader refuses a bad one with a log line, and the sender is
    // not told.
    static constinit inline HubEvent<OnConnect> onConnect;
    // Only the player in the named seat reacts: true stores group 1 (stripes), false stores -1
    // (solids).
    static constinit inline HubEvent<OnSetStripesOrSolids> onSetStripesOrSolids;
    static constinit inline HubEvent<OnFoul> onFoul;
    static constinit inline HubEvent<OnWhiteBallHitBall> onWhiteBallHitBall;
    static constinit inline HubEvent<OnBallHitBall> onBallHitBall;
    static constinit inline HubEvent<OnBallHitWall> onBallHitWall;
    static constinit inline HubEvent<OnButtonPress> onButtonPress;
    static constinit inline HubEvent<OnSetActiveBall> onSetActiveBall;
    // The player in the named seat takes up its turn again, while reset() runs on every subscribed
    // player.
    static constinit inline HubEvent<OnResetPlayer> onResetPlayer;
    // Goes to both seats: the player whose playerIndex matches takes the turn, the other gives it
    // up.
    static constinit inline HubEvent<OnPlayerTurn> onPlayerTurn;
    static constinit inline HubEvent<OnFireBall> onFireBall;
    // The referee answers by raising onPlayerTurn(0) from inside this event, so a subscriber
    // listed after it hears the first turn before the game start.
    static constinit inline HubEvent<OnGameStart> onGameStart;
    static constinit inline HubEvent<OnShowTitleCard> onShowTitleCard;
    static constinit inline HubEvent<OnGamePause> onGamePause;
    static constinit inline HubEvent<OnGameOver> onGameOver;
    static constinit inline HubEvent<OnBallEnterPocket> onBallEnterPocket;
    static constinit inline HubEvent<OnToggleAudio> onToggleAudio;

    // The answer of the last subscriber; false when nobody listens.
    static bool isMyTurn(int playerID);
    static void ballStopped();
    static void ActiveGhostLayer();
    static void quieroParar();
    static void spawnPlayers(int nomHumans, int nomAI);
    static void connect(bool offlineMode, int levelToLoad, int nomPlayers, int nomAI, int modoGame,
                        int AIlevel, int rankChampionship);
    static void setStripesOrSolids(int playerIndex, bool greater8);
    static void foul(const std::string& foul);
    static void whiteBallHitBall(bool hitBall, PoolBall* ball);
    static void ballHitBall(platform::Vec3 vel);
    static void ballHitWall(platform::Vec3 vel);
    static void buttonPress(const std::string& buttonID);
    static void setActiveBall(platform::GameObject* t);
    static void resetPlayer(int playerIndex);
    static void playersTurn(int playerIndex);
    static void fireBall();
    static void startGame();
    static void showTitleCard(const std::string& title);
    static void pauseGame(bool pause);
    static void gameover(const std::string& results);
    static void ballEnterPocket(const std::string& id, PoolBall* ball);
    static void toggleAudio();
};
