#pragma once
// Records what the hubs of an engine's scenes announced, with the game time of each event, from
// the moment it is made until it goes; its subscriptions end by themselves (scoped), whether
// the recorder or the scene goes first.

#include <string>
#include <vector>

#include "common/BaseGameManager.h"
#include "common/HubListeners.h"
#include "platform/platform.h"
#include "table/PoolBall.h"

namespace test_support {

class HubRecorder {
public:
    struct Entry {
        double time;
        std::string text;
    };
    std::vector<Entry> titleCards, fouls, gameOvers, pocketed;
    std::vector<double> ballStops, fireBalls;
    std::vector<int> turns;
    int gameStarts = 0;

    explicit HubRecorder(platform::Engine& engine)
        : engine_(engine), listening_(HubListeners::of(engine).add([this](BaseGameManager& hub) {
              return subscriptions(
                  hub.onShowTitleCard.subscribeScoped(this, &HubRecorder::onTitle),
                  hub.onFoul.subscribeScoped(this, &HubRecorder::onFoul),
                  hub.onGameOver.subscribeScoped(this, &HubRecorder::onGameOver),
                  hub.onBallStop.subscribeScoped(this, &HubRecorder::onBallStop),
                  hub.onPlayerTurn.subscribeScoped(this, &HubRecorder::onTurn),
                  hub.onGameStart.subscribeScoped(this, &HubRecorder::onGameStart),
                  hub.onFireBall.subscribeScoped(this, &HubRecorder::onFireBall),
                  hub.onBallEnterPocket.subscribeScoped(this, &HubRecorder::onPocket));
          })) {}

private:
    double now() const { return engine_.time().time(); }
    void onTitle(const std::string& t) { titleCards.push_back({now(), t}); }
    void onFoul(const std::string& t) { fouls.push_back({now(), t}); }
    void onGameOver(const std::string& t) { gameOvers.push_back({now(), t}); }
    void onBallStop() { ballStops.push_back(now()); }
    void onTurn(int seat) { turns.push_back(seat); }
    void onGameStart() { ++gameStarts; }
    void onFireBall() { fireBalls.push_back(now()); }
    void onPocket(const std::string&, PoolBall* ball) {
        pocketed.push_back({now(), ball ? ball->gameObject().name() : std::string("?")});
    }

    platform::Engine& engine_;
    HubSubscription listening_;
};

}  // namespace test_support
