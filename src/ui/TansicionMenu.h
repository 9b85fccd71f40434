#pragma once
// A menu panel that slides in from the left when it is shown; its button slides it out to the
// right and back in. Positions are local x of the panel in canvas pixels.

#include "platform/platform.h"

class TansicionMenu : public platform::Component {
public:
    // The panel; its own rectangle when not set.
    platform::RectTransform* subMenu = nullptr;
    // Half the screen width, in whole pixels.
    float posFInal = 0;
    // The next slide goes in.
    bool abrirMenu = true;
    float tiempo = 0.5f;
    bool isCargado = false;

    void Button_Sub_Menu();

protected:
    void onEnable() override;

private:
    platform::Sequence slide(platform::Vec3 from, platform::Vec3 to);

    platform::SequenceHandle running_{};
};
