#pragma once
// The message card for turn changes and fouls: it shows the text at its resting place, waits a
// moment, then slides off to the right. Its panel and text show only while it carries a
// message: from the message until the last slide has ended. After the window changes size, the
// next message takes the resting place and the slide's end again.

#include <string>

#include "platform/platform.h"

class TitleCard : public platform::Component {
public:
    platform::Label* labeltxt = nullptr;
    // Left empty in the scene: the card takes its own rectangle and its resting place on its
    // first activation.
    platform::RectTransform* subMenu = nullptr;
    // The card's background; its own panel, taken with subMenu.
    platform::Panel* panel = nullptr;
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
    // posFInal, init and fin for the screen's present size.
    void takePlaces();
    platform::Sequence slide(long message);
    void showCard(bool shown);

    // The card's resting place in its layout, and the screen size its places were taken for.
    platform::Vec2 rest_{0};
    int placedWidth_ = 0, placedHeight_ = 0;
    // Messages shown so far: only the slide of the latest one hides the card at its end.
    long messages_ = 0;
};
