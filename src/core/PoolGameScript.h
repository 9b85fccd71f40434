#pragma once
// The referee of one match: it follows the shot from the fire event until every ball has
// stopped, asks the rule set (a subclass) to judge it and to choose the next player, and hands
// the cue ball and the cue over after a pause. The rule set is the one place that knows the
// game: its judgement and turn policy are its overrides, and what the rest of the game asks of
// it (the balls, the groups, the computer) is its kGame, which the scene puts in its context.

#include <string>
#include <vector>

#include "common/GameTraits.h"
#include "common/MatchEnd.h"
#include "common/RuleText.h"
#include "common/ShotVerdict.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/runtime.h"

class BasePlayer;
class MatchContext;
class Constraint;
class PoolBall;
class PoolCue;
class WhiteBall;

class PoolGameScript : public platform::Component {
public:
    enum class State { IDLE = 0, ROLLING = 1, DONE_ROLLING = 2 };

    // The cue ball's placement constraint; its turnoInicial is cleared by the first judged
    // shot. Set by the scene (the cue ball's own when left unset).
    platform::Ref<Constraint> ct;
    // Every ball of the table, the cue ball included, in scene order.
    std::vector<platform::Ref<PoolBall>> m_balls;
    // The cue ball in play.
    platform::Ref<WhiteBall> m_whiteBall;
    State m_state = State::IDLE;
    // Seat (0 or 1) of the player whose turn it is.
    int m_playerTurn = 0;
    bool m_whiteEnteredPocket = false;
    // Foul message of the nine-ball rules.
    std::string m_foulSTR;
    // What the current shot pocketed: a count, or points in snooker.
    int m_ballsPocketed = 0;
    // Shots judged so far in this match.
    int m_turnCounter = 0;
    platform::Ref<BasePlayer> m_currentPlayer;
    // Stop speed (distance per second × 3.6) given to every ball at start.
    float minBallSpeed = 0.2f;
    // The match is decided: the shot cycle and the pending hand-over halt.
    bool m_gameover = false;
    // Players by seat.
    std::vector<platform::Ref<BasePlayer>> m_players;
    // Foul flag of the current shot, set by the rule set.
    bool m_foul = false;
    // The running turn-change sequence.
    platform::SequenceHandle m_turnChange;
    // The cue, reset at every hand-over. Set by the scene (the scene's cue when left unset).
    platform::Ref<PoolCue> pb;
    // The rule set's classification of the shot: -1 legal pot, 0 nothing and no foul,
    // 1 and 2 fouls of the first and second kind.
    int tipoFalta = 0;

    // Judges the first ball the cue ball touched.
    virtual void handleFirstBallHitByWhiteBall(PoolBall* ball);
    // Accounts for a pocketed ball.
    virtual void enterPocket(PoolBall* ball);
    // Hands the table to seat `turn`.
    virtual void changeTurnRPC(bool foul, int turn);
    // Judges the shot once every ball stopped (sets tipoFalta and m_foul); true for a foul.
    virtual bool handleFouls();

    // The rule set's class name, for reports.
    virtual const char* rulesName() const { return "PoolGameScript"; }
    // The game of a referee with no rule set of its own: the eight-ball games' description.
    static constexpr GameTraits kGame{};

    bool onIsMyTurn(int playerID);
    int getNomBallsPocketed() const { return m_ballsPocketed; }
    void clearWallHit();

    // Hub handlers.
    void onFireBall();
    void onBallEnterPocket(const std::string& id, PoolBall* ball);
    void onWhiteBallHitWall(bool hitBall, PoolBall* ball);
    void onGameStart();
    void onShowTitleCard(const std::string& title);

protected:
    // Texts of more than one game.
    static constexpr RuleText kWins{": Wins!", ": ¡GANA!"};
    static constexpr RuleText kLoses{": LOSE!", ": ¡PIERDE!"};
    static constexpr RuleText kCueBallPocketed{"FOUL - White ball pocketed!",
                                               "FALTA - Bola blanca metida."};
    static constexpr RuleText kNothingPocketed{"No ball pocketed.", "Ninguna bola metida."};

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

    // The match this referee judges (its hub, scores and winner).
    MatchContext& match() const;
    void showTitleCard(const RuleText& card);
    // The card's text in the run's language.
    std::string shown(const RuleText& text) const;
    // The pool games' judgement of a cue ball pocketed in the shot: a foul of the first kind
    // with its card, and the cue ball may then be placed by hand. False when it stayed up.
    bool judgeCueBallPocketed();
    // Decides the match, once, for the reason `why`: seat `winnerSeat` wins, and the message is
    // the name of the player at `namedSeat` followed by `suffix`. Later calls change nothing.
    void endMatch(int winnerSeat, int namedSeat, const RuleText& suffix, MatchEnd why);
    BasePlayer* playerAt(int seat) const;
    // Passes the turn to the other seat when there is one.
    void flipTurn();

    // Chooses who plays next once the shot is judged (`foulResult`, the judgement's answer):
    // by default the eight-ball games' two-visit rule.
    virtual void passTurn(bool foulResult);
    // Each frame while the balls roll, after the check for their stop: a rule set that may
    // decide the match in the middle of a shot does it here.
    virtual void whileRolling() {}
    // Each frame once the shot is over: puts back on the table what the rules bring back.
    virtual void respotBalls() {}
    // How the match's figures count a judged shot (`foulResult`, the judgement's answer;
    // `pots`, the object balls it pocketed): by default as the rule set classified it.
    virtual bool scoredShot(bool foulResult, int pots) const;
    virtual bool countedFoul(bool foulResult) const;
    // Whether the shot that decided the match, never judged, counts as a scoring shot: by
    // default when it pocketed an object ball and won the match for its shooter.
    virtual bool decidingShotScored(int pots) const;

private:
    bool allBallsStopped() const;
    void endOfShotCheck();
    void twoVisitRule();
    // Raises the verdict on the shot under way.
    void announceVerdict(bool judged, bool foulResult);

    // What the shot under way did, for its verdict: filled from the strike on.
    ShotVerdict shot_;
    int shotPots_ = 0;
    // The seat that played the shot under way.
    int shooter_ = 0;
    // The balls' stop is being judged, up to the rule set's last word on it: a match decided
    // now is decided by a judged shot.
    bool atStop_ = false;
    bool decidedInShot_ = false;
    platform::Sequence turnChange(float waitSeconds);
};
