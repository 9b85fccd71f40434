/*
 * Plays one stroke at a time on the copied table and measures its outcome. A trial begins as over,
 * so strike must come before advance, which can be called in slices. The contacts and the closest
 * miss then stay readable until the next strike.
 */
#include "ai/CaromTable.h"

#include <string>
#include <vector>

using platform::Vec3;

CaromTable::CaromTable(platform::Engine& real, bool officialRules)
    : copy_(real), official_(officialRules) {}

void CaromTable::strike(Vec3 impulse) {
    // Every trial on a copy made afresh from the real table: the bodies' and the contacts' state
    // left over from the last trial would play the next one otherwise than the real table does.
    copy_.reset();
    elapsed_ = 0;
    closestMiss_ = -1;
    // Without a cue ball the trial is over at once, and advance plays no step.
    over_ = !copy_.hasCueBall();
    if (over_) return;
    copy_.strike(impulse, CueTip{});
}

bool CaromTable::advance(int steps) {
    for (int i = 0; i < steps && !over_; ++i) {
        copy_.step();
        elapsed_ += copy_.stepSeconds();
        watchMiss();
        // Only the game's own rules also end it when one object ball drives into the other.
        const bool decided =
            cueContacts().ballsTouched().size() >= 2 || (!official_ && bothObjectBallsHit());
        over_ = decided || elapsed_ >= kTrialSeconds || cueStill();
    }
    return over_;
}

const CueBallContacts& CaromTable::cueContacts() const {
    static const CueBallContacts none;
    return copy_.hasCueBall() ? copy_.cueBall().trial->contacts : none;
}

bool CaromTable::bothObjectBallsHit() const {
    int hit = 0;
    const std::vector<TableCopy::Ball>& balls = copy_.balls();
    // Each object ball's own contacts count, so a ball struck by the other object ball is hit too.
    for (std::size_t i = 0; i < balls.size(); ++i)
        if (int(i) != copy_.cueIndex() && !balls[i].trial->contacts.ballsTouched().empty()) ++hit;
    return hit >= 2;
}

bool CaromTable::cueStill() const {
    return platform::length(copy_.cueBall().body->velocity()) <= kStillSpeed;
}

void CaromTable::watchMiss() {
    const CueBallContacts& contacts = cueContacts();
    const std::vector<std::string> touched = contacts.ballsTouched();
    // Measured only between the third cushion and the second ball.
    if (touched.size() != 1 || contacts.cushions() < CueBallContacts::kThreeCushions) return;
    const Vec3 at = copy_.cueBall().copy->transform().position();
    const std::vector<TableCopy::Ball>& balls = copy_.balls();
    for (std::size_t i = 0; i < balls.size(); ++i) {
        if (int(i) == copy_.cueIndex() || balls[i].copy->name() == touched.front()) continue;
        // Centres 1.0 apart with radius 0.125 leave a gap of 0.75.
        const float gap =
            platform::distance(at, balls[i].copy->transform().position()) - 2 * copy_.ballRadius();
        if (closestMiss_ < 0 || gap < closestMiss_) closestMiss_ = gap;
    }
}
