#pragma once
// The master's shot search (level 3). It lists the pots a cue ball can play, each ball on into
// each pocket whose lines are clear, rated by the placement's geometry; plays the best of them
// at two speeds on a copy of the table; plays the most promising again with the tips of a stun,
// a draw and a follow, several times each under the execution noise of a hand; and scores each
// trial by its outcome and, when it pots, by the best pot its cue ball leaves (one shot of
// look-ahead). When no pot is likely it plays safeties the same way, scored by how little they
// leave the opponent, and with no ball on in reach, strokes all round off the cushions. It plays
// a slice of physics steps a frame, as the carom search does, so that its frames cost about what
// the carom search's do, the dearest of the given searches'.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/CaromSearch.h"
#include "ai/CueBallPlacement.h"
#include "ai/ExecutionNoise.h"
#include "ai/ShotSearch.h"
#include "cue/CueTip.h"
#include "platform/math.h"

class ServedPlayer;
class TableCopy;

class MasterSearch : public ShotSearch {
public:
    // What a trial's outcome is worth in the game on the table.
    struct Game {
        // The balls, the ones on, the pockets and the area a cue ball in hand may go in.
        CueBallPlacement::Table table;
        // The names of the balls on, the same balls as table.targets.
        std::vector<std::string> on;
        // The names of the balls on at the next shot when this one pots: the look-ahead's.
        std::vector<std::string> nextOn;
        // The ball whose pot loses the game while it is not on (eight-ball's black); empty when
        // there is none.
        std::string losing;
        // Whether a ball not on that drops after a legal first contact keeps the table
        // (nine-ball, the race), is a foul (snooker, the game's own stripes and solids), or
        // neither (official stripes and solids: only a ball on counts).
        enum class OtherPot { Keeps, Neutral, Foul } otherPot = OtherPot::Neutral;
    };

    // Ball-steps of the copy played a frame: the carom search's steps on its three balls, so
    // that the copy's work each frame matches the carom search's, whatever the balls left.
    static constexpr int kBallStepsPerFrame = CaromSearch::kStepsPerFrame * 3;
    // A trial ends when every ball is slower than this (units/s), or after this long.
    static constexpr float kStillSpeed = 0.05f;
    static constexpr float kTrialSeconds = 8;
    // Pots played at the first round, and (pot, speed) pairs played again with every tip.
    static constexpr int kShortlist = 8;
    static constexpr int kFinalists = 3;
    // Noisy trials of each finalist at each tip, and of each safety.
    static constexpr int kSamples = 4;
    static constexpr int kSafetySamples = 2;
    // The speeds of a pot, as shares of the power table's for its distance.
    static constexpr float kSpeedShares[] = {0.7f, 1.0f};
    // Vertical tip offsets tried on the finalists: plain, draw, follow.
    static constexpr float kTips[] = {0.0f, -0.3f, 0.3f};
    // Below this score the best pot is not likely enough, and safeties are tried too; below
    // the second no stroke at the balls on is likely to meet one first, and strokes all round
    // the cue ball are tried for one that gets there off the cushions.
    static constexpr float kSafetyBar = 0.45f;
    static constexpr float kKickBar = -0.5f;
    static constexpr int kKickDirections = 48;
    static constexpr float kKickPowers[] = {45, 75};
    // A kick's window of directions is far narrower than the directions' spacing, and the one
    // found may sit on its edge: the best kicks are played again turned by kKickTurns degrees,
    // each over the hand's aim error at the fixed turns kKickSpread. Fixed turns measure the
    // window itself; a few random draws would crown the fragile kick that drew lucky.
    static constexpr float kKickTurns[] = {-0.75f, 0.0f, 0.75f};
    static constexpr float kKickSpread[] = {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f};
    // More kicks than pots go on, for the first round's best-leaving kick is often the fragile
    // one, and a sure hit that leaves more stands further down.
    static constexpr int kKickFinalists = 8;
    // No stroke is played harder than this, in percent.
    static constexpr float kMostPower = 100;
    // The values of outcomes: a pot is 1 plus kPosition times the next pot's rating; a legal
    // miss costs kLeave times the opponent's best pot's rating.
    static constexpr float kPosition = 0.8f;
    static constexpr float kLeave = 0.8f;
    static constexpr float kFoul = -1.0f;
    static constexpr float kScratch = -1.5f;
    static constexpr float kLoss = -4.0f;

    MasterSearch(const ServedPlayer& player, Game game, unsigned seed);
    ~MasterSearch() override;

    bool runsFast() const override { return false; }
    std::optional<ChosenShot> step() override;

    // What the search found, for those who look at it.
    int trialsPlayed() const { return trials_; }
    // Physics steps the copy played in the last frame.
    int lastFrameSteps() const { return lastFrameSteps_; }
    // The chosen stroke's mean score, and whether it is a safety.
    float bestScore() const { return bestScore_; }
    bool choseSafety() const { return choseSafety_; }

private:
    // The score of a finished trial on `copy`, by `game`'s values.
    static float judge(const Game& game, const TableCopy& copy);

    enum class Kind { Pot, Safety, Kick };
    struct Stroke {
        Kind kind = Kind::Pot;
        // Index of the ball on aimed at, in game.on; the target's candidate for the player.
        int target = -1;
        platform::Vec3 aim{0};
        float power = 0;
        CueTip tip;
        // Trials to play, and their scores so far.
        int samples = 1;
        bool noisy = false;
        int played = 0;
        float total = 0;
        float mean() const { return played > 0 ? total / float(played) : -100.0f; }
    };

    void plan();
    void planFinalists();
    void planSafeties();
    void planKicks();
    // The `count` best plain strokes of `kind` played again, `samples` times each with noise.
    void planAgain(Kind kind, int count, int samples, const std::vector<float>& tips,
                   const std::vector<float>& turns);
    // The next trial of the queue, or false when the round is over.
    bool startTrial();
    void endTrial();
    // Moves on once a round is over; the shot once the search is done.
    std::optional<ChosenShot> nextRound();
    ChosenShot chosen();
    int candidateOf(int target) const;

    const ServedPlayer& player_;
    Game game_;
    ExecutionNoise noise_;
    std::unique_ptr<TableCopy> copy_;
    float impulsePerPercent_ = 0;
    platform::Vec3 cue_{0};
    enum class Round {
        Plan,
        First,
        Finals,
        Safeties,
        Kicks,
        KickFinals,
        Done
    } round_ = Round::Plan;
    std::vector<Stroke> strokes_;
    std::size_t next_ = 0;
    bool trialUnderWay_ = false;
    float trialElapsed_ = 0;
    int trials_ = 0;
    int lastFrameSteps_ = 0;
    float bestScore_ = 0;
    bool choseSafety_ = false;
};
