#pragma once
// A line drawn through two or more points in world space, with colours and widths blended from
// its start to its end. The renderer draws it while the component is enabled and its object is
// active; the component itself is plain data, so it works headless too.

#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/math/Math.h"

namespace platform {

class LineRenderer : public Component {
public:
    // At least two points; fewer is refused with a log line.
    int positionCount() const { return int(positions_.size()); }
    void setPositionCount(int count);
    // Out-of-range indexes are refused with a log line (reads give the origin).
    Vec3 getPosition(int index) const;
    void setPosition(int index, Vec3 position);
    const std::vector<Vec3>& positions() const { return positions_; }
    void setPositions(const std::vector<Vec3>& positions);

    Color startColor() const { return startColor_; }
    Color endColor() const { return endColor_; }
    void setStartColor(Color c) { startColor_ = c; }
    void setEndColor(Color c) { endColor_ = c; }
    void setColors(Color start, Color end) { startColor_ = start, endColor_ = end; }

    // World units; negative or non-finite widths are refused with a log line.
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setStartWidth(float w);
    void setEndWidth(float w);

    // Name of the renderer's material (empty: its default line material).
    const std::string& material() const { return material_; }
    void setMaterial(std::string name) { material_ = std::move(name); }

    // Drawn this frame: enabled, on an active object.
    bool isVisible() const { return isActiveAndEnabled(); }

private:
    bool validIndex(int index, const char* operation) const;
    bool validWidth(float w, const char* operation) const;

    std::vector<Vec3> positions_ = std::vector<Vec3>(2, Vec3(0));
    Color startColor_{1, 1, 1, 1};
    Color endColor_{1, 1, 1, 1};
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    std::string material_;
};

}  // namespace platform
