/*
 * Guards what may be stored in a line: each setter here checks its input first, and a refused
 * value is logged as a warning and leaves the old state whole. Together with the starting values
 * this keeps at least two points, all finite, and widths that are finite and not negative, so code
 * that reads the line need not check again.
 */
#include "platform/render/LineRenderer.h"

#include <cmath>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Systems.h"

namespace platform {

namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void LineRenderer::setPositionCount(int count) {
    if (count < 2) {
        systems().log().warning(
            "LineRenderer.setPositionCount: a line needs two or more points, got " +
            std::to_string(count) + "; kept " + std::to_string(positions_.size()));
        return;
    }
    // Growing adds points at the world's origin and shrinking drops them from the end: going from
    // 2 to 4 keeps the first two. The cast is sound only because counts below 2 have already
    // returned.
    positions_.resize(std::size_t(count), Vec3(0));
}

// `operation` only names the calling method in the warning. With three points, 0 to 2 pass.
bool LineRenderer::validIndex(int index, const char* operation) const {
    if (index >= 0 && index < positionCount()) return true;
    systems().log().warning(std::string("LineRenderer.") + operation + ": index " +
                           std::to_string(index) + " is outside 0.." +
                           std::to_string(positionCount() - 1) + "; ignored");
    return false;
}

Vec3 LineRenderer::getPosition(int index) const {
    // The origin returned for a bad index looks the same as a real point there; only the log tells
    // them apart.
    return validIndex(index, "getPosition") ? positions_[std::size_t(index)] : Vec3(0);
}

void LineRenderer::setPosition(int index, Vec3 position) {
    if (!validIndex(index, "setPosition")) return;
    if (!finite(position)) {
        systems().log().warning("LineRenderer.setPosition: point must be finite; ignored");
        return;
    }
    positions_[std::size_t(index)] = position;
}

void LineRenderer::setPositions(const std::vector<Vec3>& positions) {
    if (positions.size() < 2) {
        systems().log().warning("LineRenderer.setPositions: a line needs two or more points, got " +
                               std::to_string(positions.size()) + "; kept the old ones");
        return;
    }
    // All points are checked before any is stored, so one bad point cannot leave a half-replaced
    // line.
    for (Vec3 p : positions)
        if (!finite(p)) {
            systems().log().warning(
                "LineRenderer.setPositions: points must be finite; kept the old ones");
            return;
        }
    positions_ = positions;
}

bool LineRenderer::validWidth(float w, const char* operation) const {
    // Infinity would pass the sign test alone, hence the finite test; a width of zero is accepted.
    if (std::isfinite(w) && w >= 0) return true;
    systems().log().warning(std::string("LineRenderer.") + operation +
                           ": width must be finite and not negative, got " + std::to_string(w) +
                           "; ignored");
    return false;
}

void LineRenderer::setStartWidth(float w) {
    if (validWidth(w, "setStartWidth")) startWidth_ = w;
}

void LineRenderer::setEndWidth(float w) {
    if (validWidth(w, "setEndWidth")) endWidth_ = w;
}

}  // namespace platform
