#include "ai/CueBallPlacement.h"

#include <algorithm>
#include <cmath>

#include "ai/ShotMemory.h"

using platform::Vec3;

namespace {

// Distance in the cloth's plane from `p` to the segment from `a` to `b`.
float distanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const platform::Vec2 ab(b.x - a.x, b.z - a.z), ap(p.x - a.x, p.z - a.z);
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(ap - ab * t);
}

Vec3 level(Vec3 v) {
    return Vec3(v.x, 0, v.z);
}

// No ball but the one at `except` lies within a ball's width of the line from `a` to `b`.
bool lineClear(const CueBallPlacement::Table& table, Vec3 a, Vec3 b, Vec3 except) {
    for (const Vec3& ball : table.balls) {
        if (platform::length(level(ball - except)) < 1e-4f) continue;
        if (distanceToSegment(ball, a, b) < 2 * table.ballRadius) return false;
    }
    return true;
}

}  // namespace

CueBallPlacement::CueBallPlacement(Table table) : table_(std::move(table)) {
    for (int i = 0; i < kGridX; ++i)
        for (int k = 0; k < kGridZ; ++k)
            spots_.emplace_back(
                table_.xMin + (table_.xMax - table_.xMin) * float(i) / float(kGridX - 1),
                table_.ballY,
                table_.zMin + (table_.zMax - table_.zMin) * float(k) / float(kGridZ - 1));
    // Behind a ball, off its line to a pocket by a modest cut: the spots most likely to leave
    // a pot the cue ball does not follow in, nearer and further.
    const float diameter = 2 * table_.ballRadius;
    const Vec3 up(0, 1, 0);
    for (const Vec3& target : table_.targets)
        for (const Vec3& pocket : table_.pockets) {
            const Vec3 away = platform::normalizeOrZero(level(target - pocket));
            for (float side : {-kBehindDegrees, kBehindDegrees})
                for (float gap : kBehindGaps) {
                    const Vec3 ghost = target + away * diameter;
                    const Vec3 back = platform::angleAxis(side, up) * away;
                    Vec3 spot = ghost + back * diameter * gap;
                    spot.y = table_.ballY;
                    spots_.push_back(spot);
                }
        }
}

bool CueBallPlacement::isFree(const Table& table, Vec3 at) {
    if (at.x < table.xMin || at.x > table.xMax || at.z < table.zMin || at.z > table.zMax)
        return false;
    // A hair more than touching, so that the placed ball starts clear of its neighbours.
    for (const Vec3& ball : table.balls)
        if (platform::length(level(ball - at)) < 2 * table.ballRadius + 0.02f) return false;
    for (const Vec3& spot : table.tried)
        if (platform::length(level(spot - at)) < 4 * table.ballRadius) return false;
    return true;
}

bool CueBallPlacement::sameLayout(const Table& a, const Table& b) {
    return ShotMemory::sameTable(a.balls, b.balls);
}

Vec3 CueBallPlacement::ghostPoint(const Table& table, Vec3 target, Vec3 pocket) {
    return target - platform::normalizeOrZero(level(pocket - target)) * 2.0f * table.ballRadius;
}

float CueBallPlacement::ratePot(const Table& table, Vec3 cue, Vec3 target, Vec3 pocket) {
    const float widest = std::cos(glm::radians(kWidestCut));
    const float straightIn = std::cos(glm::radians(kStraightInCut));
    const Vec3 toPocket = level(pocket - target);
    const float ballToPocket = platform::length(toPocket);
    if (ballToPocket < 1e-4f) return 0;
    const Vec3 line = toPocket / ballToPocket;
    // Where the cue ball's centre is at contact for a pot along `line`.
    const Vec3 ghost = target - line * 2.0f * table.ballRadius;
    const Vec3 aim = level(ghost - cue);
    const float cueToGhost = platform::length(aim);
    if (cueToGhost < 1e-4f) return 0;
    const float fullness = glm::dot(aim / cueToGhost, line);
    if (fullness < widest) return 0;
    if (!lineClear(table, cue, ghost, target) || !lineClear(table, target, pocket, target))
        return 0;
    const float share = fullness > straightIn ? kStraightInShare : 1.0f;
    return share * fullness / (1 + 0.05f * (cueToGhost + ballToPocket));
}

float CueBallPlacement::rate(const Table& table, Vec3 cue) {
    float best = 0;
    for (const Vec3& target : table.targets)
        for (const Vec3& pocket : table.pockets)
            best = std::max(best, ratePot(table, cue, target, pocket));
    return best;
}

bool CueBallPlacement::step() {
    for (int n = 0; n < kSpotsPerFrame && next_ < spots_.size(); ++n, ++next_) {
        const Vec3 spot = spots_[next_];
        if (!isFree(table_, spot)) continue;
        const float rating = rate(table_, spot);
        if (rating > bestRating_) {
            bestRating_ = rating;
            best_ = spot;
        }
    }
    return next_ >= spots_.size();
}

std::optional<Vec3> CueBallPlacement::best() const {
    return best_;
}
