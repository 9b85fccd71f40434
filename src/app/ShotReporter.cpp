#include "app/ShotReporter.h"

#include <cstdio>

#include "core/BaseGameManager.h"
#include "table/PoolBall.h"

ShotReporter::ShotReporter(platform::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
    BaseGameManager::onFireBall.subscribe(this, &ShotReporter::onFireBall);
    BaseGameManager::onWhiteBallHitBall.subscribe(this, &ShotReporter::onWhiteBallHitBall);
    BaseGameManager::onBallHitBall.subscribe(this, &ShotReporter::onBallHitBall);
    BaseGameManager::onBallHitWall.subscribe(this, &ShotReporter::onBallHitWall);
    BaseGameManager::onBallEnterPocket.subscribe(this, &ShotReporter::onBallEnterPocket);
}

ShotReporter::~ShotReporter() {
    BaseGameManager::onFireBall.unsubscribe(this, &ShotReporter::onFireBall);
    BaseGameManager::onWhiteBallHitBall.unsubscribe(this, &ShotReporter::onWhiteBallHitBall);
    BaseGameManager::onBallHitBall.unsubscribe(this, &ShotReporter::onBallHitBall);
    BaseGameManager::onBallHitWall.unsubscribe(this, &ShotReporter::onBallHitWall);
    BaseGameManager::onBallEnterPocket.unsubscribe(this, &ShotReporter::onBallEnterPocket);
}

void ShotReporter::line(const std::string& text) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "frame %ld t=%.3f ", engine_.time().frameCount(),
                  engine_.time().time());
    out_ << stamp << text << '\n';
}

void ShotReporter::onFireBall() {
    ++shots_;
    line("fireBall");
}

void ShotReporter::onWhiteBallHitBall(bool, PoolBall* ball) {
    line("whiteBallHitBall " + (ball ? ball->gameObject().name() : std::string("?")));
}

void ShotReporter::onBallHitBall(platform::Vec3) { ++ballContacts_; }

void ShotReporter::onBallHitWall(platform::Vec3) { ++cushionContacts_; }

void ShotReporter::onBallEnterPocket(const std::string& id, PoolBall* ball) {
    const std::string name = ball ? ball->gameObject().name() : std::string("?");
    pocketed_.push_back(name);
    line("ballEnterPocket " + id + " " + name);
}
