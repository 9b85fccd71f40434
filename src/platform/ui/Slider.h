#pragma once
// A value between a minimum and a maximum, set by code or by pressing and dragging along the
// slider. Its fill and handle rects (optional) are re-anchored to show the value; the pointer is
// measured along the handle's parent rect (else the fill's parent, else the slider's own rect).

#include "platform/runtime/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Called with the new value whenever it changes, by the pointer or by code.
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Changing the range clamps the value into it (notifying if that changes it).
    void setMinValue(float v);
    void setMaxValue(float v);
    void setRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);

    float value() const { return value_; }
    // Clamped into the range (and rounded with whole numbers); notifies when it changes.
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    // The value as a fraction of the range, 0 for an empty range.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void setFillRect(RectTransform* rect);
    void setHandleRect(RectTransform* rect);

protected:
    void pointerDown(Vec2 p) override;
    void pointerDrag(Vec2 p) override;
    void onEnable() override;

private:
    void set(float v, bool notify);
    void showValue();
    void followPointer(Vec2 p);
    int axis() const;
    bool reversed() const;

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_, handle_;
    // Where on the handle it was grabbed, so that taking the handle does not make it jump.
    float grabOffset_ = 0;
};

}  // namespace platform
