#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last && (!std::is_floating_point_v<T> || std::isfinite(out));
}

}  // namespace

std::string CommandLine::usage() {
    return "usage: billiards [--headless] [--scene N] [--frames N] [--frame-time S] [--seed N]\n"
           "                 [--settings PATH] [--language en|es] [--aim DEGREES] [--power F]\n"
           "                 [--strike-frame N] [--input PATH] [--humans N] [--computers N]\n"
           "                 [--level L]\n"
           "                 [--size WxH] [--fullscreen] [--screenshot PATH] [--screenshot-frames N]\n"
           "  --headless      run without a window as fast as the CPU allows and print the shot\n"
           "  --scene N       scene index to open (3, 5 and 7 are tables)\n"
           "  --frames N      stop after N frames (default: when every ball rests)\n"
           "  --frame-time S  seconds per frame, 0.001..0.1 (default 1/60)\n"
           "  --seed N        random seed\n"
           "  --settings PATH settings file (default in the user's data folder)\n"
           "  --language L    en or es, instead of the system language\n"
           "  --aim DEGREES   strike the cue ball at this yaw, 0..360 (90 = along the table)\n"
           "  --power F       shot power as a fraction of full power, 0.01..1 (default 1)\n"
           "  --strike-frame N frame of the strike (default 2)\n"
           "  --input PATH    play the scene with the scripted input in this file\n"
           "  --humans N      human players of the match, 0..2 (stored as the match request)\n"
           "  --computers N   computer players of the match, 0..2\n"
           "  --level L       computer level: 0 easy, 1 normal, 2 pro\n"
           "  --size WxH      window size in pixels (default 1280x720)\n"
           "  --fullscreen    full screen instead of a window\n"
           "  --screenshot P  save frame N (see --screenshot-frames, default 30) as a PNG and quit\n";
}

std::variant<CommandLine, std::string> CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine c;
    using Setter = std::function<std::string(const std::string&)>;
    auto bad = [](const std::string& flag, const std::string& v, const char* why) {
        return "billiards: bad value '" + v + "' for " + flag + ": " + why;
    };
    const std::map<std::string, Setter> valued = {
        {"--scene", [&](const std::string& v) {
             return parseNumber(v, c.scene) && c.scene >= 0 ? "" : bad("--scene", v, "expected a scene index");
         }},
        {"--frames", [&](const std::string& v) {
             return parseNumber(v, c.frames) && c.frames > 0 ? "" : bad("--frames", v, "expected a positive count");
         }},
        {"--frame-time", [&](const std::string& v) {
             return parseNumber(v, c.frameTime) && c.frameTime >= 0.001f && c.frameTime <= 0.1f
                        ? ""
                        : bad("--frame-time", v, "expected seconds between 0.001 and 0.1");
         }},
        {"--seed", [&](const std::string& v) {
             return parseNumber(v, c.seed) ? "" : bad("--seed", v, "expected a non-negative integer");
         }},
        {"--settings", [&](const std::string& v) {
             c.settingsPath = v;
             return v.empty() ? bad("--settings", v, "expected a file path") : "";
         }},
        {"--language", [&](const std::string& v) {
             if (v == "en") c.language = "English";
             else if (v == "es") c.language = "Spanish";
             else return bad("--language", v, "expected en or es");
             return std::string();
         }},
        {"--aim", [&](const std::string& v) {
             float yaw;
             if (!parseNumber(v, yaw) || yaw < 0 || yaw > 360) return bad("--aim", v, "expected degrees 0..360");
             c.aim = yaw;
             return std::string();
         }},
        {"--power", [&](const std::string& v) {
             return parseNumber(v, c.power) && c.power >= 0.01f && c.power <= 1.0f
                        ? ""
                        : bad("--power", v, "expected a fraction 0.01..1");
         }},
        {"--humans", [&](const std::string& v) {
             int n;
             if (!parseNumber(v, n) || n < 0 || n > 2) return bad("--humans", v, "expected 0, 1 or 2");
             c.humans = n;
             return std::string();
         }},
        {"--computers", [&](const std::string& v) {
             int n;
             if (!parseNumber(v, n) || n < 0 || n > 2) return bad("--computers", v, "expected 0, 1 or 2");
             c.computers = n;
             return std::string();
         }},
        {"--level", [&](const std::string& v) {
             int n;
             if (!parseNumber(v, n) || n < 0 || n > 2) return bad("--level", v, "expected 0, 1 or 2");
             c.level = n;
             return std::string();
         }},
        {"--size", [&](const std::string& v) {
             const auto x = v.find('x');
             if (x == std::string::npos || !parseNumber(v.substr(0, x), c.width) ||
                 !parseNumber(v.substr(x + 1), c.height) || c.width < 160 || c.height < 120 ||
                 c.width > 7680 || c.height > 4320)
                 return bad("--size", v, "expected WIDTHxHEIGHT, 160x120 to 7680x4320");
             return std::string();
         }},
        {"--screenshot", [&](const std::string& v) {
             c.screenshotPath = v;
             return v.empty() ? bad("--screenshot", v, "expected a file path") : "";
         }},
        {"--screenshot-frames", [&](const std::string& v) {
             return parseNumber(v, c.screenshotFrames) && c.screenshotFrames > 0
                        ? ""
                        : bad("--screenshot-frames", v, "expected a positive count");
         }},
        {"--input", [&](const std::string& v) {
             c.inputPath = v;
             return v.empty() ? bad("--input", v, "expected a file path") : "";
         }},
        {"--strike-frame", [&](const std::string& v) {
             return parseNumber(v, c.strikeFrame) && c.strikeFrame > 0 ? "" : bad("--strike-frame", v, "expected a positive frame");
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--fullscreen") {
            c.fullscreen = true;
        } else if (auto it = valued.find(a); it != valued.end()) {
            if (i + 1 >= args.size()) return "billiards: " + a + " needs a value";
            if (std::string error = it->second(args[++i]); !error.empty()) return error;
        } else {
            return "billiards: unknown flag '" + a + "' (see --help)";
        }
    }
    return c;
}
