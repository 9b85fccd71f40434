#pragma once
// Shows on a menu button's caption and marks that the button cannot be pressed now (not
// interactable, or its button component switched off): they fade to MenuStyle::disabledAlpha
// of their colour, and the face takes the button's disabled tint.

#include <vector>

#include "platform/platform.h"

class MenuButtonLook : public platform::Component {
public:
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Image> face;
    // The caption and the marks beside it, with their colours as built.
    void add(platform::Graphic& graphic);

protected:
    void update() override;

private:
    void show(bool pressable);

    struct Part {
        platform::Ref<platform::Graphic> graphic;
        float alpha;
    };
    std::vector<Part> parts_;
    bool shown_ = true;
};
