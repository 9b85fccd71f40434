// Only in the browser build.
#include "app/BrowserProbe.h"

#include <emscripten.h>

#include <string>

#include "app/ScreenReader.h"

namespace {

platform::Engine* attached = nullptr;
// The last answer: the page copies it out before it asks again.
std::string answer;

}  // namespace

extern "C" {

// The visible texts, one a line, top to bottom.
EMSCRIPTEN_KEEPALIVE const char* billiards_screen_texts() {
    answer.clear();
    if (attached)
        for (const std::string& text : ScreenReader::texts(*attached)) answer += text + "\n";
    return answer.c_str();
}

// "x y" of the centre of the button captioned or named `text`, as fractions of the canvas from
// its top left corner; empty when there is none on the screen.
EMSCRIPTEN_KEEPALIVE const char* billiards_button_at(const char* text) {
    answer.clear();
    if (!attached) return answer.c_str();
    const platform::Button* button = ScreenReader::button(*attached, text);
    const platform::Screen& screen = attached->screen();
    if (!button || screen.width <= 0 || screen.height <= 0) return answer.c_str();
    const platform::Vec2 centre = button->screenRect().center();
    answer = std::to_string(centre.x / float(screen.width)) + " " +
             std::to_string(1.0f - centre.y / float(screen.height));
    return answer.c_str();
}

}  // extern "C"

void BrowserProbe::attach(platform::Engine& engine) {
    attached = &engine;
}
