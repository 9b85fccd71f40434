#pragma once
// Each player's figures of the match so far, tallied from the referee's verdicts alone, and the
// seat the table was last handed to: what the players' strip and the result screen show.

#include <array>

#include "platform/platform.h"

struct ShotVerdict;

class MatchFigures : public platform::Component {
public:
    struct Seat {
        int shots = 0;
        // Object balls pocketed by the seat's own shots, whatever the rules made of them.
        int potted = 0;
        // Fouls as the rules count them.
        int fouls = 0;
        // Visits to the table, the one under way included: a three-cushion player's innings.
        int visits = 0;
        // What the seat's scoring shots in a row have made in the visit under way, and the
        // most such a run made: points where the game keeps a score (a snooker break, a carom
        // series), balls potted where it keeps none.
        int run = 0;
        int bestRun = 0;
    };

    const Seat& seat(int s) const { return seats_[std::size_t(s == 1)]; }
    // The seat the referee last gave the table to.
    int onTurn() const { return onTurn_; }
    // Changes with every verdict and turn: what shows the figures refreshes when it moves.
    long revision() const { return revision_; }

    void onShotJudged(const ShotVerdict& verdict);
    // The referee gave the table to `seat`: at the start and at every hand-over.
    void onPlayerTurn(int seat);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    // A visit of `seat` begins unless it is the one under way.
    void visitBy(int seat);

    std::array<Seat, 2> seats_{};
    std::array<int, 2> scores_{};
    int onTurn_ = 0;
    // The seat whose visit is under way; none before the first.
    int visitor_ = -1;
    long revision_ = 0;
};
