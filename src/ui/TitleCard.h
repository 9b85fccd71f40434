#pragma once
// The message card for turn changes and fouls: it shows the text at its resting place, waits a
// moment, then slides off to the right and stays there until the next message.

#include <string>

#include "platform/platform.h"

class TitleCard : public platform::Component {
public:
    platform::Label* labeltxt = nullptr;
    // Left empty in the scene: the card takes its own rectangle and its resting place on its
    // first activation.
    platform::RectTransform* subMenu = nullptr;
    float posFInal = 0;
    platform::Vec3 init{0};
    platform::Vec3 fin{0};
    float tiempo = 0.8f;
    platform::WaitSeconds wait{0.6f};

    void onShowTitleCard(const std::string& str);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    platform::Sequence slide();
};
