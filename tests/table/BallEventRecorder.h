#pragma once
// Records what a table's balls announced on the hubs of an engine's scenes: the first ball the
// cue ball touched in each shot, and each pocket entry with the pocket's id. The shared
// test_support::HubRecorder keeps the rest (shots, turns, fouls).

#include <string>
#include <utility>
#include <vector>

#include "common/BaseGameManager.h"
#include "common/HubListeners.h"
#include "platform/platform.h"
#include "table/PoolBall.h"

class BallEventRecorder {
public:
    explicit BallEventRecorder(platform::Engine& engine)
        : listening_(HubListeners::of(engine).add([this](BaseGameManager& hub) {
              return subscriptions(hub.onWhiteBallHitBall.subscribeScoped(
                                       this, &BallEventRecorder::onWhiteBallHitBall),
                                   hub.onBallEnterPocket.subscribeScoped(
                                       this, &BallEventRecorder::onBallEnterPocket));
          })) {}

    std::vector<std::string> firstBalls;
    // (pocket id, ball name)
    std::vector<std::pair<std::string, std::string>> pockets;
    // Every pocket entry was announced while its ball was still unpocketed.
    bool announcedBeforePocketed = true;

private:
    void onWhiteBallHitBall(bool, PoolBall* ball) {
        firstBalls.push_back(ball->gameObject().name());
    }
    void onBallEnterPocket(const std::string& id, PoolBall* ball) {
        pockets.emplace_back(id, ball->gameObject().name());
        announcedBeforePocketed = announcedBeforePocketed && !ball->pocketed;
    }

    HubSubscription listening_;
};
