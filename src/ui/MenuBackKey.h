#pragma once
// The keyboard's Escape (a phone's back key) on a menu screen: it presses the back button of
// the panel shown, as a tap on it would. On a panel without one (the root menu) it does
// nothing, so that no key ends the game unasked.

#include "platform/platform.h"

class MenuBackKey : public platform::Component {
public:
    static constexpr const char* kBackButton = "BackButton";

protected:
    void update() override;
};
