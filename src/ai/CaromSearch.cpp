#include "ai/CaromSearch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ai/CaromTable.h"
#include "ai/ServedPlayer.h"
#include "cue/PoolCue.h"
#include "table/WhiteBall.h"

using platform::Vec3;

namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
// A point a stroke aims through, this far from the cue ball (units).
constexpr float kAimReach = 1.0f;
// The strokes a best stroke is checked with: a hair off its direction either way, in radians
// (0.15 and 0.35 degrees). A stroke that scores only on its exact line is lost to the rounding of
// the real table's numbers, which after a ball and a few cushions is worth that much.
constexpr float kCheckOffsets[] = {-0.0061f, -0.0026f, 0.0026f, 0.0061f};

}  // namespace

CaromSearch::Strength CaromSearch::strengthOf(int level) {
    if (level <= 0) return {16, {55}, 0, 0, 0};
    if (level == 1) return {48, {45, 70}, 0, 0, 0};
    if (level == 2) return {64, {40, 60, 85}, 4, 3, 5};
    // The master: finer directions, and more of its best strokes refined and checked.
    return {96, {40, 60, 85}, 6, 3, 6};
}

CaromSearch::CaromSearch(const ServedPlayer& player, int level, bool officialRules)
    : player_(player), strength_(strengthOf(level)), official_(officialRules) {}

CaromSearch::~CaromSearch() = default;

void CaromSearch::plan() {
    WhiteBall* white = player_.cueBall();
    if (!white) return;
    table_ = std::make_unique<CaromTable>(white->engine(), official_);
    // The cue's impulse at full power, as the cue under the cue ball strikes it.
    const std::vector<PoolCue*> cues = white->engine().findObjectsOfType<PoolCue>(true);
    impulsePerPercent_ = cues.empty() ? 0 : cues.front()->power * 0.01f;
    for (int power : strength_.powers)
        for (int d = 0; d < strength_.directions; ++d)
            queue_.push_back({kTurn * float(d) / float(strength_.directions), power, 0});
}

std::vector<std::size_t> CaromSearch::bestTried(int count, float below) const {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < tried_.size(); ++i)
        if (tried_[i].score < below) order.push_back(i);
    const std::size_t n = std::min(order.size(), std::size_t(std::max(count, 0)));
    std::partial_sort(order.begin(), order.begin() + long(n), order.end(),
                      [this](std::size_t a, std::size_t b) {
                          if (tried_[a].score != tried_[b].score)
                              return tried_[a].score > tried_[b].score;
                          return sureness(a) > sureness(b);
                      });
    order.resize(n);
    return order;
}

void CaromSearch::refine() {
    ++rounds_;
    // A three-cushion point is a window of directions far narrower than the planned strokes'
    // spacing (some five degrees at level 2), and a near miss tells where it lies: each round
    // looks about the best strokes so far at a third of the last round's spacing.
    const float spacing = kTurn / float(strength_.directions) / std::pow(3.0f, float(rounds_ - 1));
    for (std::size_t i : bestTried(strength_.refined))
        for (float part : {-2.0f, -1.0f, 1.0f, 2.0f})
            queue_.push_back({tried_[i].angle + spacing * part / 3, tried_[i].power, 0, -1});
}

void CaromSearch::check() {
    checked_ = true;
    std::vector<std::size_t> picked = bestTried(strength_.checked);
    // Under the game's own rules any carom scores, and a sure one is worth more than a point
    // that scores on its exact line only: the best caroms are checked too, however many
    // points came first.
    if (!official_)
        for (std::size_t i : bestTried(strength_.checked, 3))
            if (std::find(picked.begin(), picked.end(), i) == picked.end()) picked.push_back(i);
    for (std::size_t i : picked) {
        checkedOf_.push_back(int(i));
        for (float off : kCheckOffsets)
            queue_.push_back({tried_[i].angle + off, tried_[i].power, 0, int(i)});
    }
}

Vec3 CaromSearch::direction(float angle) const {
    return {std::cos(angle), 0, std::sin(angle)};
}

void CaromSearch::startNext() {
    const Candidate& next = queue_[tried_.size()];
    table_->strike(direction(next.angle) * (impulsePerPercent_ * float(next.power)));
    trialUnderWay_ = true;
}

float CaromSearch::judge() const {
    const CueBallContacts& contacts = table_->cueContacts();
    if (contacts.threeCushionPoint()) return 3;
    if (!official_ && table_->bothObjectBallsHit()) return 2;
    // Short of a point: both balls with too few cushions, each cushion nearer the point...
    if (const int cushions = contacts.cushionsBeforeSecondBall(); cushions >= 0)
        return 1 + 0.1f * float(cushions);
    // ...and below that the cue ball that came nearest the second ball after three cushions.
    const float miss = table_->closestMiss();
    return miss < 0 ? 0 : 0.9f / (1 + miss);
}

std::optional<ChosenShot> CaromSearch::step() {
    if (!table_) {
        plan();
        if (!table_ || !table_->hasCueBall() || queue_.empty()) return ChosenShot::blind();
        return std::nullopt;
    }
    lastFrameSteps_ = 0;
    while (lastFrameSteps_ < kStepsPerFrame) {
        if (!trialUnderWay_) {
            if (tried_.size() == queue_.size() && rounds_ < strength_.rounds) refine();
            if (tried_.size() == queue_.size() && !checked_) check();
            if (tried_.size() == queue_.size()) {
                pickBest();
                return chosen();
            }
            startNext();
        }
        const long before = table_->stepsPlayed();
        const bool over = table_->advance(kStepsPerFrame - lastFrameSteps_);
        lastFrameSteps_ += int(table_->stepsPlayed() - before);
        if (!over) break;
        trialUnderWay_ = false;
        Candidate done = queue_[tried_.size()];
        done.score = judge();
        tried_.push_back(done);
    }
    return std::nullopt;
}

float CaromSearch::sureness(std::size_t i) const {
    // The planned strokes lie power by power, each a full turn of directions; a refined one
    // has no neighbours of its own.
    const std::size_t n = std::size_t(strength_.directions);
    if (i >= n * strength_.powers.size()) return tried_[i].score * 2;
    const std::size_t first = i - i % n;
    const float before = tried_[first + (i % n + n - 1) % n].score;
    const float after = tried_[first + (i % n + 1) % n].score;
    return tried_[i].score * 2 + (before + after) / 2;
}

float CaromSearch::checkedScore(int i) const {
    float total = tried_[std::size_t(i)].score;
    for (const Candidate& c : tried_)
        if (c.of == i) total += c.score;
    return total;
}

void CaromSearch::pickBest() {
    best_ = -1;
    float most = -1;
    for (std::size_t i = 0; i < tried_.size(); ++i) {
        if (tried_[i].of >= 0) continue;
        const bool checked =
            std::find(checkedOf_.begin(), checkedOf_.end(), int(i)) != checkedOf_.end();
        // Once strokes were checked, only they compete: by their own score and their checks'.
        if (!checkedOf_.empty() && !checked) continue;
        const float score = checkedOf_.empty() ? sureness(i) : checkedScore(int(i));
        if (score > most) {
            most = score;
            best_ = int(i);
        }
    }
}

ChosenShot CaromSearch::chosen() const {
    if (best_ < 0) return ChosenShot::blind();
    const Candidate& c = tried_[std::size_t(best_)];
    const Vec3 from = player_.cuePosition();
    ChosenShot shot = ChosenShot::atPoint(from + direction(c.angle) * kAimReach, std::nullopt);
    shot.power = c.power;
    return shot;
}
