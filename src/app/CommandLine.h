#pragma once
// The game's command line: every flag validated, a bad one reported in one line naming it.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct CommandLine {
    bool help = false;
    // Prints versionLine() and quits, as --help does (help2man reads both).
    bool version = false;
    bool headless = false;
    // Prints the game's debug and info lines too; by default only warnings and errors.
    bool verbose = false;
    // The scene opened at launch: in a window the start scene, as the game on a phone starts;
    // headless the race's table, for the shot tools.
    int scene = 3;
    // Frames to run at most; 0 runs until every ball rests after the shot, or until kFrameCap.
    long frames = 0;
    // Where a run that never settles stops: ten minutes of game time at 60 frames per second.
    static constexpr long kFrameCap = 36000;
    // Fixed frame time of a headless run, in seconds.
    float frameTime = 1.0f / 60.0f;
    // The random seed. Unset, a headless run takes kReplaySeed, so that a shot or a match
    // replays; a window takes a new one each run, so that no two sessions play alike (the racks'
    // nudges, the computer's choices, the songs' order).
    std::optional<std::uint64_t> seed;
    static constexpr std::uint64_t kReplaySeed = 1;
    std::string settingsPath;
    // "English" or "Spanish" when given, for this run only; the locale's language otherwise.
    std::string language;
    // The shot: yaw of the aim in degrees (90 points along +x, at the rack) and power as a
    // fraction of the cue's full impulse, struck on frame `strikeFrame`.
    std::optional<float> aim;
    float power = 1.0f;
    long strikeFrame = 2;
    // The match request of this run, as the menus would make it, never stored: human and
    // computer players; absent plays the stored request.
    std::optional<int> humans;
    std::optional<int> computers;
    // Computer level 0 easy, 1 normal, 2 pro, for this run only.
    std::optional<int> level;
    // Window size and mode.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Saves the picture of frame `screenshotFrames` to this PNG and quits.
    std::string screenshotPath;
    long screenshotFrames = 30;
    // A file of scripted input for the players (see InputScript).
    std::string inputPath;

    // The menus: which main menu the menu scene holds for this run, never stored (0 the main
    // menu, 1 the alternative one).
    std::optional<int> menu;
    // The rules of this run's matches: true the official ones, false the game's own; absent,
    // as stored. A run's choice, never stored.
    std::optional<bool> officialRules;

    // Setting up and watching one shot, for physics reports and practice.
    struct Placement {
        std::string name;
        float x = 0;
        float z = 0;
    };
    // Balls put at table positions (world x and z, in table units) before the shot.
    std::vector<Placement> place;
    // When not empty, the only balls left on the table.
    std::vector<std::string> only;
    // The cue ball's speed off the strike in metres per second, instead of a power.
    std::optional<float> speed;
    // Where the tip meets the cue ball for that strike: side and vertical offset as fractions
    // of the radius (right and top positive), and the cue's elevation in degrees.
    std::optional<std::array<float, 2>> spin;
    std::optional<float> elevation;
    static constexpr float kMaxSpin = 0.5f;
    static constexpr float kMaxElevation = 60;
    // Prints the moving balls every `trace` frames and where they came to rest; 0 prints none.
    long trace = 0;

    // The match runner (MatchRunner): this many whole computer-versus-computer matches, match i
    // played from seed `seed` + i, with seat 0 at level `levels[0]` and seat 1 at `levels[1]`
    // (both `level` when only that is given).
    std::optional<long> matches;
    std::optional<std::array<int, 2>> levels;
    // Each match's line and the summary also give the break and each seat's points and visits.
    bool figures = false;
    // The seats' levels of a match runner's matches.
    std::array<int, 2> seatLevels() const;

    // The start and result screens. A run opened on a match starts playing at once, as if PLAY
    // had been pressed, unless this asks for its start screen; any other opening scene leads
    // to matches behind their start screens anyway.
    bool startScreen = false;

    // --- the ads stand-in
    // How its network behaves: as the house ads do (they fill after a short lag), offline
    // (every load fails) or slow (initialisation and loads take seconds).
    enum class AdsNetwork { House, Offline, Slow };
    AdsNetwork ads = AdsNetwork::House;

    // The parsed line, or the one-line error for the first bad flag, or for flags that ask for
    // what cannot be (too many players, a flag that does nothing in the mode asked for).
    static std::variant<CommandLine, std::string> parse(const std::vector<std::string>& args);
    static std::string usage();
    // "billiards" and the build's version, one line.
    static std::string versionLine();

private:
    // Why the flags in `given` cannot go together, if they cannot.
    std::optional<std::string> contradiction(const std::set<std::string>& given) const;
    // The same for the match runner's flags.
    std::optional<std::string> runnerContradiction(const std::set<std::string>& given) const;
};
