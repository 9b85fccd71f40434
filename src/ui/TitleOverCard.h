#pragma once
// Keeps the screen's title centred over a card that is not centred on the screen (the rules
// reader's, which leaves room for its language buttons at its side): while its panel shows, the
// title stands over the card's centre, and goes back over the screen's as the panel hides.

#include "platform/platform.h"

class TitleOverCard : public platform::Component {
public:
    platform::Ref<platform::RectTransform> title;
    // The card, placed by its centre from the screen's; it may move with the window's shape.
    platform::Ref<platform::RectTransform> card;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    float screenX_ = 0;
};
