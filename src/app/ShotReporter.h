#pragma once
// Listens to the hub during a headless run and prints what happened, one line an event, with
// the frame and the game time; the many contact clicks are only counted.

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

  private:
    void onFireBall();
    void onWhiteBallHitBall(bool hitBall, PoolBall* ball);
    void onBallHitBall(platform::Vec3 vel);
    void onBallHitWall(platform::Vec3 vel);
    void onBallEnterPocket(const std::string& id, PoolBall* ball);

    platform::Engine& engine_;
    std::ostream& out_;
    std::vector<std::string> pocketed_;
    int ballContacts_ = 0;
    int cushionContacts_ = 0;
    int shots_ = 0;
};
