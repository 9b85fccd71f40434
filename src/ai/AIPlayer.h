#pragma once
// The computer player: it plays exactly one shot in each of its turns. It chooses the shot by its
// level (0: straight at the ball nearest a pocket; 1 to 3: through the table's shot search) or,
// on the carom table, through the search's carom routine; it turns the cue ball itself, shows the
// choice on the cue, sets the cue's power and fires it. At levels 1 to 3 a pool game's break
// is a shot of its own. A shot that failed from a table is not played again from it while another
// way is left (ShotMemory).
// The subclasses say which balls each game lets it aim at (canUseBall) and how level 0 picks
// its ball (findBallAndPocket).

#include <cstdint>
#include <vector>

#include "ai/AIShotTaker.h"
#include "ai/CueBallPlacement.h"
#include "ai/MasterSearch.h"
#include "ai/ShotMemory.h"
#include "core/BasePlayer.h"
#include "platform/platform.h"

class AI_CapaFantasma;
class PocketTrigger;
struct ShotVerdict;

class AIPlayer : public BasePlayer, public AIShotTaker {
public:
    // Pause at the start of each timed routine, in seconds of scaled game time.
    float aiWaitTime = 0.2f;
    // The ball aimed at: the cue ball itself for a shot aimed at a point. Kept between turns.
    platform::Ref<PoolBall> m_targetBall;
    // The scene's cue ball.
    platform::Ref<WhiteBall> m_whiteBall;
    // Every pocket of the scene.
    std::vector<platform::Ref<PocketTrigger>> m_pockets;
    // The chosen pocket at level 0; the end of the cue's displayed line at every level.
    platform::Vec3 m_targetPos{0};
    // No shot of this player is under way.
    bool m_canFire = true;
    // Layers the obstruction count's casts look at; set by the template.
    std::uint32_t layerMask = 0;
    // A level-0 shot has been played in this scene (the first one goes at full power).
    bool m_firstShot = false;
    // The candidates of the shot search, rebuilt each turn at levels 1 and 2.
    std::vector<platform::Ref<PoolBall>> bolasUtiles;
    // 0 easy, 1 normal, 2 pro, 3 master; the stored "AIlevel" when the player is created. Each
    // computer keeps its own, so two computers of one match may play at different levels.
    int AIlevel = -1;
    // The scene's shot search, found after creation, and whether it is found and prepared.
    platform::Ref<AI_CapaFantasma> capaFantasmaAI;
    bool capaFantasmaDone = false;
    // Power of the coming shot in percent of the cue's full power.
    float m_power = 0;
    // Where the cue meets the cue ball in the coming shot; the centre unless a search chose.
    CueTip m_tip;
    // Radius of the candidate casts over the cue ball collider's own radius. The template sets
    // what makes them ball-sized on its table: 1 where the collider has the ball's radius.
    float castRadiusFactor = 12.5f;

    // Level 0's choice of ball and pocket; this class chooses nothing.
    virtual void findBallAndPocket();
    // Whether the computer may aim at `ball`.
    virtual bool canUseBall(PoolBall* ball);

    // A straight shot at candidate `i` of bolasUtiles with power `p`; -1 is the blind shot.
    void DispararBola(int i, int p) override;
    // A shot towards the point `vec` with power `p`, at candidate `aimedAt` when it is one.
    void DisparBolaApuntando(platform::Vec3 vec, float p, int aimedAt) override;
    void chooseTip(const CueTip& tip) override { m_tip = tip; }
    // What the shot search reads: bolasUtiles and m_whiteBall.
    const std::vector<platform::Ref<PoolBall>>& searchCandidates() const override {
        return bolasUtiles;
    }
    WhiteBall* searchCueBall() const override { return m_whiteBall.get(); }

    // The reported position of the pocket nearest `pb` among those nearer than `d0`, which
    // becomes the best distance; the zero vector when none is nearer.
    platform::Vec3 findClosestPocketToBall(PoolBall* pb, float& d0);
    // m_targetPos = the pocket with the straightest line from the cue ball through the target.
    void findClosestAngleToBall();
    // One leg of the obstruction count: the balls a ball-sized sweep from `startPos` to
    // `targetPos` meets, plus those of the previous leg's `hits` it does not meet again; `hits`
    // becomes this leg's.
    int getNomBallsInWay(platform::Vec3 startPos, platform::Vec3 targetPos, float radius,
                         std::vector<platform::RaycastHit>& hits);
    // The distinct balls met from the cue ball to the target and on to the pocket.
    int getNomBallsInPath(PoolBall* whiteBall, PoolBall* targetBall, platform::Vec3 pocketPos,
                          float radius);
    // m_power from the obstruction count of the current target.
    void getNomBallsInWay();
    // Rebuilds bolasUtiles from the balls that pass the usability checks and the casts.
    void buildCandidates();

    // The referee handed this player the cue ball in hand anywhere on the bed.
    bool hasBallInHandAnywhere() const;
    // The table as the cue ball's placement reads it: the balls, those this player may play
    // first, the pockets and the area the cue ball may go in.
    CueBallPlacement::Table placementTable();

    // Longest wait for the shot search to be ready before level 0 plays instead, and for the
    // search to hand its shot over before the blind shot goes, in seconds of scaled time.
    static constexpr float kSearchReadyLimit = 5.0f;
    static constexpr float kSearchLimit = 60.0f;
    // The point-aimed shots of the pool tables (scenes 3 and 5) are fired this much softer.
    static constexpr float kPointShotDivisor = 1.35f;
    // The rack is unbroken while every object ball stands within this of the balls' middle, in
    // table units: a racked triangle or diamond spans under 0.6 from its middle, and a break
    // spreads the balls over the table.
    static constexpr float kRackRadius = 0.8f;

    // Where the pro level's break meets the apex ball, in cue-ball radii to the side of full;
    // the normal level breaks full on.
    // A cut of the apex at the break sends the cue ball off it into a foot corner pocket; full
    // on, the cue ball stops in the rack, and the eight-ball triangle opens more when struck
    // a little to the side. Measured over the runner's shaken racks: the eight-ball rack
    // scratched on no break in a hundred at 0.3 (0.25 to 0.35 all under 8 %), nine-ball's
    // diamond once at full (under 10 % within 0.15 of it), with one to two balls down a break.
    static constexpr float kEightBallBreakOffset = 0.3f;
    static constexpr float kNineBallBreakOffset = 0;

    // Whether the shot to play is a pool game's break: every object ball on the table, racked.
    bool breakToPlay() const;
    // The table as the master's search reads it: the balls on, the next shot's, the ball whose
    // pot loses, and what another ball's pot is worth.
    MasterSearch::Game masterGame();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // The ball is on the table: it exists and has not been pocketed.
    static bool onTable(const PoolBall* ball);
    // Level 0's nearest pair: the usable ball and the pocket closest together (the earlier pair
    // wins a tie); nothing changes when no ball is usable.
    void findNearestBallAndPocket();

private:
    platform::Sequence LocalizarAI();
    platform::Sequence fireBallIE();
    // Asks the table's search for this turn's shot: the carom routine on the carom table, else
    // the search of this player's level.
    platform::Sequence askSearch(bool carom);
    platform::Sequence findTarget();
    // The break of the search levels: at the ball nearest the cue ball, full at level 1 and by
    // the break offset of its game at level 2, at the blind shot's power.
    void playBreak();
    platform::Sequence DispararBolaAI();
    // Waits for the shot search to be ready to serve this player; false when it never was.
    bool searchReady() const;
    // Watches a search that was asked for a shot: the blind shot when none came in time.
    platform::Sequence watchSearch(long turn);
    // Turns the cue ball's forward axis towards `point`, height included.
    void lookAt(platform::Vec3 point);
    void showShot();
    float cueBallY() const;
    // Every shot goes to the cue through here: a shot that failed before from this table is
    // swapped for one that did not (avoidRepeat), and the memory is told what is struck.
    void handToCue();
    void avoidRepeat(const ShotMemory::Table& table);
    ShotMemory::Table tableNow() const;
    // The referee's verdict ends the shot under way in the memory: failed unless it scored.
    void onShotJudged(const ShotVerdict& verdict);
    // Every stroke of the table, the computer's own included.
    void onStroke();

    // The shot of this turn has been handed to the cue (or is on its way): nothing more fires.
    bool shotHanded_ = false;
    // A stroke was played in this turn, by this player or another.
    bool struck_ = false;
    // Counts this player's dispatched turns, so that a routine knows whether its turn is over.
    long turns_ = 0;
    // The table of this player's last cue ball in hand, with the spots tried on it.
    CueBallPlacement::Table lastPlacement_;
    ShotMemory memory_;
};
