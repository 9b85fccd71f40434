#pragma once
// The click of the menu buttons: plays its clip at its object's audio source's volume each time
// one of its buttons is clicked, and lets it sound on when the tap leaves the screen. It listens
// from its start on; a button gone with its scene, or this component gone first, leaves the
// other untouched.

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
