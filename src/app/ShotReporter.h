#pragma once
// Listens to the hub during a headless run and prints what happened, one line an event, with
// the frame and the game time; the many contact clicks are only counted. At each hand-over it
// sums up the shot before it: first ball touched, balls pocketed, foul, who plays next.

#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"

class PoolBall;

class ShotReporter {
public:
    ShotReporter(platform::Engine& engine, std::ostream& out);
    ~ShotReporter();
    ShotReporter(const ShotReporter&) = delete;
    ShotReporter& operator=(const ShotReporter&) = delete;

    void line(const std::string& text);
    const std::vector<std::string>& pocketed() const { return pocketed_; }
    int ballContacts() const { return ballContacts_; }
    int cushionContacts() const { return cushionContacts_; }
    int shots() const { return shots_; }
    int handOvers() const { return handOvers_; }

private:
    void onFireBall();
    void onWhiteBallHitBall(bool hitBall, PoolBall* ball);
    void onBallHitBall(platform::Vec3 vel);
    void onBallHitWall(platform::Vec3 vel);
    void onBallEnterPocket(const std::string& id, PoolBall* ball);
    void onFoul(const std::string& foul);
    void onPlayerTurn(int playerIndex);
    void onShowTitleCard(const std::string& title);
    void onGameOver(const std::string& results);

    platform::Engine& engine_;
    std::ostream& out_;
    std::vector<std::string> pocketed_;
    int ballContacts_ = 0;
    int cushionContacts_ = 0;
    int shots_ = 0;
    // What the shot under way did so far.
    std::string shotFirstBall_;
    std::vector<std::string> shotPocketed_;
    bool shotFoul_ = false;
    int handOvers_ = 0;
};
