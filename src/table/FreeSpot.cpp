#include "table/FreeSpot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "table/PocketTrigger.h"
#include "table/PoolBall.h"

using platform::Vec3;

namespace {

// The part of the line z = `z` that a ball at `other` covers for a ball of `radius`: the open
// range of centres (lo, hi) that would come within half the clearance of it; empty when it
// lies too far across.
struct Covered {
    bool any = false;
    float lo = 0, hi = 0;
};
Covered coveredBy(Vec3 other, float z, float radius) {
    const float reach = 2 * radius + FreeSpot::kClearance / 2;
    const float across = other.z - z;
    if (std::abs(across) >= reach) return {};
    const float half = std::sqrt(reach * reach - across * across);
    return {true, other.x - half, other.x + half};
}

// From `x`, step past every covered range in the direction `dir` (+1 or -1) until a place no
// ball covers; a step lands the whole clearance away from the ball stepped past.
float firstUncovered(float x, float z, float dir, float radius, const std::vector<Vec3>& others) {
    for (bool moved = true; moved;) {
        moved = false;
        for (const Vec3& o : others) {
            const Covered c = coveredBy(o, z, radius);
            if (!c.any || x <= c.lo || x >= c.hi) continue;
            x = dir > 0 ? c.hi + FreeSpot::kClearance / 2 : c.lo - FreeSpot::kClearance / 2;
            moved = true;
        }
    }
    return x;
}

}  // namespace

bool FreeSpot::isFree(Vec3 p, float radius, const std::vector<Vec3>& others) {
    for (const Vec3& o : others) {
        const Covered c = coveredBy(o, p.z, radius);
        if (c.any && p.x > c.lo && p.x < c.hi) return false;
    }
    return true;
}

std::optional<Vec3> FreeSpot::along(Vec3 spot, float radius, const std::vector<Vec3>& others,
                                    Span span) {
    const float behind = firstUncovered(spot.x, spot.z, +1, radius, others);
    if (behind <= span.maxX) return Vec3(behind, spot.y, spot.z);
    const float before = firstUncovered(spot.x, spot.z, -1, radius, others);
    if (before >= span.minX) return Vec3(before, spot.y, spot.z);
    return std::nullopt;
}

std::vector<Vec3> FreeSpot::othersOnTable(const PoolBall& ball) {
    std::vector<Vec3> centres;
    for (const PoolBall* b : ball.engine().findObjectsOfType<PoolBall>()) {
        if (b == &ball) continue;
        // A ball in a pocket has its collider off until it is put back; its pocketed flag is no
        // guide, as the cue ball keeps it after it comes back.
        const auto* collider = b->getComponent<platform::SphereCollider>();
        if (!collider || !collider->enabled()) continue;
        centres.push_back(b->transform().position());
    }
    return centres;
}

float FreeSpot::radiusOf(const PoolBall& ball) {
    const auto* collider = ball.getComponent<platform::SphereCollider>();
    return collider ? collider->radius() * ball.transform().localScale().x : 0.0f;
}

FreeSpot::Span FreeSpot::bedOf(const PoolBall& ball) {
    // The corner pockets' mouths are the bed's corners.
    Span bed{std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (const PocketTrigger* p : ball.engine().findObjectsOfType<PocketTrigger>())
        if (const platform::GameObject* mouth = ball.engine().find(p->triggerID)) {
            bed.minX = std::min(bed.minX, mouth->transform().position().x);
            bed.maxX = std::max(bed.maxX, mouth->transform().position().x);
        }
    if (bed.minX > bed.maxX)
        return {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    const float r = radiusOf(ball);
    return {bed.minX + r, bed.maxX - r};
}

Vec3 FreeSpot::forBall(const PoolBall& ball, Vec3 spot) {
    return along(spot, radiusOf(ball), othersOnTable(ball), bedOf(ball)).value_or(spot);
}
