#pragma once
// The hands of scripted players: presses, moves, releases and taps of the mouse or a finger,
// fire-button presses and power settings, each at a frame given absolutely ("120"), after the
// previous step ("+5"), or after the next hand-over of the turn ("turn+30"). The screens are
// worked without coordinates: "click TEXT" taps the centre of the button on the screen
// captioned TEXT (in the language shown) or named TEXT, and fails the run when there is none;
// "print" prints "screen: " and the visible texts in reading order, separated by " | ";
// "quit" asks the game to end, "close" closes its window as the close button does.
//
//   # start the match, then a shot: aim at a table point, set half power, fire
//   1 click PLAY
//   turn+30 tap 900 400
//   +10 power 0.5
//   +10 fire
//   # read the result screen and go back to the menu
//   +600 print
//   +1 click MAIN MENU

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/HubSubscription.h"
#include "platform/platform.h"

class InputScript {
public:
    // No real script comes near this size.
    static constexpr std::size_t kMaxBytes = 1 << 20;
    // The script, or a one-line error naming the line and the value. A UTF-8 byte-order mark
    // at the start is skipped.
    static std::variant<std::unique_ptr<InputScript>, std::string> parse(std::string_view text);
    // Reads a regular file of at most kMaxBytes, and nothing else: a device, a pipe or a folder
    // is refused without waiting on it or reading from it.
    static std::variant<std::unique_ptr<InputScript>, std::string> load(const std::string& path);
    ~InputScript();
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;

    // Pushes the events due on `frame`; the engine's input source calls it every frame.
    void feed(platform::Engine& engine, long frame, platform::Input& input);
    bool finished() const { return next_ >= steps_.size() && !releaseDue_; }
    // The one-line error of a run that stopped on `frame` before the script finished.
    std::string cutOff(long frame) const;
    // The one-line error of a step that could not be done (a click on no button), which ends
    // the run; empty while every step went.
    const std::string& failure() const { return failure_; }
    // Steps are left that work or read the screens (click, print, quit, close): a decided match
    // goes on to them.
    bool screenStepsLeft() const;
    // Where "print" writes its line; nowhere until set.
    void setPrinter(std::function<void(const std::string&)> printer) {
        printer_ = std::move(printer);
    }
    // What "close" does: the window's close button; the game's quit when unset (no window).
    void setCloser(std::function<void()> closer) { closer_ = std::move(closer); }

private:
    struct Step {
        enum class When { Absolute, AfterPrevious, AfterTurn } when;
        long frames;
        enum class Action {
            Press,
            Move,
            Release,
            Tap,
            Fire,
            Power,
            Click,
            Print,
            Quit,
            Close
        } action;
        platform::Vec2 position{0};
        float value = 0;
        bool finger = false;
        // What a click looks for.
        std::string text;
        int line = 0;
    };

    InputScript();
    void onPlayerTurn(int playerIndex);
    bool due(const Step& step, long frame) const;
    void perform(platform::Engine& engine, const Step& step, long frame, platform::Input& input);
    void press(platform::Input& input, platform::Vec2 p, bool finger);
    void release(platform::Input& input, platform::Vec2 p, bool finger);
    // Where a control of the match scene is on the screen, if the scene has it.
    static bool controlPoint(platform::Engine& engine, std::string_view name, float t,
                             platform::Vec2& out);

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    long previousFrame_ = 0;
    long lastTurnFrame_ = -1;
    long turnsSeen_ = 0;
    std::optional<HubSubscription> listening_;
    long turnsAtPrevious_ = 0;
    // A tap lets go on the frame after it pressed.
    bool releaseDue_ = false;
    long releaseFrame_ = 0;
    platform::Vec2 releaseAt_{0};
    bool releaseFinger_ = false;
    long currentFrame_ = 0;
    std::string failure_;
    std::function<void(const std::string&)> printer_;
    std::function<void()> closer_;
};
