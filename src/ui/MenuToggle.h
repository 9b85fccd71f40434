#pragma once
// The switch of a menu toggle: a track that is green with its knob at the right while the
// setting is on, grey with the knob at the left while it is off.

#include "platform/platform.h"

class MenuToggle : public platform::Component {
public:
    platform::Ref<platform::Image> track;
    platform::Ref<platform::RectTransform> knob;

    void setOn(bool on);
    bool isOn() const { return on_; }

private:
    bool on_ = false;
};
