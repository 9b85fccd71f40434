#pragma once
// What a player would call a flaw on a menu screen as it is drawn now: a text that runs out of
// its box, a button's caption broken over two lines, a button within reach that is off the
// screen, over another one, or smaller than a thumb.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextLayout.h"

namespace menu_checks {

inline std::string str(const platform::Rect& r) {
    // A char, not a one-letter string: GCC 12 at -O3 warns falsely here (-Wrestrict).
    return '[' + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + "]";
}

inline bool inside(const platform::Rect& inner, const platform::Rect& outer) {
    constexpr float kRounding = 0.5f;
    return inner.x >= outer.x - kRounding && inner.y >= outer.y - kRounding &&
           inner.x + inner.width <= outer.x + outer.width + kRounding &&
           inner.y + inner.height <= outer.y + outer.height + kRounding;
}

inline float overlap(const platform::Rect& a, const platform::Rect& b) {
    const platform::Vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    return std::max(hi.x - lo.x, 0.0f) * std::max(hi.y - lo.y, 0.0f);
}

// A button this small on a 16:9 phone's height is too small for a thumb: 60 lines of 720. A
// screen narrower than 16:9 (a tablet's 4:3) is measured as the 16:9 screen of its width,
// which it is laid out as, and which it is at least as tall as in the hand.
constexpr float kSmallestTarget = 60.0f / 720.0f;

inline std::vector<std::string> screenFlaws(platform::Engine& engine) {
    std::vector<std::string> flaws;
    const platform::Rect screen{0, 0, float(engine.screen().width), float(engine.screen().height)};
    const platform::UiRenderData data = platform::UiRenderData::collect(engine);
    platform::Label decoder;
    for (const platform::UiDrawItem& item : data.items()) {
        if (item.kind != platform::UiDrawItem::Kind::Label || item.text.empty()) continue;
        decoder.text = item.text;
        const platform::Font& font = item.bold ? platform::Font::bold() : platform::Font::regular();
        const platform::TextLayout layout(font, decoder.codepoints(), item.fontSize, item.rect,
                                          item.alignment);
        const platform::Vec2 block = layout.blockSize();
        // A char, not a one-letter string: GCC 12 at -O3 warns falsely here (-Wrestrict).
        const std::string what = '\'' + item.text.substr(0, 40) + "' in " + str(item.rect);
        if (block.x > item.rect.width + 0.5f || block.y > item.rect.height + 0.5f)
            flaws.push_back(what + " overflows: its text takes " + std::to_string(int(block.x)) +
                            "x" + std::to_string(int(block.y)));
        const platform::GameObject& o = item.source->gameObject();
        const platform::Transform* parent = o.transform().parent();
        const bool caption = parent && parent->gameObject().getComponent<platform::Button>();
        if (caption && item.text.find('\n') == std::string::npos && layout.lines().size() > 1)
            flaws.push_back(what + " breaks over " + std::to_string(layout.lines().size()) +
                            " lines");
        if (!inside(item.rect, screen)) flaws.push_back(what + " is off the screen");
    }
    // A layer that covers the screen and takes the pointer (a modal panel) puts every button
    // drawn before it out of reach: those cannot be pressed, so they cannot be in the way.
    std::size_t reachableFrom = 0;
    for (std::size_t i = 0; i < data.items().size(); ++i) {
        const platform::UiDrawItem& item = data.items()[i];
        if (item.kind == platform::UiDrawItem::Kind::Image && item.source->raycastTarget &&
            inside(screen, item.rect))
            reachableFrom = i;
    }
    const auto drawnAt = [&](const platform::GameObject& o) {
        for (std::size_t i = 0; i < data.items().size(); ++i)
            if (&data.items()[i].source->gameObject() == &o) return i;
        return data.items().size();
    };
    std::vector<std::pair<std::string, platform::Rect>> buttons;
    for (platform::Button* b : engine.findObjectsOfType<platform::Button>())
        if (b->isActiveAndEnabled() && drawnAt(b->gameObject()) >= reachableFrom)
            buttons.emplace_back(b->gameObject().name(), b->screenRect());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& [name, r] = buttons[i];
        if (!inside(r, screen)) flaws.push_back(name + " " + str(r) + " is off the screen");
        if (r.height < kSmallestTarget * std::min(screen.height, screen.width * 9.0f / 16.0f))
            flaws.push_back(name + " " + str(r) + " is too small to touch");
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            if (overlap(r, buttons[j].second) > 0)
                flaws.push_back(name + " " + str(r) + " is over " + buttons[j].first + " " +
                                str(buttons[j].second));
    }
    return flaws;
}

}  // namespace menu_checks
