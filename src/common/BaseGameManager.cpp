/*
 * Gives each hub event a plain method that raises it with the arguments unchanged. The methods
 * keep no state and check nothing. Handlers run synchronously in order of subscription, so a call
 * returns only after the last of them has finished, including any events they raise in turn.
 */
#include "common/BaseGameManager.h"

// Each answer replaces the one before: with two subscribers answering true and then false, the
// result is false.
bool BaseGameManager::isMyTurn(int playerID) {
    return onIsMyTurn.raise(playerID);
}

void BaseGameManager::ballStopped() {
    onBallStop.raise();
}

void BaseGameManager::ActiveGhostLayer() {
    onActiveGhostLayer.raise();
}

void BaseGameManager::quieroParar() {
    onQuieroParar.raise();
}

void BaseGameManager::spawnPlayers(int nomHumans, int nomAI) {
    onSpawnPlayers.raise(nomHumans, nomAI);
}

// Five integers in a row convert silently into one another, so the compiler won't catch a swapped
// pair; keep this order in step with OnConnect.
void BaseGameManager::connect(bool offlineMode, int levelToLoad, int nomPlayers, int nomAI,
                              int modoGame, int AIlevel, int rankChampionship) {
    onConnect.raise(offlineMode, levelToLoad, nomPlayers, nomAI, modoGame, AIlevel,
                    rankChampionship);
}

void BaseGameManager::setStripesOrSolids(int playerIndex, bool greater8) {
    onSetStripesOrSolids.raise(playerIndex, greater8);
}

void BaseGameManager::foul(const std::string& foul) {
    onFoul.raise(foul);
}

void BaseGameManager::whiteBallHitBall(bool hitBall, PoolBall* ball) {
    onWhiteBallHitBall.raise(hitBall, ball);
}

void BaseGameManager::ballHitBall(platform::Vec3 vel) {
    onBallHitBall.raise(vel);
}

void BaseGameManager::ballHitWall(platform::Vec3 vel) {
    onBallHitWall.raise(vel);
}

void BaseGameManager::buttonPress(const std::string& buttonID) {
    onButtonPress.raise(buttonID);
}

void BaseGameManager::setActiveBall(platform::GameObject* t) {
    onSetActiveBall.raise(t);
}

void BaseGameManager::resetPlayer(int playerIndex) {
    onResetPlayer.raise(playerIndex);
}

// Only announces the seat; it does not raise onHandOver, which the caller must do separately
// afterwards.
void BaseGameManager::playersTurn(int playerIndex) {
    onPlayerTurn.raise(playerIndex);
}

void BaseGameManager::handOver(int playerIndex) {
    onHandOver.raise(playerIndex);
}

void BaseGameManager::fireBall() {
    onFireBall.raise();
}

void BaseGameManager::startGame() {
    onGameStart.raise();
}

void BaseGameManager::showTitleCard(const std::string& title) {
    onShowTitleCard.raise(title);
}

void BaseGameManager::pauseGame(bool pause) {
    onGamePause.raise(pause);
}

void BaseGameManager::gameover(const std::string& results) {
    onGameOver.raise(results);
}

void BaseGameManager::ballEnterPocket(const std::string& id, PoolBall* ball) {
    onBallEnterPocket.raise(id, ball);
}

void BaseGameManager::toggleAudio() {
    onToggleAudio.raise();
}

// The verdict is passed by reference, so a handler that needs it after the raise should keep a
// copy.
void BaseGameManager::shotJudged(const ShotVerdict& verdict) {
    onShotJudged.raise(verdict);
}
