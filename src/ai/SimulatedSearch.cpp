/*
 * Runs a two-pass search as a small state machine: each step() starts a trial, watches the one
 * under way or, once working_ is false, returns the shot. The first pass aims at the centre of
 * each usable candidate, the second at its cut points. Between steps, elapse() runs the trial's
 * clock and physicsStep() records where the object ghost first moved, which watchTrial() waits for
 * before readTrial() turns it into a direction and a rail hit. A hit on a pocket ends the work;
 * other hits compete through bestRailDistance_, which both passes share.
 */
#include "ai/SimulatedSearch.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ai/ServedPlayer.h"
#include "ai/TableProbe.h"
#include "cue/PoolGhostBall.h"
#include "table/PoolBall.h"

using platform::Vec3;

namespace {

bool bothTouched(const PoolGhostBall* white, const PoolGhostBall* object) {
    return white && object && white->bolaGolpeada && object->bolaGolpeada;
}

}  // namespace

std::optional<ChosenShot> SimulatedSearch::step() {
    // This comes before the trial is watched, so a table emptied in the middle of a trial ends the
    // search at once with the blind shot.
    if (working_ && !player_.candidate(player_.firstUsable())) return ChosenShot::blind();
    if (working_ && !trialUnderWay_)
        startTrial();
    else if (trialUnderWay_)
        watchTrial();
    else
        return choose();
    return std::nullopt;
}

void SimulatedSearch::startTrial() {
    if (cutting_) {
        if (!nextCut()) {
            working_ = false;
            return;
        }
    } else {
        while (next_ < player_.candidateCount() && !player_.candidate(next_)) ++next_;
    }
    const PoolBall* target = player_.candidate(next_);
    if (!target) {
        working_ = false;
        return;
    }
    probe_.countTrialStep();
    probe_.readyForTrial();
    struckDirection_ = Vec3(0);
    trialUnderWay_ = true;
    struckSeen_ = false;
    const Vec3 white = player_.cuePosition(), ball = target->transform().position();
    aim_ = cutting_ ? cuts_[cut_] : ball;
    probe_.stillObjectGhost();
    probe_.placeGhosts(white, ball);
    placedAt_ = probe_.objectGhostAt(Vec3(0));
    probe_.cueGhost()->SimularDisparo((aim_ - white) * float(power_));
    trialSeconds_ = 0;
}

std::vector<Vec3> SimulatedSearch::cutsOf(int candidate) const {
    std::vector<std::pair<float, Vec3>> found;
    if (const PoolBall* target = player_.candidate(candidate)) {
        const Vec3 white = player_.cuePosition(), ball = target->transform().position();
        for (int k = 0; k < probe_.pocketCount(); ++k) {
            const Vec3 pocket = probe_.pocketAt(k);
            const float cut = TableProbe::cutDegrees(white, ball, pocket);
            // Of cuts of 45, 70, 1 and 20 degrees, 45 and 20 are kept, and the sort below puts 20
            // first.
            if (cut > kFullDegrees && cut <= kMaxCutDegrees)
                found.emplace_back(cut, TableProbe::ghostBallPoint(ball, pocket));
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vec3> cuts;
    for (const auto& [cut, point] : found) cuts.push_back(point);
    return cuts;
}

bool SimulatedSearch::nextCut() {
    // The pass begins with next_ at -1 and no cuts, so the first call enters the loop and moves on
    // to candidate 0. Candidates without cuts, or gone since, are passed over the same way.
    while (cut_ >= cuts_.size() || !player_.candidate(next_)) {
        if (++next_ >= player_.candidateCount()) return false;
        cuts_ = cutsOf(next_);
        cut_ = 0;
    }
    return true;
}

void SimulatedSearch::physicsStep() {
    if (!trialUnderWay_ || struckSeen_) return;
    const PoolGhostBall* object = probe_.objectGhost();
    if (!bothTouched(probe_.cueGhost(), object)) return;
    const Vec3 at = object->transform().position();
    // The ghost must be more than kMinMove from placedAt_, or the direction taken between the two
    // points would be zero or mostly noise.
    if (platform::distance(at, placedAt_) <= kMinMove) return;
    struckAt_ = at;
    struckSeen_ = true;
}

void SimulatedSearch::watchTrial() {
    probe_.countTrialStep();
    PoolGhostBall* white = probe_.cueGhost();
    const bool touched = bothTouched(white, probe_.objectGhost());
    if (touched) white->setEnabled(false);
    // Touched but not moving: waited for no longer than a trial without contact.
    const bool struck = touched && struckSeen_;
    if (!struck && trialSeconds_ < kTrialSeconds) return;
    if (struck) readTrial();
    nextTrial();
}

void SimulatedSearch::readTrial() {
    struckDirection_ = platform::normalizeOrZero(struckAt_ - placedAt_);
    probe_.cueGhost()->bolaGolpeada = false;
    probe_.objectGhost()->bolaGolpeada = false;
    platform::RaycastHit hit;
    if (!probe_.railRay(struckAt_, struckDirection_, hit)) return;
    const std::string& name = hit.gameObject->name();
    if (name.find("pocket") == std::string::npos) {
        const float before = bestRailDistance_;
        keepNearestPocket(hit.point);
        // keepNearestPocket() changes the best distance only when this rail point beats it or is
        // the first, so a difference means the current cut is the new best.
        if (cutting_ && bestRailDistance_ != before) nearestCut_ = aim_;
        return;
    }
    working_ = false;
    chosen_ = next_;
    if (cutting_) chosenCut_ = aim_;
    // A pocket name without a marker leaves pocket_ as it was; choose() uses it for the distance
    // and not for the aim.
    if (const int k = probe_.lastPocketNamed(name); k >= 0) pocket_ = k;
    nearestCut_.reset();
}

void SimulatedSearch::keepNearestPocket(Vec3 railPoint) {
    for (int k = 0; k < probe_.pocketCount(); ++k) {
        const float e = platform::distance(probe_.pocketAt(k), railPoint);
        // A tie keeps the earlier pocket and the earlier trial.
        if (bestRailDistance_ == -1 || e < bestRailDistance_) {
            bestRailDistance_ = e;
            pocket_ = k;
            chosen_ = next_;
        }
    }
}

void SimulatedSearch::nextTrial() {
    trialUnderWay_ = false;
    if (cutting_) {
        ++cut_;
        return;
    }
    if (++next_ < player_.candidateCount()) return;
    // No full shot pots: the cuts, from the first candidate on.
    cutting_ = true;
    next_ = -1;
    cuts_.clear();
    cut_ = 0;
}

std::optional<ChosenShot> SimulatedSearch::choose() const {
    // With nothing recorded the first candidate is shot; a candidate gone since is passed over.
    int chosen = chosen_;
    if (!player_.candidate(chosen)) chosen = player_.firstUsable();
    const PoolBall* ball = player_.candidate(chosen);
    if (!ball) return ChosenShot::blind();
    const Vec3 at = ball->transform().position();
    const float toBall = platform::distance(player_.cuePosition(), at);
    // The travel is measured through the ball's centre even for a cut: 3 units to the ball and 2
    // on to the pocket give 5.
    const float toPocket =
        probe_.pocketCount() > 0 ? platform::distance(at, probe_.pocketAt(pocket_)) : 0;
    // A recorded cut point belongs to the recorded ball, so it is ignored when another ball has to
    // stand in for that one.
    if (chosenCut_ && chosen == chosen_) return ChosenShot::atPoint(*chosenCut_, toBall + toPocket);
    if (nearestCut_ && chosen == chosen_)
        return ChosenShot::atPoint(*nearestCut_, toBall + toPocket);
    return ChosenShot::atCandidate(chosen, toBall + toPocket);
}
