/*
 * Gathers the hub's events into a record of the shot under way and prints many of them as they
 * come. A strike empties the record, the other handlers fill it, and a hand-over or finish() has
 * judgement() print it. The referee's verdict comes separately through onShotJudged() and must
 * arrive before the hand-over, since judgement() prints the classification last stored. The counts
 * and the list of pocketed balls run on until newMatch().
 */
#include "app/ShotReporter.h"

#include <cstdio>

#include "common/HubListeners.h"
#include "common/MatchContext.h"
#include "common/ShotVerdict.h"
#include "core/PoolGameScript.h"
#include "table/PoolBall.h"

ShotReporter::ShotReporter(platform::Engine& engine, std::ostream& out)
    : engine_(engine), out_(out) {
    listening_ = HubListeners::of(engine).add([this](BaseGameManager& hub) {
        return subscriptions(
            hub.onFireBall.subscribeScoped(this, &ShotReporter::onFireBall),
            hub.onWhiteBallHitBall.subscribeScoped(this, &ShotReporter::onWhiteBallHitBall),
            hub.onBallHitBall.subscribeScoped(this, &ShotReporter::onBallHitBall),
            hub.onBallHitWall.subscribeScoped(this, &ShotReporter::onBallHitWall),
            hub.onBallEnterPocket.subscribeScoped(this, &ShotReporter::onBallEnterPocket),
            hub.onFoul.subscribeScoped(this, &ShotReporter::onFoul),
            hub.onPlayerTurn.subscribeScoped(this, &ShotReporter::onPlayerTurn),
            hub.onShowTitleCard.subscribeScoped(this, &ShotReporter::onShowTitleCard),
            hub.onGameOver.subscribeScoped(this, &ShotReporter::onGameOver),
            hub.onBallStop.subscribeScoped(this, &ShotReporter::onBallStop),
            hub.onShotJudged.subscribeScoped(this, &ShotReporter::onShotJudged));
    });
}

void ShotReporter::line(const std::string& text) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "frame %ld t=%.3f ", engine_.time().frameCount(),
                  engine_.time().time());
    out_ << stamp << text << '\n';
}

// The last shot's record is emptied here and not at the hand-over, so that finish() can still read
// it after the balls have stopped.
void ShotReporter::onFireBall() {
    ++shots_;
    shotFirstBall_.clear();
    shotPocketed_.clear();
    shotFoul_ = false;
    shotCards_.clear();
    judging_ = true;
    line("fireBall");
}

void ShotReporter::onBallStop() {
    judging_ = false;
}

void ShotReporter::onWhiteBallHitBall(bool, PoolBall* ball) {
    const std::string name = ball ? ball->gameObject().name() : std::string("?");
    // Later contacts leave the name alone: touching A and then B keeps A. A null ball is kept as
    // "?", which also counts as the first.
    if (shotFirstBall_.empty()) shotFirstBall_ = name;
    line("whiteBallHitBall " + name);
}

void ShotReporter::onBallHitBall(platform::Vec3) {
    ++ballContacts_;
}

void ShotReporter::onBallHitWall(platform::Vec3) {
    ++cushionContacts_;
}

void ShotReporter::onBallEnterPocket(const std::string& id, PoolBall* ball) {
    const std::string name = ball ? ball->gameObject().name() : std::string("?");
    pocketed_.push_back(name);
    shotPocketed_.push_back(name);
    line("ballEnterPocket " + id + " " + name);
}

void ShotReporter::onFoul(const std::string&) {
    shotFoul_ = true;
    line("foul");
}

void ShotReporter::onPlayerTurn(int playerIndex) {
    ++handOvers_;
    // Before the first strike there is no shot to sum up, so a turn announced then prints its
    // playersTurn line alone.
    if (shots_ > 0) judgement(shotFoul_ ? "foul" : "no foul", true);
    line("playersTurn " + std::to_string(playerIndex));
}

void ShotReporter::judgement(const std::string& verdict, bool judged) {
    std::string pocketed;
    // Each name brings its own leading space: balls named 3 and 7 read "pocketed 3 7", and an
    // empty list becomes " none".
    for (const std::string& n : shotPocketed_) pocketed += " " + n;
    line("shot " + std::to_string(shots_) + ": first ball " +
         (shotFirstBall_.empty() ? std::string("none") : shotFirstBall_) + ", pocketed" +
         (pocketed.empty() ? std::string(" none") : pocketed) + ", " + verdict);
    const MatchContext& match = MatchContext::of(engine_.activeScene());
    std::string cards;
    for (const std::string& c : shotCards_) cards += (cards.empty() ? "\"" : ", \"") + c + "\"";
    line("judgement: " + ruleSet() + ", tipoFalta " +
         (judged ? std::to_string(verdict_.tipoFalta) : std::string("-")) + ", " + verdict +
         ", cards " + (cards.empty() ? std::string("none") : cards) + ", score " +
         std::to_string(match.puntosP1) + "-" + std::to_string(match.puntosP2));
}

std::string ShotReporter::ruleSet() const {
    const PoolGameScript* referee = engine_.findObjectOfType<PoolGameScript>();
    return referee ? referee->rulesName() : kNoReferee;
}

void ShotReporter::onShowTitleCard(const std::string& title) {
    if (judging_) shotCards_.push_back(title);
    line("showTitleCard " + title);
}

void ShotReporter::onGameOver(const std::string& results) {
    line("gameover " + results);
    result_ = results;
}

void ShotReporter::onShotJudged(const ShotVerdict& verdict) {
    verdict_ = verdict;
    // The flag is only raised here: a later verdict that is not decided replaces verdict_ but
    // leaves the summary owed until finish().
    if (verdict.decided) deciding_ = true;
}

void ShotReporter::finish() {
    // The shot that decided the match has no hand-over, judged at its stop or not: it is
    // summed up here, with every ball that dropped after the deciding one.
    if (deciding_) judgement("match decided", verdict_.judged);
    // Clearing the flag lets newMatch() call finish() again without a second summary of the same
    // shot.
    deciding_ = false;
}

void ShotReporter::newMatch() {
    // This has to come first: after the resets below, the deciding shot would read as shot 0 with
    // no ball touched or pocketed.
    finish();
    pocketed_.clear();
    ballContacts_ = cushionContacts_ = shots_ = handOvers_ = 0;
    shotFirstBall_.clear();
    shotPocketed_.clear();
    shotFoul_ = false;
    shotCards_.clear();
    judging_ = false;
    result_.clear();
}

// Only the message is stored; the seat is looked up in the active scene at the call, so ask while
// the match's scene is still active.
std::string ShotReporter::winnerLine() const {
    if (result_.empty()) return "";
    return "winner: " + std::to_string(MatchContext::of(engine_.activeScene()).winner) + " " +
           result_;
}
