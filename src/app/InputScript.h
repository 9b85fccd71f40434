#pragma once
// The hands of scripted headless players: presses, moves, releases and taps of the mouse or a
// finger, fire-button presses and power settings, each at a frame given absolutely ("120"),
// after the previous step ("+5"), or after the next hand-over of the turn ("turn+30").
//
//   # a shot: aim at a table point, set half power, fire; then wait for the next turn
//   turn+30 tap 900 400
//   +10 power 0.5
//   +10 fire

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

private:
    struct Step {
        enum class When { Absolute, AfterPrevious, AfterTurn } when;
        long frames;
        enum class Action { Press, Move, Release, Tap, Fire, Power } action;
        platform::Vec2 position{0};
        float value = 0;
        bool finger = false;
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
    long turnsAtPrevious_ = 0;
    // A tap lets go on the frame after it pressed.
    bool releaseDue_ = false;
    long releaseFrame_ = 0;
    platform::Vec2 releaseAt_{0};
    bool releaseFinger_ = false;
    long currentFrame_ = 0;
};
