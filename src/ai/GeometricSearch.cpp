/*
 * Each call of step() runs one state of the search and returns a shot only when it is over. A
 * candidate has its ghosts placed and its pockets found by the fan, then goes back through
 * PlaceGhosts before each pocket is evaluated. The evaluations leave records under the candidate's
 * index, and once the candidates run out the lowest score is chosen and played a step later. A
 * clean pot skips all that and is played from ghostPoint_ and lastPocket_, which the last
 * evaluation left behind.
 */
#include "ai/GeometricSearch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/ServedPlayer.h"
#include "table/PoolBall.h"

using platform::RaycastHit;
using platform::Vec3;

namespace {

bool contains(const std::string& name, std::string_view part) {
    return name.find(part) != std::string::npos;
}

// Centre of a cast sphere at the moment of its hit.
Vec3 castCentreAtHit(Vec3 origin, Vec3 direction, float hitDistance) {
    return origin + platform::normalizeOrZero(direction) * hitDistance;
}

// The ends may come in either order and both count as inside.
bool between(float v, float a, float b) {
    return std::min(a, b) <= v && v <= std::max(a, b);
}

// Whether `marker` lies in the box the rail points hA and hB of the fan from `b` span, both
// rounded; both rail points on one side of the ball open the box towards that side.
bool inFan(Vec3 marker, Vec3 b, Vec3 hA, Vec3 hB) {
    // Rounding widens the box: rail points at z 10.3 and 10.4 with a marker at 9.8 all become 10,
    // so the marker passes.
    const float xA = GeometricSearch::redondear(hA.x), xB = GeometricSearch::redondear(hB.x);
    const float zA = GeometricSearch::redondear(hA.z), zB = GeometricSearch::redondear(hB.z);
    const float xk = GeometricSearch::redondear(marker.x);
    const float zk = GeometricSearch::redondear(marker.z);
    // The open-side tests compare unrounded x values and loosen x alone: z must still lie between
    // the rounded rail points.
    const bool xPasses = between(xk, xA, xB) || (hA.x > b.x && hB.x > b.x && marker.x > b.x) ||
                         (hA.x < b.x && hB.x < b.x && marker.x < b.x);
    return xPasses && between(zk, zA, zB);
}

}  // namespace

// Both 1.5 and 2.5 become 2, while 3.5 becomes 4.
float GeometricSearch::redondear(float v) {
    // The default rounding mode sends a half to the even neighbour.
    return std::nearbyint(v);
}

// The states whose work needs the current candidate to exist. PlayClean and PlayChosen are left
// out because play() checks the ball itself and falls back to the blind shot.
bool GeometricSearch::onCandidate() const {
    return state_ == State::PlaceGhosts || state_ == State::FindPocketsInReach ||
           state_ == State::NextPocket || state_ == State::NoPocketInReach;
}

std::optional<ChosenShot> GeometricSearch::step() {
    const int n = player_.candidateCount();
    // The list grows but is not cut here, so indices kept from earlier steps stay valid if the
    // candidate count falls.
    if (records_.size() < std::size_t(n)) records_.resize(std::size_t(n));
    // A candidate pocketed under way is dropped with the records it has.
    if (onCandidate() && !player_.candidate(current_)) state_ = State::NextCandidate;
    switch (state_) {
        case State::Start:
            return begin(n);
        case State::NextCandidate:
            nextCandidate(n);
            break;
        case State::PlaceGhosts:
            placeGhosts();
            break;
        case State::FindPocketsInReach:
            findPocketsInReach();
            break;
        case State::NextPocket:
            nextPocket();
            break;
        case State::NoPocketInReach:
            noPocketInReach();
            break;
        case State::Choose:
            return chooseRecord();
        case State::PlayChosen:
            return playChosen();
        case State::PlayClean:
            return play(current_, probe_.pocketAt(lastPocket_), ghostPoint_);
    }
    return std::nullopt;
}

std::optional<ChosenShot> GeometricSearch::begin(int candidates) {
    // With no usable ball the state stays at Start, so a further call would make the same test
    // again.
    if (!player_.candidate(player_.firstUsable())) return ChosenShot::blind();
    records_.assign(std::size_t(candidates), BolasPosibles{});
    state_ = State::NextCandidate;
    reachKnown_ = false;
    anyInReach_ = false;
    return std::nullopt;
}

// Gaps in the candidate list are passed over. next_ already points past current_ while that ball
// is evaluated, so coming back here cannot take the same ball twice.
void GeometricSearch::nextCandidate(int candidates) {
    while (next_ < candidates && !player_.candidate(next_)) ++next_;
    if (next_ >= candidates) {
        state_ = State::Choose;
        return;
    }
    current_ = next_;
    records_[std::size_t(current_)].listaDisparos.clear();
    // Cleared for each ball so that its fan is cast afresh; anyInReach_ is left alone, since it
    // speaks for all the candidates so far.
    reachKnown_ = false;
    evaluatedOne_ = false;
    ++next_;
    state_ = State::PlaceGhosts;
}

void GeometricSearch::placeGhosts() {
    probe_.readyForTrial();
    probe_.placeGhosts(player_.cuePosition(), player_.candidate(current_)->transform().position());
    // This state comes round again before each pocket, but the reach flags hold for the whole
    // candidate, so the fan is cast on its first pass only.
    state_ = reachKnown_ ? State::NextPocket : State::FindPocketsInReach;
}

void GeometricSearch::findPocketsInReach() {
    const Vec3 b = player_.candidate(current_)->transform().position();
    // The fan opens around the line from the cue ball through the object ball. With the cue ball
    // at z 0 and the ball at z 10, both on x 0, the two rays leave the ball forwards, 40 degrees
    // to either side of the z axis.
    const Vec3 v = b - player_.cuePosition();
    const Vec3 up = probe_.up();
    const Vec3 dA = platform::angleAxis(-kFanDegrees, up) * v;
    const Vec3 dB = platform::angleAxis(kFanDegrees, up) * v;
    RaycastHit hit;
    const Vec3 hA = probe_.railRay(b, dA, hit) ? hit.point : Vec3(0);
    const Vec3 hB = probe_.railRay(b, dB, hit) ? hit.point : Vec3(0);
    // Runs over the full array, not just the pockets present, so that no flag of the previous
    // candidate survives. The count is tested first in the condition, which keeps pocketAt()
    // within range.
    for (int k = 0; k < TableProbe::kPockets; ++k) {
        bool& reach = inReach_[std::size_t(k)];
        // The fan's box is coarse: a pocket in it may still ask for a cut too thin to play.
        reach = k < probe_.pocketCount() && inFan(probe_.pocketAt(k), b, hA, hB) && cuttable(k);
        anyInReach_ = anyInReach_ || reach;
    }
    reachKnown_ = true;
    // anyInReach_ covers earlier candidates too. Once one ball has had a pocket, a later ball with
    // none goes to NextPocket and gets its fallback record there, not in NoPocketInReach.
    state_ = anyInReach_ ? State::NextPocket : State::NoPocketInReach;
}

void GeometricSearch::nextPocket() {
    const int pockets = probe_.pocketCount();
    // Met when the highest pocket was itself the last one evaluated. The index goes back to 0 for
    // the next ball.
    if (nextPocket_ >= pockets) {
        nextPocket_ = 0;
        state_ = State::NextCandidate;
        return;
    }
    for (int k = nextPocket_; k < pockets; ++k)
        if (inReach_[std::size_t(k)]) {
            // Moved on before the evaluation, because the state returns here by way of
            // PlaceGhosts. With pockets 1 and 4 in reach, the first pass takes 1, the second
            // starts at 2 and takes 4, and the third finds none and leaves the ball.
            nextPocket_ = k + 1;
            lastPocket_ = k;
            evaluatedOne_ = true;
            evaluatePocket(k);
            return;
        }
    if (!evaluatedOne_ && lastPocket_ < pockets) {
        // No pocket in reach of this ball, while an earlier one had some: the pocket evaluated
        // last, untested.
        ghostPoint_ = ghostPoint(lastPocket_);
        // The highest of the fixed scores, so this record is chosen only when no other kind
        // exists.
        record(kNoPocketNow, ghostPoint_, lastPocket_, kFallbackBallToPocket);
    }
    evaluatedOne_ = true;
    nextPocket_ = 0;
    state_ = State::NextCandidate;
}

// Tests the two paths first, then the line the ball would really take from the contact. At most
// one record comes of it: none if the line meets no rail, or if the shot is clean and the search
// ends.
void GeometricSearch::evaluatePocket(int k) {
    const PoolBall& target = *player_.candidate(current_);
    const Vec3 b = target.transform().position(), w = player_.cuePosition();
    const Vec3 marker = probe_.pocketAt(k);
    const Vec3 cue = probe_.cueGhostAt(w);
    ghostPoint_ = ghostPoint(k);
    const Vec3 towardsGhost = platform::normalizeOrZero(ghostPoint_ - cue);
    const float ballToPocket = platform::distance(b, marker);
    // Set before the tests because scoreCentreLine() may replace it with PlayClean; set
    // afterwards, it would undo that.
    state_ = State::PlaceGhosts;
    float contact = 0;
    if (pathBlocked(target, cue, towardsGhost, marker, contact)) {
        record(kBlocked, ghostPoint_, k, ballToPocket);
        return;
    }
    // The ball leaves along the line of centres at contact. With the ball at (0, 0, 10) and the
    // cue ball's centre at (0.5, 0, 9.13) when they meet, it runs along (-0.5, 0, 0.87). A cast
    // that met nothing leaves contact at 0, and the line then starts from the cue ball's own
    // place.
    scoreCentreLine(b, b - castCentreAtHit(w, towardsGhost, contact), k, ballToPocket);
}

// When the first cast meets nothing the path counts as open and the second leg is not tested.
bool GeometricSearch::pathBlocked(const PoolBall& target, Vec3 cue, Vec3 towardsGhost, Vec3 marker,
                                  float& contact) {
    const Vec3 object = probe_.objectGhostAt(target.transform().position());
    RaycastHit hit;
    if (!probe_.ballCast(player_.cueBall(), cue, towardsGhost, platform::distance(object, cue),
                         hit))
        return false;
    // The straight cast accepts only the candidate itself.
    if (hit.gameObject->name() != target.gameObject().name()) return true;
    contact = hit.distance;
    RaycastHit second;
    // On the way to the marker only something with "Ball" in its name blocks; a rail or pocket met
    // first does not.
    return probe_.ballCast(player_.cueBall(), object, platform::normalizeOrZero(marker - object),
                           platform::distance(object, marker), second) &&
           contains(second.gameObject->name(), "Ball");
}

void GeometricSearch::scoreCentreLine(Vec3 b, Vec3 e, int k, float ballToPocket) {
    RaycastHit rail;
    if (!probe_.railRay(b, e, rail)) return;
    const Vec3 marker = probe_.pocketAt(k);
    if (!contains(rail.gameObject->name(), "pocket")) {
        // The score is how far from the marker the line strikes the rail: 0.3 units off scores
        // 0.3, so nearer misses rank better.
        record(platform::distance(marker, rail.point), ghostPoint_, k, ballToPocket);
        return;
    }
    RaycastHit sweep;
    // A centre line into a pocket is swept again at the ball's full width. If the sweep too meets
    // a pocket first, the search stops there; otherwise the record scores 0 or 0.01, ahead of all
    // but the closest rail misses.
    if (!probe_.ballCast(player_.cueBall(), b, e, 1e6f, sweep))
        record(kSweepMeetsNothing, ghostPoint_, k, ballToPocket);
    else if (contains(sweep.gameObject->name(), "pocket"))
        state_ = State::PlayClean;
    else
        record(kSweepTouches, ghostPoint_, k, ballToPocket);
}

void GeometricSearch::noPocketInReach() {
    const Vec3 b = player_.candidate(current_)->transform().position();
    // This record is played untested, so the nearest pocket the cue ball can cut the ball into:
    // for a thinner cut the cue ball at best grazes the ball, misses, is put back on its spot
    // after the foul and the same shot comes back for ever. With no such pocket the ball gets
    // no record, and a search left without any takes the blind shot, straight at a candidate.
    int nearest = -1;
    float best = 0;
    for (int k = 0; k < probe_.pocketCount(); ++k) {
        const float d = platform::distance(b, probe_.pocketAt(k));
        // A pocket too thin to cut does not set the best distance, so it cannot shut out a farther
        // one. With pockets at 3 units (80 degrees) and 5 units (40 degrees), the second is taken.
        if ((nearest < 0 || d < best) && cuttable(k)) {
            nearest = k;
            best = d;
        }
    }
    if (nearest >= 0) {
        ghostPoint_ = ghostPoint(nearest);
        record(kNoPocketYet, ghostPoint_, nearest, best);
    }
    state_ = State::NextCandidate;
    nextPocket_ = 0;
}

// A potting record beats any other, and among those the shortest run to the pocket wins. Without
// one the lowest distanciaTronera wins: scores of 1e11, 0.3 and 0.01 are each taken in turn and
// 0.01 stays. The value -1 means none yet, and a tie keeps the earlier record.
std::optional<ChosenShot> GeometricSearch::chooseRecord() {
    chosenBall_ = 0;
    chosenRecord_ = 0;
    float bestPotting = -1, bestScore = -1;
    bool potting = false, any = false;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const std::vector<disparoValido>& shots = records_[i].listaDisparos;
        for (std::size_t k = 0; k < shots.size(); ++k) {
            const disparoValido& shot = shots[k];
            if (shot.entraDentro) {
                if (bestPotting == -1 || bestPotting > shot.distBallToPocket) {
                    chosenBall_ = int(i);
                    chosenRecord_ = int(k);
                    bestPotting = shot.distBallToPocket;
                    potting = any = true;
                }
            } else if (!potting && (bestScore == -1 || bestScore > shot.distanciaTronera)) {
                chosenBall_ = int(i);
                chosenRecord_ = int(k);
                bestScore = shot.distanciaTronera;
                any = true;
            }
        }
    }
    // Every evaluation met nothing: no record to play, so the blind shot.
    if (!any) return ChosenShot::blind();
    state_ = State::PlayChosen;
    return std::nullopt;
}

std::optional<ChosenShot> GeometricSearch::playChosen() const {
    const disparoValido& shot =
        records_[std::size_t(chosenBall_)].listaDisparos[std::size_t(chosenRecord_)];
    return play(chosenBall_, shot.posTronera, shot.direccion);
}

std::optional<ChosenShot> GeometricSearch::play(int candidate, Vec3 pocketAt, Vec3 aim) const {
    const PoolBall* ball = player_.candidate(candidate);
    if (!ball) return ChosenShot::blind();
    const Vec3 at = ball->transform().position();
    const float toBall = platform::distance(player_.cuePosition(), at);
    // The distance is the cue ball's run to the ball plus the ball's run to the pocket, from where
    // they lie now: 6 and 4 give 10.
    return ChosenShot::atPoint(aim, toBall + platform::distance(at, pocketAt));
}

// Files the record under current_, so it must be called while that candidate is still the one
// being evaluated.
void GeometricSearch::record(float score, Vec3 aim, int marker, float ballToPocket) {
    if (current_ < 0 || current_ >= int(records_.size())) return;
    records_[std::size_t(current_)].listaDisparos.push_back(
        {false, score, aim, probe_.pocketAt(marker), ballToPocket});
}

Vec3 GeometricSearch::ghostPoint(int k) const {
    return TableProbe::ghostBallPoint(probe_.objectGhostAt(Vec3(0)), probe_.pocketAt(k));
}

// The fan's pockets and the nearest-pocket fallback share this test; a cut of exactly
// kMaxCutDegrees passes.
bool GeometricSearch::cuttable(int k) const {
    return TableProbe::cutDegrees(probe_.cueGhostAt(player_.cuePosition()),
                                  probe_.objectGhostAt(Vec3(0)),
                                  probe_.pocketAt(k)) <= kMaxCutDegrees;
}
