/*
 * The first call of step() plans strokes into a queue, and later calls play them on the table
 * copy, a few physics steps at a time. Each trial resets the copy, strikes, runs until the balls
 * are still or time is up, and adds its judged score to its stroke. When the queue runs dry,
 * nextRound() appends strokes for the next round or ends the search. The queue is only added to,
 * so strokes of every round and kind compete by mean score at the end.
 */
#include "ai/MasterSearch.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "ai/PowerTable.h"
#include "ai/ServedPlayer.h"
#include "ai/TableCopy.h"
#include "cue/PoolCue.h"
#include "table/PoolBall.h"
#include "table/WhiteBall.h"

using platform::Vec3;

namespace {

// A point a stroke aims through, this far from the cue ball (units).
constexpr float kAimReach = 1.0f;
// Safeties are tried on this many balls on, the nearest first, at these powers (percent).
constexpr std::size_t kSafetyBalls = 3;
constexpr float kSafetyPowers[] = {30, 50};

// Drops the height, so that distances and directions are measured in the plane of the cloth.
Vec3 level(Vec3 v) {
    return Vec3(v.x, 0, v.z);
}

bool named(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

MasterSearch::MasterSearch(const ServedPlayer& player, Game game, unsigned seed)
    : player_(player), game_(std::move(game)), noise_(seed) {}

// Defined here, where TableCopy is complete, because the unique_ptr needs the full type to delete
// it.
MasterSearch::~MasterSearch() = default;

// Must run before the copy is reset, since it reads the trial's contacts, pots and resting places.
// A pocketed cue ball is settled before the contacts are looked at, so it costs kScratch whatever
// was hit first.
float MasterSearch::judge(const Game& game, const TableCopy& copy) {
    if (!copy.hasCueBall()) return kFoul;
    const TableCopy::Ball& cue = copy.cueBall();
    if (cue.trial->pocketed) return kScratch;
    const std::vector<std::string> touched = cue.trial->contacts.ballsTouched();
    if (touched.empty() || !named(game.on, touched.front())) return kFoul;
    bool keeps = false, foul = false, lost = false;
    // Keeps the pockets and the rest of the table's data, and refills the balls with those still
    // up, where the trial left them.
    CueBallPlacement::Table next = game.table;
    next.balls.clear();
    next.targets.clear();
    std::vector<Vec3> nextOn;
    for (const TableCopy::Ball& ball : copy.balls()) {
        if (&ball == &cue) continue;
        const std::string& name = ball.copy->name();
        const bool on = named(game.on, name);
        if (ball.trial->pocketed) {
            // Tested before the losing ball, so a ball that is on counts as a good pot even if its
            // name is the losing one.
            if (on)
                keeps = true;
            else if (name == game.losing)
                lost = true;
            else if (game.otherPot == Game::OtherPot::Keeps)
                keeps = true;
            else if (game.otherPot == Game::OtherPot::Foul)
                foul = true;
            continue;
        }
        const Vec3 at = ball.copy->transform().position();
        next.balls.push_back(at);
        if (named(game.nextOn, name)) nextOn.push_back(at);
    }
    // One stroke can drop several balls, and the worst result decides: a loss outweighs a foul,
    // and a foul outweighs a good pot.
    if (lost) return kLoss;
    if (foul) return kFoul;
    const Vec3 at = cue.copy->transform().position();
    if (keeps) {
        // The next shot's balls on; with none of them left, whatever is left.
        next.targets = nextOn.empty() ? next.balls : nextOn;
        // A next pot rated 0.5 makes this 1.4.
        return 1 + kPosition * CueBallPlacement::rate(next, at);
    }
    // The opponent may play any of them: what it is left is the best pot among all.
    next.targets = next.balls;
    // Never a gain unless the rating is negative: leaving a pot rated 0.5 scores -0.4, and leaving
    // none scores 0.
    return -kLeave * CueBallPlacement::rate(next, at);
}

void MasterSearch::plan() {
    // Set first so that each early return below ends the search; with no strokes planned, chosen()
    // then gives the blind shot.
    round_ = Round::Done;
    WhiteBall* white = player_.cueBall();
    if (!white || game_.on.empty()) return;
    copy_ = std::make_unique<TableCopy>(white->engine());
    if (!copy_->hasCueBall()) return;
    // The cue's impulse at full power, as the cue under the cue ball strikes it.
    const std::vector<PoolCue*> cues = white->engine().findObjectsOfType<PoolCue>(true);
    // A stroke's percentage times this is its impulse, so 50 strikes with half the cue's power.
    // Without a cue it is 0.
    impulsePerPercent_ = cues.empty() ? 0 : cues.front()->power * 0.01f;
    cue_ = player_.cuePosition();
    round_ = Round::First;
    struct Pot {
        float rating;
        int target;
        Vec3 pocket;
    };
    std::vector<Pot> pots;
    const CueBallPlacement::Table& table = game_.table;
    for (std::size_t t = 0; t < table.targets.size(); ++t)
        for (const Vec3& pocket : table.pockets)
            if (const float r = CueBallPlacement::ratePot(table, cue_, table.targets[t], pocket);
                r > 0)
                pots.push_back({r, int(t), pocket});
    std::stable_sort(pots.begin(), pots.end(),
                     [](const Pot& a, const Pot& b) { return a.rating > b.rating; });
    // At most 8 pots go on, each at two speeds, so the first round has no more than 16 strokes of
    // one trial each.
    if (pots.size() > std::size_t(kShortlist)) pots.resize(std::size_t(kShortlist));
    for (const Pot& pot : pots) {
        const Vec3 target = table.targets[std::size_t(pot.target)];
        const Vec3 ghost = CueBallPlacement::ghostPoint(table, target, pot.pocket);
        // The cue ball's run to the ghost-ball point plus the object ball's run to the pocket.
        const float travel =
            platform::length(level(ghost - cue_)) + platform::length(level(pot.pocket - target));
        // The power table's rows begin at one unit: a shorter one is no softer than that.
        const float base = float(PowerTable::powerFor(std::max(travel, 1.0f)));
        for (float share : kSpeedShares)
            strokes_.push_back(
                {Kind::Pot, pot.target, ghost, std::min(base * share, kMostPower), {}, 1, false});
    }
    if (strokes_.empty()) {
        // With no pot to play, the two potting rounds would be empty, so the search starts with
        // safeties.
        round_ = Round::Safeties;
        planSafeties();
    }
}

void MasterSearch::planAgain(Kind kind, int count, int samples, const std::vector<float>& tips,
                             const std::vector<float>& turns) {
    // Copies, not pointers: the loop below appends to strokes_, which may move its elements.
    std::vector<Stroke> first;
    for (const Stroke& s : strokes_)
        if (s.kind == kind && !s.noisy) first.push_back(s);
    std::stable_sort(first.begin(), first.end(),
                     [](const Stroke& a, const Stroke& b) { return a.mean() > b.mean(); });
    if (first.size() > std::size_t(count)) first.resize(std::size_t(count));
    for (const Stroke& s : first)
        for (float tip : tips)
            for (float turn : turns) {
                Stroke final = s;
                // Turns the aim point about the cue ball, keeping its distance.
                final.aim = cue_ + platform::angleAxis(turn, Vec3(0, 1, 0)) * (s.aim - cue_);
                final.tip.offset.y = tip;
                final.samples = samples;
                final.noisy = true;
                // The score of the plain trial is dropped, so the new mean rests on the noisy
                // trials alone.
                final.played = 0;
                final.total = 0;
                strokes_.push_back(final);
            }
}

void MasterSearch::planFinalists() {
    // At most 3 finalists at 3 tips make 9 strokes, and 4 trials of each make 36.
    planAgain(Kind::Pot, kFinalists, kSamples,
              std::vector<float>(std::begin(kTips), std::end(kTips)), {0.0f});
}

void MasterSearch::planKicks() {
    constexpr float kTurn = 6.2831853f;
    for (int d = 0; d < kKickDirections; ++d) {
        // 48 directions stand 7.5 degrees apart; at two powers that is 96 strokes, each played
        // once without noise.
        const float angle = kTurn * float(d) / float(kKickDirections);
        const Vec3 aim = cue_ + Vec3(std::cos(angle), 0, std::sin(angle));
        for (float power : kKickPowers)
            strokes_.push_back({Kind::Kick, -1, aim, power, {}, 1, false});
    }
}

// Safeties go straight to noisy trials, with no plain round before them. Three balls, three aims
// and two powers give at most 18 strokes.
void MasterSearch::planSafeties() {
    const std::vector<Vec3>& targets = game_.table.targets;
    std::vector<int> order;
    for (std::size_t t = 0; t < targets.size(); ++t) order.push_back(int(t));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return platform::length(level(targets[std::size_t(a)] - cue_)) <
               platform::length(level(targets[std::size_t(b)] - cue_));
    });
    if (order.size() > kSafetyBalls) order.resize(kSafetyBalls);
    const float radius = game_.table.ballRadius;
    for (int t : order) {
        const Vec3 at = targets[std::size_t(t)];
        // A level unit vector square to the line from the cue ball, so the outer two aims pass one
        // radius to either side of the ball's centre.
        const Vec3 across = platform::normalizeOrZero(glm::cross(level(at - cue_), Vec3(0, 1, 0)));
        for (const Vec3 aim : {at, at + across * radius, at - across * radius})
            for (float power : kSafetyPowers)
                strokes_.push_back({Kind::Safety, t, aim, power, {}, kSafetySamples, true});
    }
}

bool MasterSearch::startTrial() {
    if (next_ >= strokes_.size()) return false;
    const Stroke& s = strokes_[next_];
    ExecutionNoise::Stroke meant{platform::normalizeOrZero(level(s.aim - cue_)), s.power, s.tip};
    ExecutionNoise::Stroke played = s.noisy ? noise_.apply(meant) : meant;
    // Only the direction is replaced; speed and tip keep their random errors. played indexes
    // kKickSpread, so a noisy kick must not have more samples than that array has entries, which
    // nextRound() sees to by passing its size.
    if (s.kind == Kind::Kick && s.noisy)
        played.direction = platform::angleAxis(kKickSpread[std::size_t(s.played)], Vec3(0, 1, 0)) *
                           meant.direction;
    // Reset comes before the strike so that each trial starts from the same table.
    copy_->reset();
    copy_->strike(played.direction * (impulsePerPercent_ * played.power), played.tip);
    trialUnderWay_ = true;
    trialElapsed_ = 0;
    return true;
}

void MasterSearch::endTrial() {
    trialUnderWay_ = false;
    Stroke& s = strokes_[next_];
    s.total += judge(game_, *copy_);
    ++s.played;
    ++trials_;
    // A stroke stays at the head of the queue until its samples are played: with 4 samples,
    // startTrial() picks it four times.
    if (s.played >= s.samples) ++next_;
}

std::optional<ChosenShot> MasterSearch::nextRound() {
    // Covers the noisy strokes of all rounds so far. With none it returns -100, which is under
    // both bars, so an empty round leads on to the next kind of stroke.
    const auto bestNoisy = [this] {
        float best = -100;
        for (const Stroke& s : strokes_)
            if (s.noisy && s.played > 0) best = std::max(best, s.mean());
        return best;
    };
    switch (round_) {
        case Round::First:
            round_ = Round::Finals;
            planFinalists();
            break;
        case Round::Finals:
            round_ = Round::Done;
            // A best finalist of 0.3 is under 0.45, so safeties are tried; that same 0.3 is above
            // -0.5, so no kicks follow.
            if (bestNoisy() < kSafetyBar) {
                round_ = Round::Safeties;
                planSafeties();
            }
            break;
        case Round::Safeties:
            round_ = Round::Done;
            if (bestNoisy() < kKickBar) {
                round_ = Round::Kicks;
                planKicks();
            }
            break;
        case Round::Kicks:
            round_ = Round::KickFinals;
            // Up to 8 kicks at 3 turns give 24 strokes, each played once at every turn of
            // kKickSpread.
            planAgain(Kind::Kick, kKickFinalists, int(std::size(kKickSpread)), {0.0f},
                      std::vector<float>(std::begin(kKickTurns), std::end(kKickTurns)));
            break;
        case Round::Plan:
        case Round::KickFinals:
        case Round::Done:
            round_ = Round::Done;
            break;
    }
    if (round_ != Round::Done) return std::nullopt;
    return chosen();
}

// The search and the player number the balls separately, so the name links them. A kick, which has
// no target, gives -1, as does a ball no longer among the candidates.
int MasterSearch::candidateOf(int target) const {
    if (target < 0 || target >= int(game_.on.size())) return -1;
    for (int i = 0; i < player_.candidateCount(); ++i)
        if (const PoolBall* ball = player_.candidate(i);
            ball && ball->gameObject().name() == game_.on[std::size_t(target)])
            return i;
    return -1;
}

ChosenShot MasterSearch::chosen() {
    // The noisy trials' means, which a hand can count on; the plain ones only without them.
    const Stroke* best = nullptr;
    // A plain stroke is looked at only if no noisy one was played: a plain mean of 1.6 loses to a
    // noisy 0.9. Equal means keep the stroke queued first.
    for (const bool noisy : {true, false}) {
        for (const Stroke& s : strokes_)
            if (s.noisy == noisy && s.played > 0 && (!best || s.mean() > best->mean())) best = &s;
        if (best) break;
    }
    if (!best) return ChosenShot::blind();
    bestScore_ = best->mean();
    choseSafety_ = best->kind == Kind::Safety;
    // The hand plays it as it plays every stroke: a hair off.
    const ExecutionNoise::Stroke played =
        noise_.apply({platform::normalizeOrZero(level(best->aim - cue_)), best->power, best->tip});
    // No distance is given, because the power and tip are set outright below from the stroke as
    // played.
    ChosenShot shot = ChosenShot::atPoint(cue_ + played.direction * kAimReach, std::nullopt);
    shot.power = int(std::lround(played.power));
    shot.tip = played.tip;
    shot.candidate = candidateOf(best->target);
    return shot;
}

std::optional<ChosenShot> MasterSearch::step() {
    if (round_ == Round::Plan) {
        plan();
        if (round_ == Round::Done) return chosen();
        return std::nullopt;
    }
    lastFrameSteps_ = 0;
    const int balls = std::max(1, int(copy_->balls().size()));
    // More balls mean fewer steps: three balls get the carom search's steps a frame, fifteen a
    // fifth of that. The minimum of 1 keeps the search moving.
    const int budget = std::max(1, kBallStepsPerFrame / balls);
    while (lastFrameSteps_ < budget) {
        if (!trialUnderWay_ && !startTrial()) {
            if (std::optional<ChosenShot> shot = nextRound()) return shot;
            // Changing rounds costs no physics step, so empty rounds are passed within one frame.
            continue;
        }
        copy_->step();
        ++lastFrameSteps_;
        trialElapsed_ += copy_->stepSeconds();
        // A trial may run over several frames. One cut off by the time limit is judged with the
        // balls where they are at that moment.
        if (trialElapsed_ >= kTrialSeconds || copy_->allStill(kStillSpeed)) endTrial();
    }
    return std::nullopt;
}
