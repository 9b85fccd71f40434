#pragma once
// Listens to the hub during a headless run and prints what happened, one line an event, with
// the frame and the game time; the many contact clicks are only counted. At each hand-over it
// sums up the shot before it (first ball touched, balls pocketed, foul) and the referee's
// verdict on it (its classification, foul or not, the title cards it raised, the scores),
// then who plays next. It remembers how the match ended for the end of the run.

#include <ostream>
#include <string>
#include <vector>

#include "common/HubSubscription.h"
#include "common/ShotVerdict.h"
#include "platform/platform.h"

class PoolBall;

class ShotReporter {
public:
    ShotReporter(platform::Engine& engine, std::ostream& out);
    ShotReporter(const ShotReporter&) = delete;
    ShotReporter& operator=(const ShotReporter&) = delete;

    void line(const std::string& text);
    const std::vector<std::string>& pocketed() const { return pocketed_; }
    int ballContacts() const { return ballContacts_; }
    int cushionContacts() const { return cushionContacts_; }
    int shots() const { return shots_; }
    int handOvers() const { return handOvers_; }
    // The game-over message, empty while the match is undecided.
    const std::string& result() const { return result_; }
    // "winner: <seat> <message>" once the match is decided, else empty.
    std::string winnerLine() const;
    // The class name of the scene's rule set, or kNoReferee.
    std::string ruleSet() const;
    static constexpr const char* kNoReferee = "no referee";
    // Ends the report of the match: sums up the shot that decided it, if it was not judged.
    void finish();
    // A new match begins (a scene opened again): what the report counts starts from nothing.
    void newMatch();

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
    void onBallStop();
    void onShotJudged(const ShotVerdict& verdict);
    // The shot just played and the referee's judgement of it (`judged` false: the match was
    // decided before the balls stopped), with the scores as they stand.
    void judgement(const std::string& verdict, bool judged);

    platform::Engine& engine_;
    HubSubscription listening_;
    std::ostream& out_;
    std::vector<std::string> pocketed_;
    int ballContacts_ = 0;
    int cushionContacts_ = 0;
    int shots_ = 0;
    // What the shot under way did so far.
    std::string shotFirstBall_;
    std::vector<std::string> shotPocketed_;
    bool shotFoul_ = false;
    // Title cards raised between the strike and the stop: the judgement's.
    std::vector<std::string> shotCards_;
    bool judging_ = false;
    int handOvers_ = 0;
    std::string result_;
    // The referee's last verdict, whose classification the judgement prints.
    ShotVerdict verdict_;
    // The match was decided by the last shot (in its roll or its judgement): that shot has no
    // hand-over, and is summed up at the end.
    bool deciding_ = false;
};
