#pragma once
// What the pool games refereed by the rules clubs and tournaments play have in common: the
// balls a shot pots stay in the scene until it is judged, so that the rules can put them back
// on the foot spot; after any foul the incoming player has the cue ball in hand anywhere on the
// bed; and the shooter stays at the table after a legal pot. Each game's judgement is its own.

#include <vector>

#include "core/PoolGameScript.h"
#include "platform/math.h"
#include "table/PoolBall.h"

class OfficialPoolRules : public PoolGameScript {
public:
    // Where a ball brought back goes: the foot spot, where the rack's apex stood. Set by the
    // scene from its table.
    platform::Vec3 footSpot{0};

    void handleFirstBallHitByWhiteBall(PoolBall* ball) override;
    void enterPocket(PoolBall* ball) override;
    bool handleFouls() override;
    void changeTurnRPC(bool foul, int turn) override;

    // The incoming player has the cue ball in hand anywhere: the last judged shot was a foul.
    bool ballInHand() const { return ballInHand_; }

protected:
    // A game's verdict on the shot under way.
    struct Judgement {
        // The foul's card; none for a legal shot.
        const RuleText* foul = nullptr;
        // The shooter plays on (ignored on a foul).
        bool staysAtTable = false;
    };

    static constexpr RuleText kNoContact{"FOUL - The cue ball hit no ball.",
                                         "FALTA - La blanca no ha tocado ninguna bola."};

    void start() override;
    // The shot under way, judged once every ball stopped; a game that decides the match here
    // calls endMatch. The balls it wants back on the table it passes to bringBack.
    virtual Judgement judge() = 0;
    void passTurn(bool foulResult) override;

    // The first ball the cue ball touched in the shot, or none.
    PoolBall* firstContact() const { return firstContact_.get(); }
    // The object balls the shot potted, in the order they dropped.
    std::vector<PoolBall*> potted() const;
    bool breakShot() const { return m_turnCounter == 0; }
    // A card raised after the foul's own, in the order noted.
    void note(const RuleText& card) { notes_.push_back(&card); }
    // Puts a ball the shot potted back on the foot spot, or behind it on the long line when
    // the spot is taken.
    void bringBack(PoolBall& ball);

private:

    platform::Ref<PoolBall> firstContact_;
    std::vector<platform::Ref<PoolBall>> potted_;
    std::vector<const RuleText*> notes_;
    bool ballInHand_ = false;
    bool staysAtTable_ = false;
};
