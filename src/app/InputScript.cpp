/*
 * Turns a text script into a list of timed steps and plays them into the engine's input. Reading
 * the file and parsing it are separate stages, and the first bad line refuses the whole script.
 * After that the engine's frame calls drive everything: each call first lets go of a tap still
 * held, then performs the next step if its time has come. Relative times rest on what was noted at
 * the previous step and on the turns heard from the game's hub, so frame numbers must not run
 * backwards.
 */
#include "app/InputScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "app/Printable.h"
#include "app/ScreenLimits.h"
#include "app/ScreenReader.h"
#include "common/BaseGameManager.h"
#include "common/HubListeners.h"

using platform::Vec2;

namespace {

// OutOfRange is kept apart from NotANumber so that parse can name the allowed range for a frame
// too large to hold.
enum class Reading { Number, NotANumber, OutOfRange };

// Accepts the text when the number takes up all of it: "12" is a Number, "12x" is not, since
// reading stops before the x. std::from_chars takes no leading blank or plus sign, so neither
// passes here.
template <class T>
Reading read(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error == std::errc::result_out_of_range) return Reading::OutOfRange;
    return error == std::errc() && end == text.data() + text.size() ? Reading::Number
                                                                    : Reading::NotANumber;
}

// A float of the script that must be finite and within lo..hi.
bool within(std::string_view text, float lo, float hi, float& out) {
    // std::from_chars also reads "inf" and "nan", which a script may not use. `out` may already
    // hold the refused value when this returns false, so callers give up on the step.
    return read(text, out) == Reading::Number && std::isfinite(out) && out >= lo && out <= hi;
}

// Closes the script's file however the load ends.
class FileDescriptor {
public:
    // Takes over the descriptor. A negative one, from a failed open, is allowed and is not closed.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

InputScript::InputScript() = default;

InputScript::~InputScript() = default;

// Counts every hand-over, whichever player gets the turn. The frame noted is that of the latest
// feed, as the hub's event carries none.
void InputScript::onPlayerTurn(int) {
    ++turnsSeen_;
    lastTurnFrame_ = currentFrame_;
}

std::variant<std::unique_ptr<InputScript>, std::string> InputScript::load(const std::string& path) {
    const std::string named = "the input script '" + printable(path, kWhole) + "'";
    // Reads errno when called, so it has to be called right after the call that failed. The
    // message is built before the descriptor's destructor can close the file and change errno.
    const auto cannotRead = [&] {
        return "billiards: cannot read " + named + ": " + std::strerror(errno);
    };
    // Without O_NONBLOCK, opening a pipe that nobody writes to waits for ever.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return cannotRead();
    struct stat status {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    if (::fstat(file.get(), &status) != 0) return cannotRead();
    if (!S_ISREG(status.st_mode)) return "billiards: " + named + " is not a regular file";
    const std::string tooLarge =
        "billiards: " + named + " is larger than " + std::to_string(kMaxBytes) + " bytes";
    if (status.st_size > off_t(kMaxBytes)) return tooLarge;
    // A file may grow after the check, or say it is empty and still hold text (files under /proc):
    // reading one byte past the limit tells.
    std::string text(kMaxBytes + 1, '\0');
    std::size_t size = 0;
    // A read may return less than asked for, so it goes on until the end of the file or a full
    // buffer. A full buffer means one byte more than allowed, which the size check below refuses.
    while (size < text.size()) {
        const ssize_t got = ::read(file.get(), text.data() + size, text.size() - size);
        if (got == 0) break;
        if (got < 0) {
            // A signal that interrupts the read is no failure; the same read is tried again.
            if (errno == EINTR) continue;
            return cannotRead();
        }
        size += std::size_t(got);
    }
    if (size > kMaxBytes) return tooLarge;
    text.resize(size);
    return parse(text);
}

// Each line is a time, an action and the action's arguments, split at blanks. Text with no steps
// gives a script that is finished from the start.
std::variant<std::unique_ptr<InputScript>, std::string> InputScript::parse(std::string_view text) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<InputScript> script(new InputScript());
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::istringstream lines{std::string(text)};
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so that the number in a message is the one an editor
        // shows.
        ++n;
        // The rest of the line goes wherever the # stands, even inside the text of a click.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto bad = [&](const std::string& why) {
            return "billiards: input script line " + std::to_string(n) + ": " + why;
        };
        // A char, not a one-letter string: GCC 12 at -O3 warns falsely here (-Wrestrict).
        const auto quoted = [](std::string_view value) { return '\'' + printable(value) + '\''; };
        Step s;
        s.line = n;
        std::string_view when = w[0];
        // What remains after the prefix must be a plain number: "turn+30" leaves "30", "+5" leaves
        // "5".
        if (when.starts_with("turn+")) {
            s.when = Step::When::AfterTurn;
            when.remove_prefix(5);
        } else if (when.starts_with('+')) {
            s.when = Step::When::AfterPrevious;
            when.remove_prefix(1);
        } else {
            s.when = Step::When::Absolute;
        }
        const Reading frame = read(when, s.frames);
        if (frame == Reading::OutOfRange)
            return bad("frame " + quoted(w[0]) + " is out of range 0.." +
                       std::to_string(std::numeric_limits<long>::max()));
        // std::from_chars reads a minus sign, so "-3" and "+-3" get this far and are refused here.
        if (frame != Reading::Number || s.frames < 0) return bad("bad frame " + quoted(w[0]));
        if (w.size() < 2) return bad("missing action");
        const std::string& action = w[1];
        // How many words the action takes up, time and action included; the check after the
        // branches uses it to find a word too many.
        std::size_t args = 0;
        if (action == "press" || action == "move" || action == "release" || action == "tap") {
            s.action = action == "press"     ? Step::Action::Press
                       : action == "move"    ? Step::Action::Move
                       : action == "release" ? Step::Action::Release
                                             : Step::Action::Tap;
            if (w.size() < 4) return bad(action + " needs a screen point X Y");
            if (!within(w[2], 0, ScreenLimits::maxWidth, s.position.x))
                return bad(action + " X " + quoted(w[2]) + " is not a screen point 0.." +
                           std::to_string(ScreenLimits::maxWidth));
            if (!within(w[3], 0, ScreenLimits::maxHeight, s.position.y))
                return bad(action + " Y " + quoted(w[3]) + " is not a screen point 0.." +
                           std::to_string(ScreenLimits::maxHeight));
            args = 4;
            // Any other fifth word leaves args at 4 and is reported below as unexpected.
            if (w.size() > 4 && w[4] == "finger") {
                s.finger = true;
                args = 5;
            }
        } else if (action == "fire") {
            s.action = Step::Action::Fire;
            args = 2;
        } else if (action == "power") {
            s.action = Step::Action::Power;
            if (w.size() < 3) return bad("power needs a fraction 0..1");
            if (!within(w[2], 0, 1, s.value))
                return bad("power " + quoted(w[2]) + " is not a fraction 0..1");
            args = 3;
        } else if (action == "click") {
            s.action = Step::Action::Click;
            if (w.size() < 3) return bad("click needs a button's caption or name");
            // The words are joined again with single blanks, so a caption needs no quotes and the
            // spacing in the script does not matter.
            for (std::size_t i = 2; i < w.size(); ++i) s.text += (i > 2 ? " " : "") + w[i];
            args = w.size();
        } else if (action == "print" || action == "quit" || action == "close") {
            s.action = action == "print"  ? Step::Action::Print
                       : action == "quit" ? Step::Action::Quit
                                          : Step::Action::Close;
            args = 2;
        } else {
            return bad("unknown action " + quoted(action));
        }
        // Each branch has made sure of at least args words, so a mismatch means a surplus and
        // w[args] exists.
        if (w.size() != args) return bad("unexpected " + quoted(w[args]));
        script->steps_.push_back(s);
    }
    return script;
}

// Call it only while finished() is false: a script without steps has no last step to name.
std::string InputScript::cutOff(long frame) const {
    // A tap still waiting for its release belongs to the step just performed.
    const int line = next_ < steps_.size() ? steps_[next_].line : steps_.back().line;
    return "billiards: the run stopped at frame " + std::to_string(frame) +
           " before the input script finished (line " + std::to_string(line) + " not done)";
}

// Looks from the next step on; those already performed do not count.
bool InputScript::screenStepsLeft() const {
    using Action = Step::Action;
    return std::any_of(steps_.begin() + long(next_), steps_.end(), [](const Step& s) {
        return s.action == Action::Click || s.action == Action::Print || s.action == Action::Quit ||
               s.action == Action::Close;
    });
}

bool InputScript::due(const Step& step, long frame) const {
    switch (step.when) {
        case Step::When::Absolute:
            // At or after, not exactly at: of two steps both timed "1", the second is performed on
            // frame 2.
            return frame >= step.frames;
        // Differences, not sums: a step meant for never must not wrap round to a frame gone by.
        case Step::When::AfterPrevious:
            return frame - previousFrame_ >= step.frames;
        case Step::When::AfterTurn:
            // The turn must have come after the previous step. With that step on frame 100 and a
            // turn on 160, "turn+30" is due on 190; another turn on 170 moves it to 200.
            return turnsSeen_ > turnsAtPrevious_ && frame - lastTurnFrame_ >= step.frames;
    }
    return false;
}

void InputScript::feed(platform::Engine& engine, long frame, platform::Input& input) {
    // The script is read before the engine exists; it hears the turns from its first frame on,
    // before the first turn is given.
    if (!listening_)
        listening_ = HubListeners::of(engine).add([this](BaseGameManager& hub) {
            return subscriptions(
                hub.onPlayerTurn.subscribeScoped(this, &InputScript::onPlayerTurn));
        });
    // Set before any step is performed, so that a turn the step brings about is noted with this
    // frame.
    currentFrame_ = frame;
    // The release goes first, which frees the same frame for the next step: after a tap on frame
    // 10, a "+1" step is performed on 11, behind the release.
    if (releaseDue_ && frame >= releaseFrame_) {
        releaseDue_ = false;
        release(input, releaseAt_, releaseFinger_);
    }
    // One step a frame at most: a press and the move after it need frames of their own.
    if (next_ < steps_.size() && !releaseDue_ && due(steps_[next_], frame)) {
        perform(engine, steps_[next_], frame, input);
        // Moves on whether or not the step could be done; a failed click is told through failure_.
        ++next_;
        // The frame the step was really performed on, not the one asked for, so a delay carries
        // over to the "+" steps after it.
        previousFrame_ = frame;
        turnsAtPrevious_ = turnsSeen_;
    }
}

// Button 0 and touch 0 are used throughout, so that a press, its moves and its release belong to
// one pointer.
void InputScript::press(platform::Input& input, Vec2 p, bool finger) {
    finger ? input.pushTouch(0, platform::TouchPhase::Began, p) : input.pushMouseButton(0, true, p);
}

void InputScript::release(platform::Input& input, Vec2 p, bool finger) {
    finger ? input.pushTouch(0, platform::TouchPhase::Ended, p)
           : input.pushMouseButton(0, false, p);
}

// `t` is the fraction along a slider; a control without a slider gives its centre whatever `t` is.
// `out` is left alone when this returns false.
bool InputScript::controlPoint(platform::Engine& engine, std::string_view name, float t,
                               Vec2& out) {
    platform::GameObject* o = engine.find(name);
    if (!o) return false;
    auto* rect = o->getComponent<platform::RectTransform>();
    if (!rect) return false;
    const platform::Rect r = rect->screenRect();
    // Kept a pixel inside the edges, which do not belong to the control.
    const float u = platform::clamp(t, 0.0f, 1.0f);
    const auto along = [](float start, float size, float f) {
        // A slider from 100 with length 200 gives 299 for a fraction of 1, not 300, and 101 for 0.
        return platform::clamp(start + size * f, start + 1, start + size - 1);
    };
    auto* slider = o->getComponent<platform::Slider>();
    using Direction = platform::Slider::Direction;
    if (slider && (slider->direction() == Direction::BottomToTop ||
                   slider->direction() == Direction::TopToBottom)) {
        // The fraction runs from the slider's low end, so for the reversed directions it is
        // mirrored: 0.25 becomes 0.75 of the length.
        const bool down = slider->direction() == Direction::TopToBottom;
        out = Vec2(r.x + r.width / 2, along(r.y, r.height, down ? 1 - u : u));
    } else if (slider) {
        const bool left = slider->direction() == Direction::RightToLeft;
        out = Vec2(along(r.x, r.width, left ? 1 - u : u), r.y + r.height / 2);
    } else {
        out = Vec2(r.x + r.width / 2, r.y + r.height / 2);
    }
    return true;
}

// Works in two stages: the first settles the point and whether to tap, or returns for actions that
// need no pointer; the second pushes the events.
void InputScript::perform(platform::Engine& engine, const Step& step, long frame,
                          platform::Input& input) {
    using Action = Step::Action;
    Vec2 at = step.position;
    bool tap = step.action == Action::Tap;
    switch (step.action) {
        case Action::Click: {
            const platform::Button* button = ScreenReader::button(engine, step.text);
            if (!button) {
                failure_ = "billiards: input script line " + std::to_string(step.line) +
                           ": no button '" + printable(step.text) + "' to click on the screen";
                return;
            }
            at = button->screenRect().center();
            tap = true;
            break;
        }
        case Action::Print:
            if (printer_) {
                std::string line = "screen: ";
                const std::vector<std::string> texts = ScreenReader::texts(engine);
                for (std::size_t i = 0; i < texts.size(); ++i)
                    line += (i > 0 ? " | " : "") + texts[i];
                printer_(line);
            }
            return;
        case Action::Quit:
            engine.application().quit();
            return;
        case Action::Close:
            // Without a closer, closing is the same as quitting.
            closer_ ? closer_() : engine.application().quit();
            return;
        default:
            break;
    }
    if (step.action == Action::Fire || step.action == Action::Power) {
        const char* control = step.action == Action::Fire ? "FireButton" : "PowerSlider";
        if (!controlPoint(engine, control, step.value, at)) {
            // A missing control is a warning and the script goes on, unlike a click without its
            // button, which sets failure_.
            engine.log().warning("input script line " + std::to_string(step.line) + ": no " +
                                 control + " in this scene");
            return;
        }
        tap = true;
    }
    switch (step.action) {
        case Action::Press:
            press(input, at, step.finger);
            break;
        case Action::Move:
            step.finger ? input.pushTouch(0, platform::TouchPhase::Moved, at)
                        : input.pushMouseMove(at);
            break;
        case Action::Release:
            release(input, at, step.finger);
            break;
        // Taps, clicks, fire and power push nothing here; the block below presses for them.
        default:
            break;
    }
    if (tap) {
        press(input, at, step.finger);
        // Holds back the next step until feed has released at this same point: a tap on frame 50
        // lets go on 51. It also keeps finished() false until then.
        releaseDue_ = true;
        releaseFrame_ = frame + 1;
        releaseAt_ = at;
        releaseFinger_ = step.finger;
    }
}
