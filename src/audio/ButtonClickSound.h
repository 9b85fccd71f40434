#pragma once
// The click of the menu buttons: plays its clip as a one-shot on its object's audio source
// each time one of its buttons is clicked. It listens from its start on; a button gone with its
// scene, or this component gone first, leaves the other untouched.

#include <memory>
#include <vector>

#include "platform/platform.h"

class ButtonClickSound : public platform::Component {
public:
    std::shared_ptr<const platform::AudioClip> clickAC;
    std::vector<platform::Ref<platform::Button>> buttons;

    void click();

protected:
    void start() override;
};
