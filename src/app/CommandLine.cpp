/*
 * Turns the program's arguments into a checked CommandLine, or into a message saying what is wrong
 * with them. parse runs readFlags, which looks each flag up in one of two tables, switches and
 * flags with a value, and lets a Setter check the value and write it into the object. The names
 * given are kept in a set beside the values, because a default cannot be told from the same value
 * typed by hand. contradiction then tests the flags against each other, starting with
 * runnerContradiction for the rules of whole computer matches. The first problem found ends the
 * work.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "app/MatchRunner.h"
#include "app/Printable.h"
#include "app/ScreenLimits.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "core/MatchPlayers.h"

namespace {

// Reads the whole of `text` as one number. from_chars takes no leading space or plus sign and
// stops at the first character that does not fit, so "5x" fails on the test for the end. For
// floating types it does accept "inf" and "nan", which the last test refuses. A failed call may
// still have written to `out`, as "5x" leaves 5 there, so callers that must keep the old value
// parse into a local.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last &&
           (!std::is_floating_point_v<T> || std::isfinite(out));
}

// Every scene the build holds, in order: an index outside them is refused with the flags, not
// after a window has opened.
std::vector<int> buildScenes() {
    std::vector<int> scenes = {SceneIndex::Start, SceneIndex::Splash, SceneIndex::Menu,
                               SceneIndex::Tutorial};
    scenes.insert(scenes.end(), SceneIndex::Matches.begin(), SceneIndex::Matches.end());
    // The matches are appended after the tutorial, yet some tables have lower numbers than it: by
    // the usage text 3 is a table and 4 the tutorial. Without the sort the list in the error
    // message would be out of order.
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

// "0, 1, 2 or 3".
std::string listed(const std::vector<int>& numbers) {
    std::string list;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        list += (i == 0                    ? ""
                 : i + 1 == numbers.size() ? " or "
                                           : ", ") +
                std::to_string(numbers[i]);
    return list;
}

// The first name `names` holds twice, empty when each is there once.
std::string repeated(const std::vector<std::string>& names) {
    std::set<std::string> seen;
    // insert reports false in `second` when the name is already in the set, so for A, B, A the
    // answer is A. The lists checked come from splitList, which refuses empty names, so an empty
    // answer cannot be mistaken for a name.
    for (const std::string& name : names)
        if (!seen.insert(name).second) return name;
    return "";
}

}  // namespace

// The ranges and defaults in this text are typed by hand, apart from the limits that valuedFlags
// enforces and the defaults the fields hold. A change to either has to be made here as well.
std::string CommandLine::usage() {
    return "usage: billiards [--headless] [--scene N] [--frames N] [--frame-time S]\n"
           "                 [--seed N] [--settings PATH] [--language en|es]\n"
           "                 [--aim DEGREES] [--power F] [--strike-frame N] [--input PATH]\n"
           "                 [--humans N] [--computers N] [--level L] [--menu main|alt]\n"
           "                 [--rules game|official] [--verbose] [--version]\n"
           "                 [--size WxH] [--fullscreen] [--screenshot PATH]\n"
           "                 [--screenshot-frames N] [--place NAME:X:Z[,...]]\n"
           "                 [--only NAME[,...]] [--speed MPS] [--trace N] [--matches N]\n"
           "                 [--spin X,Y] [--elevation DEG] [--levels A,B] [--figures]\n"
           "                 [--start-screen] [--ads offline|slow]\n"
           "A value follows its flag after a space or an '=': --scene 5 or --scene=5.\n"
           "  --headless      run without a window as fast as the CPU allows and print\n"
           "                  the shot\n"
           "  --scene N       scene index to open (default 0, the start of the game; 3\n"
           "                  with --headless); 1 is the splash, 2 the menu, 4 the\n"
           "                  tutorial, 3, 5, 6, 7 and 20 tables\n"
           "  --frames N      stop after N frames (default: when every ball rests)\n"
           "  --frame-time S  seconds per frame, 0.001..0.1 (default 1/60; headless only)\n"
           "  --seed N        random seed (default: 1 headless; in a window a new one each\n"
           "                  run, shown with --verbose): it shakes the balls off their\n"
           "                  spots by a hair before a shot run's strike and each --matches\n"
           "                  match (not those --place puts), and makes the computers'\n"
           "                  choices and the songs' order; the same seed replays the run\n"
           "  --settings PATH settings file (default in the user's data folder); its own\n"
           "                  folder is made, in a folder that exists\n"
           "  --language L    en or es, for this run only (default: as stored, else the\n"
           "                  system language)\n"
           "  --aim DEGREES   strike the cue ball at this yaw, 0..360 (90 = along the\n"
           "                  table; headless only)\n"
           "  --power F       power of that strike, 0.01..1 of full power (default 1)\n"
           "  --strike-frame N frame of that strike (default 2)\n"
           "  --input PATH    play the scene with the scripted input in this file\n"
           "  --humans N      human players of the match, 0..2, for this run only\n"
           "  --computers N   computer players of the match, 0..2; at most 2 players in\n"
           "                  all; for this run only\n"
           "  --level L       computer level: 0 easy, 1 normal, 2 pro, 3 master, for\n"
           "                  this run only\n"
           "  --menu M        main or alt: which main menu the game shows, for this run\n"
           "                  only (default: as stored, else main)\n"
           "  --rules R       game or official: the game's own rules or the official\n"
           "                  ones, for this run only (default: as stored, else the\n"
           "                  game's own)\n"
           "  --verbose       print the debug and info lines too (default: warnings and\n"
           "                  errors)\n"
           "  --version       print the name and version and quit\n"
           "  --size WxH      window size in pixels (default 1280x720)\n"
           "  --fullscreen    full screen instead of a window\n"
           "  --screenshot P  save a frame of the window as a PNG and quit\n"
           "  --screenshot-frames N  the frame to save (default 30)\n"
           "  --place LIST    put balls at table positions before the shot: NAME:X:Z,\n"
           "                  comma-separated (x along the table, z across it, in table\n"
           "                  units)\n"
           "  --only LIST     leave only these balls on the table (name WhiteBall to keep\n"
           "                  the cue ball)\n"
           "  --speed MPS     strike the cue ball at this speed in m/s, 0.01..20, instead\n"
           "                  of a power\n"
           "  --spin X,Y      where the tip meets the cue ball for that strike: side (right\n"
           "                  positive) and vertical (top positive) offset, each -0.5..0.5\n"
           "                  of the radius (default 0,0, the centre)\n"
           "  --elevation DEG the cue's angle above the cloth for that strike, 0..60\n"
           "                  (default 0, level; with side spin the ball swerves)\n"
           "  --trace N       every N frames, and at rest, print each moving ball:\n"
           "                  trace t=SECONDS NAME x=.. z=.. vx=.. vz=.. wx=.. wy=.. wz=..\n"
           "                  (table units, units/s, spin in rad/s)\n"
           "  --matches N     with --headless and --computers 2: play N whole computer\n"
           "                  matches of the scene, match i from seed --seed + i, one line\n"
           "                  each and a summary; exit 1 when one stalls (400 shots, or\n"
           "                  120 s without a shot)\n"
           "  --levels A,B    the computers' levels in those matches: seat 0 at A, seat 1\n"
           "                  at B (--level L sets both)\n"
           "  --figures       with --matches: each match's break (balls and cue balls\n"
           "                  pocketed) and each seat's points and visits, in its line and\n"
           "                  the summary\n"
           "  --start-screen  open a match behind its start screen, frozen until PLAY (a\n"
           "                  match opened by --scene otherwise starts at once)\n"
           "  --ads offline   the house ads' network is down: every ad load fails\n"
           "  --ads slow      the house ads' network is slow: initialisation and loads\n"
           "                  take seconds\n";
}

std::string CommandLine::versionLine() {
    return std::string("billiards ") + BILLIARDS_VERSION + "\n";
}

namespace {

// Takes a flag's value; false when the value is not acceptable.
using Setter = std::function<bool(const std::string&)>;

// Builds a setter for a number from lo to hi, both ends included, so --power takes 0.01 and 1
// themselves. The setter keeps a reference to `out`, which must outlive it, but copies the bounds.
template <class T>
Setter number(T& out, T lo, T hi) {
    return [&out, lo, hi](const std::string& v) {
        T n;
        // parseNumber has already refused NaN for floating types, which would slip through both
        // comparisons. Parsing into n leaves `out` as it was when the value is refused.
        if (!parseNumber(v, n) || n < lo || n > hi) return false;
        out = n;
        return true;
    };
}

// As number, but into an optional, so that a flag left out stays distinct from one given its
// lowest value: --humans 0 is a choice, no --humans is none.
template <class T>
Setter optionalNumber(std::optional<T>& out, T lo, T hi) {
    return [&out, lo, hi](const std::string& v) {
        T n;
        // The inner setter refers to the local n and is called on the spot, while n still lives.
        if (!number(n, lo, hi)(v)) return false;
        out = n;
        return true;
    };
}

// The parts of a comma-separated list, none of them empty.
bool splitList(const std::string& v, char separator, std::vector<std::string>& parts) {
    parts.clear();
    std::size_t from = 0;
    while (true) {
        const std::size_t at = v.find(separator, from);
        parts.push_back(v.substr(from, at == std::string::npos ? std::string::npos : at - from));
        // Tested for each part as it is cut, so an empty text, "a,,b" and "a," are all refused. On
        // a refusal `parts` holds what was cut so far, the empty part included.
        if (parts.back().empty()) return false;
        if (at == std::string::npos) return true;
        // Past the separator. When the text ends with it, `from` equals the length, substr gives
        // an empty part, and the next round refuses it.
        from = at + 1;
    }
}

// Reads a list such as "WhiteBall:1:-0.5,Ball:0:0.2" into one placement an item. Whether a name
// belongs to a ball on the table is not known here, only that it is not empty.
Setter placements(std::vector<CommandLine::Placement>& out) {
    return [&out](const std::string& v) {
        std::vector<std::string> items, fields;
        if (!splitList(v, ',', items)) return false;
        // A bad item further on leaves the earlier ones in `out`. That does not reach the caller
        // of parse, which gets the error text instead of the object.
        out.clear();
        for (const std::string& item : items) {
            CommandLine::Placement p;
            // Exactly three fields: "A:1" and "A:1:2:3" are both refused, and so is a coordinate
            // that is not a finite number. The coordinates have no range here.
            if (!splitList(item, ':', fields) || fields.size() != 3 ||
                !parseNumber(fields[1], p.x) || !parseNumber(fields[2], p.z))
                return false;
            p.name = fields[0];
            out.push_back(p);
        }
        return true;
    };
}

// Two numbers X,Y, each within -limit..limit.
Setter numberPair(std::optional<std::array<float, 2>>& out, float limit) {
    return [&out, limit](const std::string& v) {
        std::vector<std::string> parts;
        // Both numbers are read into a local pair first, so "0.2,9" with a limit of 0.5 does not
        // leave half a pair behind.
        std::array<float, 2> both{};
        if (!splitList(v, ',', parts) || parts.size() != 2 ||
            !number(both[0], -limit, limit)(parts[0]) || !number(both[1], -limit, limit)(parts[1]))
            return false;
        out = both;
        return true;
    };
}

// The test is membership of the list and not a range, because the scene numbers have gaps: by the
// usage text 7 and 20 are tables with nothing between them.
Setter scene(int& out) {
    return [&out](const std::string& v) {
        const std::vector<int> scenes = buildScenes();
        int n = 0;
        if (!parseNumber(v, n) || std::find(scenes.begin(), scenes.end(), n) == scenes.end())
            return false;
        out = n;
        return true;
    };
}

// Order is kept and a name given twice passes here; contradiction refuses it later with a message
// of its own.
Setter names(std::vector<std::string>& out) {
    return [&out](const std::string& v) { return splitList(v, ',', out); };
}

Setter path(std::string& out) {
    return [&out](const std::string& v) {
        // Stored before the test, so an empty value is written too, but the refusal then ends the
        // parse. Whether the file exists is not looked at.
        out = v;
        return !v.empty();
    };
}

// A file to keep the settings in: a path that ends in a slash, "." or ".." names a folder,
// which never is one, and is refused before the store would make it.
Setter settingsFile(std::string& out) {
    return [&out](const std::string& v) {
        // filename() is the part after the last slash: empty for "saves/", "." for "saves/." and
        // "settings.ini" for "saves/settings.ini". Only the text is examined, so an existing
        // folder named without a slash at its end gets past this test.
        const std::filesystem::path name = std::filesystem::path(v).filename();
        out = v;
        return !name.empty() && name != "." && name != "..";
    };
}

// One of a few words, each standing for a value of `out`.
template <class T>
Setter oneOf(T& out, std::vector<std::pair<std::string, T>> words) {
    // The words are moved into the setter, since the list passed in is gone by the time a flag is
    // read. The comparison is exact, so "EN" is not "en".
    return [&out, words = std::move(words)](const std::string& v) {
        for (const auto& [word, value] : words)
            if (v == word) {
                out = value;
                return true;
            }
        return false;
    };
}

Setter windowSize(int& width, int& height) {
    return [&width, &height](const std::string& v) {
        // Splits at the first x: "1280x720" gives 1280 and 720. A second x stays in the height,
        // and "1280x720x2" is refused because "720x2" is not wholly a number. A capital X is not a
        // separator.
        const auto x = v.find('x');
        // The width is written before the height is read, so a bad height leaves a new width in
        // place; readFlags then returns the error and the object is dropped.
        return x != std::string::npos &&
               number(width, ScreenLimits::minWidth, ScreenLimits::maxWidth)(v.substr(0, x)) &&
               number(height, ScreenLimits::minHeight, ScreenLimits::maxHeight)(v.substr(x + 1));
    };
}

// Built from the same limits that windowSize tests, so the error message follows them when they
// change.
std::string windowSizes() {
    return "WIDTHxHEIGHT, " + std::to_string(ScreenLimits::minWidth) + "x" +
           std::to_string(ScreenLimits::minHeight) + " to " +
           std::to_string(ScreenLimits::maxWidth) + "x" + std::to_string(ScreenLimits::maxHeight);
}

// Two computer levels, seat 0's and seat 1's.
Setter levelPair(std::optional<std::array<int, 2>>& out) {
    return [&out](const std::string& v) {
        std::vector<std::string> parts;
        std::array<int, 2> both{};
        // Each level has the range that --level has. The pair is stored only when both pass, which
        // lets seatLevels use it without testing it again.
        if (!splitList(v, ',', parts) || parts.size() != 2 || !number(both[0], 0, SettingsKeys::kMasterLevel)(parts[0]) ||
            !number(both[1], 0, SettingsKeys::kMasterLevel)(parts[1]))
            return false;
        out = both;
        return true;
    };
}

// A flag that takes a value: what takes it, and what its error says is expected.
struct Valued {
    Setter take;
    // Completes the message "bad value '...' for --flag: expected ", so it reads as a phrase
    // without a full stop.
    std::string expected;
};

// The flags that take a value, each writing into `c`.
std::map<std::string, Valued> valuedFlags(CommandLine& c) {
    using Ads = CommandLine::AdsNetwork;
    // In effect no upper limit: from_chars already fails on a number too big for a long.
    constexpr long kMany = std::numeric_limits<long>::max();
    constexpr long kMaxMatches = 1000000;
    constexpr std::uint64_t kMaxSeed = std::numeric_limits<std::uint64_t>::max();
    // The setters hold references to fields of `c`, so the table must not outlive that object. The
    // bounds are typed to match their field, as 1L for a long and std::uint64_t(0) for the seed,
    // because number and optionalNumber deduce one T from all three arguments. A new flag needs
    // its line here and one in usage().
    return {
        {"--scene", {scene(c.scene), "a scene of the build: " + listed(buildScenes())}},
        {"--frames", {number(c.frames, 1L, kMany), "a positive count"}},
        {"--frame-time", {number(c.frameTime, 0.001f, 0.1f), "seconds between 0.001 and 0.1"}},
        {"--seed", {optionalNumber(c.seed, std::uint64_t(0), kMaxSeed), "a non-negative integer"}},
        {"--settings", {settingsFile(c.settingsPath), "a file path, not a folder"}},
        {"--language", {oneOf(c.language, {{"en", "English"}, {"es", "Spanish"}}), "en or es"}},
        {"--aim", {optionalNumber(c.aim, 0.0f, 360.0f), "degrees 0..360"}},
        {"--power", {number(c.power, 0.01f, 1.0f), "a fraction 0.01..1"}},
        {"--humans", {optionalNumber(c.humans, 0, 2), "0, 1 or 2"}},
        {"--computers", {optionalNumber(c.computers, 0, 2), "0, 1 or 2"}},
        {"--level", {optionalNumber(c.level, 0, SettingsKeys::kMasterLevel), "0, 1, 2 or 3"}},
        {"--size", {windowSize(c.width, c.height), windowSizes()}},
        {"--screenshot", {path(c.screenshotPath), "a file path"}},
        {"--screenshot-frames", {number(c.screenshotFrames, 1L, kMany), "a positive count"}},
        {"--input", {path(c.inputPath), "a file path"}},
        {"--strike-frame", {number(c.strikeFrame, 1L, kMany), "a positive frame"}},
        // Setting up and watching a shot.
        {"--place", {placements(c.place), "NAME:X:Z[,NAME:X:Z...] with numbers for X and Z"}},
        {"--only", {names(c.only), "NAME[,NAME...]"}},
        {"--speed", {optionalNumber(c.speed, 0.01f, 20.0f), "metres per second 0.01..20"}},
        {"--spin",
         {numberPair(c.spin, CommandLine::kMaxSpin),
          "X,Y: the tip's side and vertical offset, each -0.5..0.5 of the radius"}},
        {"--elevation",
         {optionalNumber(c.elevation, 0.0f, CommandLine::kMaxElevation), "degrees 0..60"}},
        {"--trace", {number(c.trace, 1L, kMany), "a positive count of frames"}},
        // The match runner.
        {"--matches", {optionalNumber(c.matches, 1L, kMaxMatches), "a count 1..1000000"}},
        {"--levels", {levelPair(c.levels), "two levels A,B, each 0, 1, 2 or 3"}},
        // The menus.
        {"--menu", {oneOf(c.menu, {{"main", 0}, {"alt", 1}}), "main or alt"}},
        {"--rules",
         {oneOf(c.officialRules, {{"game", false}, {"official", true}}), "game or official"}},
        // The ads stand-in.
        {"--ads",
         {oneOf(c.ads, {{"offline", Ads::Offline}, {"slow", Ads::Slow}}), "offline or slow"}},
    };
}

// The flags that take no value, each turning on a switch of `c`.
std::map<std::string, bool*> switchFlags(CommandLine& c) {
    // Two names may lead to one field, as --help and -h do. The check for repeats goes by name, so
    // giving both of those is no error.
    return {{"--help", &c.help},         {"-h", &c.help},
            {"--headless", &c.headless}, {"--fullscreen", &c.fullscreen},
            {"--verbose", &c.verbose},   {"--start-screen", &c.startScreen},
            {"--figures", &c.figures},   {"--version", &c.version}};
}

// Reads every flag of `args` into `c` and notes it in `given`; the error for the first bad one.
std::optional<std::string> readFlags(const std::vector<std::string>& args, CommandLine& c,
                                     std::set<std::string>& given) {
    // Both tables point into `c` and live only as long as this call.
    const std::map<std::string, bool*> switches = switchFlags(c);
    const std::map<std::string, Valued> valued = valuedFlags(c);
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--flag=value" is "--flag value" in one word.
        const std::size_t equals =
            args[i].starts_with("--") ? args[i].find('=') : std::string::npos;
        // Without an '=' the count is npos and substr gives the whole word. "--scene=5" gives the
        // name "--scene" and the joined value "5".
        const std::string a = args[i].substr(0, equals);
        // Split at the first '=' only, so "--input=a=b" has the value "a=b". "--input=" has a
        // joined value that is empty, which is not the same as having none: the next word is not
        // taken, and the setter refuses the empty text.
        const std::optional<std::string> joined =
            equals == std::string::npos ? std::nullopt : std::optional(args[i].substr(equals + 1));
        // Switches are looked up first; a name is in one table or the other. "--verbose=1" is
        // refused rather than read as on.
        if (const auto on = switches.find(a); on != switches.end()) {
            if (joined) return "billiards: " + a + " takes no value";
            *on->second = true;
        } else if (const auto it = valued.find(a); it != valued.end()) {
            // Only a value in the next word can be lacking. This test must come before the ++i
            // below, which reads that word.
            if (!joined && i + 1 >= args.size()) return "billiards: " + a + " needs a value";
            // Stepping i here keeps the loop from reading the value as a flag. The next word is
            // taken whatever it looks like, so negative numbers work, and "--input --verbose"
            // takes "--verbose" as the path.
            const std::string& v = joined ? *joined : args[++i];
            if (!it->second.take(v))
                return "billiards: bad value '" + printable(v) + "' for " + a + ": expected " +
                       it->second.expected;
        } else {
            // The word is shown as it was typed, with its '=' part if it had one. A bare word that
            // follows no flag ends up here too.
            return "billiards: unknown flag '" + printable(args[i]) + "' (see --help)";
        }
        // The last of two would win without a word, and the run would not be the one asked for.
        if (!given.insert(a).second) return "billiards: " + a + " is given twice: give it once";
    }
    return std::nullopt;
}

}  // namespace

// The order of steps matters. Flags are read first, so a malformed one is an error even beside
// --help. Help and version then return before the flags are tested against each other. The scene
// is settled before contradiction, whose tests for a table or a match scene depend on it.
std::variant<CommandLine, std::string> CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine c;
    std::set<std::string> given;
    if (const auto wrong = readFlags(args, c, given)) return *wrong;
    if (c.help || c.version) return c;
    // A window starts the game as a phone does, at the start scene, unless a scene is asked for.
    if (!c.headless && !given.contains("--scene")) c.scene = SceneIndex::Start;
    // The messages from contradiction come without the program's name, which is put in front here;
    // those from readFlags already carry it.
    if (const auto wrong = c.contradiction(given)) return "billiards: " + *wrong;
    return c;
}

// --levels 1,3 gives {1, 3}, --level 2 gives {2, 2}, and neither gives {0, 0}. The two flags
// cannot meet here after a successful parse, as --levels needs --matches and --matches refuses the
// pair.
std::array<int, 2> CommandLine::seatLevels() const {
    if (levels) return *levels;
    return {level.value_or(0), level.value_or(0)};
}

// The rules for --matches, in two halves. Without it, the flags that only serve it are refused and
// the other tests are skipped. With it, the run must be headless, between computers only, on a
// match scene, and free of flags that would have no effect.
std::optional<std::string> CommandLine::runnerContradiction(
    const std::set<std::string>& given) const {
    if (!matches) {
        if (levels) return std::string("--levels works only with --matches");
        if (figures) return std::string("--figures works only with --matches");
        return std::nullopt;
    }
    if (!headless) return std::string("--matches works only with --headless");
    if (levels && level) return std::string("--level and --levels both set the levels: give one");
    // --humans left out and --humans 0 both pass, since both mean no human plays.
    if (humans.value_or(0) != 0)
        return std::string("--matches plays computers against each other: --humans must be 0");
    // --computers left out counts as a full table, so --matches can stand without it; --computers
    // 0 or 1 is refused.
    if (computers.value_or(MatchPlayers::kSeats) != MatchPlayers::kSeats)
        return "--matches plays " + std::to_string(MatchPlayers::kSeats) +
               " computers against each other: --computers must be " +
               std::to_string(MatchPlayers::kSeats);
    if (!SceneIndex::isMatch(scene))
        return "--matches needs a match scene (" + MatchRunner::sceneList() + "), not scene " +
               std::to_string(scene);
    // Looked up in `given` and not in the fields, so --power 1 is refused even though it repeats
    // the default. The message names the first flag in the order of this list. A new flag that
    // sets up a single shot or a stored setting belongs here too.
    for (const char* f :
         {"--input", "--aim", "--speed", "--power", "--strike-frame", "--spin", "--elevation",
          "--place", "--only", "--trace", "--frames", "--settings", "--language", "--menu"})
        if (given.contains(f))
            return std::string(f) +
                   " does nothing with --matches: each match is played by the computers, to its "
                   "end, with its settings in memory";
    // Kept apart from the list above only because the reason given to the user differs.
    for (const char* f : {"--ads", "--start-screen"})
        if (given.contains(f))
            return std::string(f) +
                   " does nothing with --matches: the matches open on their tables, with no "
                   "screens and no ads";
    return std::nullopt;
}

// Returns the first contradiction found, so the order of the tests decides which message a command
// line with several gets. Some later tests lean on earlier ones having passed.
std::optional<std::string> CommandLine::contradiction(const std::set<std::string>& given) const {
    // Goes first because its messages are more to the point: "--matches 5 --aim 90" without
    // --headless is told that --matches needs --headless, not that --aim does.
    if (auto wrong = runnerContradiction(given)) return wrong;
    // The first flag of the list that was given, in the list's order and not the command line's;
    // empty when none was. The callers put the name straight at the head of their message.
    const auto firstOf = [&](std::initializer_list<const char*> flags) -> std::string {
        for (const char* f : flags)
            if (given.contains(f)) return f;
        return {};
    };
    // Each count is within 0..2 by itself, so only the two together can exceed the seats: --humans
    // 2 --computers 1 makes 3. One given alone is left to pass.
    if (humans && computers && *humans + *computers > MatchPlayers::kSeats)
        return "--humans " + std::to_string(*humans) + " and --computers " +
               std::to_string(*computers) + " make " + std::to_string(*humans + *computers) +
               " players: at most " + std::to_string(MatchPlayers::kSeats) + " players in all";
    if (const std::string f =
            firstOf({"--screenshot", "--screenshot-frames", "--size", "--fullscreen"});
        headless && !f.empty())
        return f + " does nothing with --headless: there is no window";
    // --power and --strike-frame are not in this list. In a window --aim and --speed are refused
    // here, so those two fall to the later test that asks for one of them.
    if (const std::string f = firstOf({"--aim", "--frame-time", "--speed", "--place", "--only",
                                       "--trace", "--spin", "--elevation"});
        !headless && !f.empty())
        return f + " works only with --headless";
    // Refused here rather than once the scene has opened and found no balls.
    if (const std::string f = firstOf({"--aim", "--speed", "--place", "--only"});
        !f.empty() && !SceneIndex::isMatch(scene) && scene != SceneIndex::Tutorial)
        return f + " needs a table: scene " + std::to_string(scene) + " has none (tables are " +
               MatchRunner::sceneList() + ", and the tutorial's, " +
               std::to_string(SceneIndex::Tutorial) + ")";
    // Only the names are compared: "A:0:0,A:1:1" is refused, since the second place would undo the
    // first. Two different balls put on one spot are not noticed.
    std::vector<std::string> placed;
    for (const Placement& p : place) placed.push_back(p.name);
    if (const std::string twice = repeated(placed); !twice.empty())
        return "--place puts " + twice + " twice: give each ball one place";
    if (const std::string twice = repeated(only); !twice.empty())
        return "--only names " + twice + " twice: name each ball once";
    // Needs `given`, because power has a value even when nobody set it. --aim goes with either of
    // the two.
    if (speed && given.contains("--power"))
        return std::string("--power does nothing with --speed: the speed sets the strike");
    // These only shape a strike, and a run has one only when --aim or --speed asks for it. Either
    // is enough.
    if (const std::string f = firstOf({"--power", "--strike-frame", "--spin", "--elevation"});
        !aim && !speed && !f.empty())
        return f + " does nothing without --aim or --speed";
    // The frame number has a default, so only `given` can tell that it was asked for.
    if (given.contains("--screenshot-frames") && screenshotPath.empty())
        return std::string("--screenshot-frames does nothing without --screenshot");
    // The start and result screens.
    if (startScreen && !SceneIndex::isMatch(scene))
        return "--start-screen needs a match scene (" + MatchRunner::sceneList() + "), not scene " +
               std::to_string(scene) + ", which has no start screen of its own";
    // Reached only with --headless, as both flags have been refused in a window by now.
    if (const std::string f = firstOf({"--aim", "--speed"}); startScreen && !f.empty())
        return f +
               " strikes the cue ball on a frozen table with --start-screen: the shot needs "
               "the match running";
    // A frame the run never reaches.
    const auto afterTheLast = [&](const char* flag, long frame) {
        // Shared by the two tests against --frames below. It prints the frame in force, which may
        // be the default and not a number the user typed.
        return std::string(flag) + " " + std::to_string(frame) +
               " is after the last frame of the run (--frames " + std::to_string(frames) + ")";
    };
    // frames is 0 when --frames was not given, as its setter takes nothing below 1, and there is
    // then no last frame to compare with. The last frame itself is allowed. The default counts
    // too: by the usage text it is 30, so --frames 20 with --screenshot alone is refused.
    if (!screenshotPath.empty() && frames > 0 && screenshotFrames > frames)
        return afterTheLast("--screenshot-frames", screenshotFrames);
    // By the usage text the strike comes at frame 2 unless told otherwise, so --aim 90 --frames 1
    // is refused: the run would end before the cue ball is struck.
    if ((aim || speed) && frames > 0 && strikeFrame > frames)
        return afterTheLast("--strike-frame", strikeFrame);
    // Without --frames the run goes on until the balls rest, but no further than kFrameCap, so a
    // strike set beyond that frame would not happen. With --frames given the test above has
    // already dealt with it, and the cap is not consulted.
    if ((aim || speed) && frames == 0 && strikeFrame > kFrameCap)
        return "--strike-frame " + std::to_string(strikeFrame) +
               " is after the last frame a run plays (" + std::to_string(kFrameCap) + ")";
    return std::nullopt;
}
