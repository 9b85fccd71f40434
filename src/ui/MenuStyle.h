#pragma once
// The look every menu screen shares, in canvas units of the 1280×720 reference screen: the
// colours of the felt, the wooden frames and the ivory and gold buttons, and the sizes of
// texts and touch targets. A button is never shorter than a thumb's width on a phone
// (about 9 mm, 64 units at 720 lines over a 75 mm tall screen).

#include "platform/math.h"

struct MenuStyle {
    using Color = platform::Color;

    // The title in chalk cream over the screen's cloth (MenuArt's backdrop).
    static constexpr Color cream{0.99f, 0.95f, 0.84f, 1};
    static constexpr Color gold{0.93f, 0.73f, 0.32f, 1};
    // A card: a wooden frame round a darker felt, over a soft shadow.
    static constexpr Color shadow{0, 0, 0, 0.35f};
    static constexpr Color woodDark{0.25f, 0.13f, 0.05f, 1};
    static constexpr Color wood{0.46f, 0.26f, 0.11f, 1};
    static constexpr Color cardFelt{0.04f, 0.26f, 0.15f, 1};
    // Buttons: an ivory face (a gold one for the screen's main action) over a darker lip, so
    // that it stands off the cloth; pressing it darkens the face.
    static constexpr Color ivory{0.96f, 0.93f, 0.85f, 1};
    static constexpr Color ivoryLip{0.6f, 0.54f, 0.42f, 1};
    static constexpr Color ivoryInk{0.07f, 0.2f, 0.12f, 1};
    static constexpr Color goldFace{0.98f, 0.77f, 0.3f, 1};
    static constexpr Color goldLip{0.66f, 0.42f, 0.08f, 1};
    static constexpr Color goldInk{0.25f, 0.12f, 0.02f, 1};
    // A toggle's switch.
    static constexpr Color switchOn{0.16f, 0.6f, 0.3f, 1};
    static constexpr Color switchOff{0.55f, 0.53f, 0.5f, 1};
    // The part of a label's colour kept while its button cannot be pressed.
    static constexpr float disabledAlpha = 0.4f;

    static constexpr float titleFont = 56;
    static constexpr float buttonFont = 30;
    static constexpr float mainButtonFont = 36;
    static constexpr float bodyFont = 19;

    static constexpr float rowHeight = 78;
    static constexpr float mainRowHeight = 92;
    static constexpr float rowGap = 18;
    static constexpr float iconButton = 84;
    // The frame's wood around a card's felt, the shadow's drop, a button's lip.
    static constexpr float frame = 12;
    static constexpr float drop = 8;
    static constexpr float lip = 6;
    // Between a button's edge and its text.
    static constexpr float textInset = 22;
    // What a cycle's chevron or a toggle's switch takes at the button's right.
    static constexpr float sideMark = 96;
};
