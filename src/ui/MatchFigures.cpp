/*
 * Keeps each seat's visits, shots, pots, fouls and runs from the hub's turn and verdict events.
 * Both events raise revision_, so a changed value means the figures may have changed. Any seat
 * number other than 1 counts as seat 0.
 */
#include "ui/MatchFigures.h"

#include <algorithm>

#include "common/MatchContext.h"
#include "common/ShotVerdict.h"

void MatchFigures::onEnable() {
    hubOf(*this).onShotJudged.subscribe(this, &MatchFigures::onShotJudged);
    hubOf(*this).onPlayerTurn.subscribe(this, &MatchFigures::onPlayerTurn);
}

void MatchFigures::onDisable() {
    hubOf(*this).onShotJudged.unsubscribe(this, &MatchFigures::onShotJudged);
    hubOf(*this).onPlayerTurn.unsubscribe(this, &MatchFigures::onPlayerTurn);
}

void MatchFigures::onPlayerTurn(int seat) {
    onTurn_ = seat == 1 ? 1 : 0;
    visitBy(onTurn_);
    ++revision_;
}

void MatchFigures::visitBy(int seat) {
    // A hand-over to the player already at the table goes on with the same visit.
    if (seat == visitor_) return;
    visitor_ = seat;
    Seat& s = seats_[std::size_t(seat)];
    ++s.visits;
    // A run belongs to one visit; bestRun outlives it.
    s.run = 0;
}

void MatchFigures::onShotJudged(const ShotVerdict& v) {
    const int shooter = v.shooter == 1 ? 1 : 0;
    Seat& s = seats_[std::size_t(shooter)];
    // Opens the visit if no turn event announced this shooter.
    visitBy(shooter);
    ++s.shots;
    s.potted += v.pots;
    if (v.countedFoul) ++s.fouls;

    // Penalty points a foul gives are the opponent's, never part of the shooter's run.
    const std::array<int, 2> scores{v.scoreP1, v.scoreP2};
    const bool keepsScore = MatchContext::of(*this).game.groups == GameTraits::Groups::None;
    // With kept scores, a shooter going from 10 to 15 made 5; otherwise the balls potted count.
    const int made =
        keepsScore ? scores[std::size_t(shooter)] - scores_[std::size_t(shooter)] : v.pots;
    // Stored for both seats even on a foul, so points given to the opponent are not counted in
    // that player's next run.
    scores_ = scores;
    if (v.foul || made <= 0) {
        s.run = 0;
    } else {
        s.run += made;
        s.bestRun = std::max(s.bestRun, s.run);
    }
    onTurn_ = v.nextTurn == 1 ? 1 : 0;
    ++revision_;
}
