/*
 * Holds one shot under way between struck() and ended(), then files it with its verdict in a queue
 * that failedBefore() searches by table and shot.
 */
#include "ai/ShotMemory.h"

#include <cmath>

using platform::Vec3;

namespace {

Vec3 levelDirection(Vec3 d) {
    return platform::normalizeOrZero(Vec3(d.x, 0, d.z));
}

}  // namespace

void ShotMemory::struck(Table table, Vec3 direction, float power) {
    underWay_ = Shot{std::move(table), levelDirection(direction), power, false};
}

void ShotMemory::ended(bool failed) {
    if (!underWay_) return;
    underWay_->failed = failed;
    // A shot played again from the same table keeps only its last ending.
    for (auto it = shots_.begin(); it != shots_.end(); ++it)
        if (sameTable(it->table, underWay_->table) &&
            sameShot(*it, underWay_->direction, underWay_->power)) {
            shots_.erase(it);
            break;
        }
    shots_.push_back(std::move(*underWay_));
    // Moving the shot out leaves the optional engaged, so without this a second ended() would file
    // an emptied shot.
    underWay_.reset();
    if (shots_.size() > kCapacity) shots_.pop_front();
}

bool ShotMemory::failedBefore(const Table& table, Vec3 direction, float power) const {
    const Vec3 d = levelDirection(direction);
    for (const Shot& s : shots_)
        if (s.failed && sameTable(s.table, table) && sameShot(s, d, power)) return true;
    return false;
}

bool ShotMemory::sameTable(const Table& a, const Table& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (platform::distance(a[i], b[i]) > kSamePlace) return false;
    return true;
}

bool ShotMemory::sameShot(const Shot& s, Vec3 direction, float power) {
    // Both directions are unit or zero, so the dot product is the cosine of their angle and must
    // reach about 0.99996. A zero direction matches nothing. Powers 50 and 54 are one shot, 50 and
    // 55 are two.
    return glm::dot(s.direction, direction) >= std::cos(glm::radians(kSameDegrees)) &&
           std::abs(s.power - power) < kSamePower;
}
