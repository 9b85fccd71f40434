/*
 * Finds what is visible on the canvases, either as lines of text or as the button a tap would
 * reach. Both searches lay out each root canvas before reading rectangles from it, and both use
 * the same filtered list of labels. Texts are sorted into rows by their rectangles; a button is
 * looked up by object name and by caption, then checked against the event system.
 */
#include "app/ScreenReader.h"

#include <algorithm>
#include <sstream>

namespace {

using platform::Rect;

struct Shown {
    std::string text;
    Rect rect;
};

// An overlap is enough, but touching is not: a rectangle at x -10 with width 10 ends at 0 and is
// off the screen.
bool onScreen(const Rect& r, const platform::Screen& screen) {
    return r.width > 0 && r.height > 0 && r.x < float(screen.width) && r.x + r.width > 0 &&
           r.y < float(screen.height) && r.y + r.height > 0;
}

// Every label drawn this frame whose text shows, in draw order.
std::vector<std::pair<platform::Label*, Shown>> shownLabels(platform::Engine& engine) {
    std::vector<std::pair<platform::Label*, Shown>> out;
    for (platform::Canvas* canvas : platform::Canvas::roots(engine)) {
        canvas->layout();
        for (platform::UiElement* e : canvas->elementsInDrawOrder()) {
            auto* label = dynamic_cast<platform::Label*>(e);
            if (!label || label->renderedColor().a <= 0) continue;
            Shown s{ScreenReader::normalized(label->text), label->screenRect()};
            if (!s.text.empty() && onScreen(s.rect, engine.screen())) out.emplace_back(label, s);
        }
    }
    return out;
}

}  // namespace

std::string ScreenReader::normalized(std::string_view text) {
    // Reading by words drops line breaks and repeated blanks: "MAIN", a line break and "MENU" give
    // "MAIN MENU". A text of blanks alone becomes empty, and shownLabels leaves it out.
    std::istringstream words{std::string(text)};
    std::string out;
    for (std::string word; words >> word;) out += (out.empty() ? "" : " ") + word;
    return out;
}

std::vector<std::string> ScreenReader::texts(platform::Engine& engine) {
    std::vector<Shown> shown;
    for (auto& [label, s] : shownLabels(engine)) shown.push_back(std::move(s));
    // y grows upwards, so the top edge is y plus height and the highest text sorts first.
    const auto top = [](const Shown& s) { return s.rect.y + s.rect.height; };
    std::stable_sort(shown.begin(), shown.end(),
                     [&](const Shown& a, const Shown& b) { return top(a) > top(b); });
    // A row holds the texts whose middles lie within the height of its first, top-most one.
    std::vector<std::string> out;
    for (std::size_t first = 0; first < shown.size();) {
        // With the first text at y 100, one whose middle is at 105 joins the row and one at 95
        // starts the next. The reference is used only before the sort below, which may put another
        // text in its place.
        const Rect& lead = shown[first].rect;
        std::size_t end = first + 1;
        while (end < shown.size() && shown[end].rect.center().y >= lead.y) ++end;
        std::stable_sort(shown.begin() + long(first), shown.begin() + long(end),
                         [](const Shown& a, const Shown& b) { return a.rect.x < b.rect.x; });
        for (std::size_t i = first; i < end; ++i) out.push_back(shown[i].text);
        first = end;
    }
    return out;
}

platform::Button* ScreenReader::button(platform::Engine& engine, std::string_view text) {
    const std::string wanted = normalized(text);
    const platform::EventSystem* events = engine.findObjectOfType<platform::EventSystem>();
    // Without an event system there is no way to tell which button a tap reaches.
    if (!events) return nullptr;
    // Names are gathered before captions, and the first candidate that passes wins; this order
    // gives names their precedence. A button listed twice does no harm.
    std::vector<platform::Button*> named;
    for (platform::Canvas* canvas : platform::Canvas::roots(engine)) {
        canvas->layout();
        for (platform::UiElement* e : canvas->elementsInDrawOrder())
            if (auto* b = dynamic_cast<platform::Button*>(e); b && b->gameObject().name() == wanted)
                named.push_back(b);
    }
    for (auto& [label, s] : shownLabels(engine))
        if (s.text == wanted)
            if (auto* b = label->gameObject().getComponentInParent<platform::Button>())
                named.push_back(b);
    // The one a tap would reach is the top-most: the rest lie under it or elsewhere.
    for (platform::Button* b : named) {
        const Rect r = b->screenRect();
        if (b->isInteractable() && onScreen(r, engine.screen()) &&
            events->controlAt(r.center()) == b)
            return b;
    }
    return nullptr;
}
