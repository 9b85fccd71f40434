#include "app/GameApp.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>

#include "ads/AdsAccount.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/MatchRunner.h"
#include "app/Printable.h"
#include "app/StopSignals.h"
#include "app/WindowRunner.h"
#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "core/MatchPlayers.h"
#include "platform/services/sqlite/SqliteSettings.h"
#include "scenes/GameScenes.h"
#include "ui/MenuGameScript.h"
#include "ui/RulesChoice.h"

namespace {

namespace fs = std::filesystem;

// The path with links and dots resolved as far as it exists; empty when it cannot be resolved.
fs::path resolved(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error) return {};
    fs::path result = fs::weakly_canonical(absolute, error);
    return error ? fs::path() : result;
}

// Whether two paths name one file: the same path once resolved, or, when both exist, the same
// inode (a hard link is another name of the file).
bool sameFile(const std::string& a, const std::string& b) {
    const fs::path ra = resolved(a);
    if (!ra.empty() && ra == resolved(b)) return true;
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The files mapped into the running game: its program and every library it runs on.
std::set<std::string> mappedFiles() {
    std::set<std::string> files;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        // address perms offset device inode path: the path is all after the first '/'.
        if (const std::size_t at = line.find('/'); at != std::string::npos)
            files.insert(line.substr(at));
    }
    return files;
}

// Where the analytics stand-in keeps its events when the store at `settingsPath` is accepted:
// in the data folder, beside the settings.
std::string analyticsBeside(const std::string& settingsPath) {
    return (fs::path(settingsPath).parent_path() / "analytics.jsonl").string();
}

// Why the picture cannot be saved at `path`, found before the run rather than after it: never
// over a file the game runs from or writes.
std::string screenshotProblem(const std::string& path, const CommandLine& options,
                              const std::string& settingsPath) {
    // The store's journal files are part of it too.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        if (sameFile(path, settingsPath + suffix)) return "it is the settings file";
    if (!options.inputPath.empty() && sameFile(path, options.inputPath))
        return "it is the input script";
    if (sameFile(path, analyticsBeside(settingsPath))) return "it is the analytics file";
    if (sameFile(path, "/proc/self/exe")) return "it is the game's own program";
    // The report and the messages, when they go to files.
    for (const char* stream : {"/proc/self/fd/1", "/proc/self/fd/2"})
        if (sameFile(path, stream)) return "it is where the game's output goes";
    for (const std::string& library : mappedFiles())
        if (sameFile(path, library)) return "it is a library the game runs on";
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0)
        return S_ISREG(existing.st_mode) ? "" : "it is not a regular file";
    std::error_code ignored;
    const fs::path folder = fs::absolute(path, ignored).parent_path();
    if (!fs::is_directory(folder, ignored))
        return "there is no folder '" + printable(folder.string(), kWhole) + "'";
    return "";
}

// The match request for this run, as the menus would make it, never stored: both counts
// together, never more players than a table seats. The counts go as a pair, so that one given
// alone never joins the stored other: computers default to none and the humans take the seats
// the computers leave. A window opened straight on a table plays for two people on one device,
// and so does a headless table that plays a script, so that the script's shots are taken as
// they are in a window; a run that starts anywhere else (the menus), or a headless shot, plays
// the request as stored.
void holdMatchRequest(platform::Engine& engine, const CommandLine& options) {
    const bool seatsPeople =
        SceneIndex::isMatch(options.scene) && (!options.headless || !options.inputPath.empty());
    if (!options.humans && !options.computers && !seatsPeople) return;
    const int computers = options.computers.value_or(0);
    MatchPlayers{options.humans.value_or(MatchPlayers::kSeats - computers), computers}.store(
        engine, MatchPlayers::Lasting::ThisRun);
}

// The run-wide flags the start scene loads, loaded here too, so that a run opened on any scene
// talks and plays as stored, or as the flags ask for this run.
void loadRunFlags(platform::Engine& engine, const CommandLine& options) {
    platform::Settings& settings = engine.settings();
    if (!options.language.empty())
        settings.setIntForRun(SettingsKeys::isUK, options.language == "English" ? 1 : 0);
    RunState::of(engine).isUk = settings.hasKey(SettingsKeys::isUK)
                                    ? SettingsKeys::isUK.read(engine) != 0
                                    : engine.application().systemLanguage != "Spanish";
    if (settings.hasKey(SettingsKeys::ControlGame))
        RunState::of(engine).isNuevoControl = SettingsKeys::ControlGame.read(engine) != 0;
    RulesChoice::load(engine, options.officialRules);
}

// The line refusing --screenshot, empty when the picture can be saved where asked.
std::string screenshotRefusal(const CommandLine& options, const std::string& settingsPath) {
    if (options.screenshotPath.empty()) return "";
    const std::string problem = screenshotProblem(options.screenshotPath, options, settingsPath);
    if (problem.empty()) return "";
    return "billiards: bad value '" + printable(options.screenshotPath, kWhole) +
           "' for --screenshot: " + problem;
}

// The line refusing --settings, empty when the store may open there. Only the file's own folder
// is made for it: a chain of missing folders is far likelier a mistyped path than a place meant
// to be filled.
std::string settingsRefusal(const CommandLine& options) {
    if (options.settingsPath.empty()) return "";
    std::error_code ec;
    const fs::path folder = fs::absolute(options.settingsPath, ec).parent_path();
    if (ec) return "";
    // Appended rather than added up: GCC 12 at -O3 takes `"'" + path` for an overlapping copy.
    std::string problem;
    if (fs::exists(folder, ec)) {
        if (!fs::is_directory(folder, ec))
            problem.append("'").append(folder.string()).append("' is not a folder");
    } else if (!fs::is_directory(folder.parent_path(), ec)) {
        problem.append("there is no folder '")
            .append(folder.parent_path().string())
            .append("' to make the folder of the file in");
    }
    if (problem.empty()) return "";
    return "billiards: bad value '" + printable(options.settingsPath, kWhole) +
           "' for --settings: " + printable(problem, kWhole);
}

platform::EngineConfig engineConfig(const CommandLine& options, const std::string& settingsPath,
                                    std::ostream& err) {
    platform::EngineConfig config;
    config.seed =
        options.seed.value_or(options.headless ? CommandLine::kReplaySeed : std::random_device{}());
    config.systemLanguage =
        !options.language.empty()
            ? options.language
            : platform::Application::languageFromLocale(
                  std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    config.settingsPath = settingsPath;
    // Only what the user must act on reaches the console unless they ask for the traces.
    const platform::LogLevel least =
        options.verbose ? platform::LogLevel::Debug : platform::LogLevel::Warning;
    config.logSink = [&err, least](platform::LogLevel level, const std::string& line) {
        if (level >= least) err << line << "\n";
    };
    return config;
}

// The ads' network, the scenes, and what the flags set for the run. Nothing of it is stored:
// the next run starts from what the game's own options and menus chose.
void setUpEngine(platform::Engine& engine, const CommandLine& options) {
    if (options.ads == CommandLine::AdsNetwork::Offline)
        engine.ads().setBehaviour(platform::AdsService::Behaviour::noNetwork());
    else if (options.ads == CommandLine::AdsNetwork::Slow)
        engine.ads().setBehaviour(platform::AdsService::Behaviour::slowNetwork());
    GameScenes::registerAll(engine);
    SettingsKeys::forgetOthers(engine);
    holdMatchRequest(engine, options);
    if (options.level) engine.settings().setIntForRun(SettingsKeys::AIlevel, *options.level);
    loadRunFlags(engine, options);
    if (options.menu) engine.settings().setIntForRun(SettingsKeys::MenuAlt, *options.menu);
}

// The analytics file goes beside a store the game accepted, or nowhere: the folder of a path
// the store refused (a device, another program's file) is no place of the game's to write in.
void placeAnalytics(platform::Engine& engine) {
    const auto* store = dynamic_cast<const platform::SqliteSettings*>(&engine.settings());
    // A build without the ads keeps its analytics in memory.
    if (AdsAccount::shipped && store && store->persistent())
        engine.analytics().setFile(analyticsBeside(store->path()));
}

// Runs the game as the flags ask, in a window or without one.
int play(const CommandLine& options, const std::string& settingsPath, InputScript* script,
         std::ostream& out, std::ostream& err) {
    // The store's last save comes as the engine goes: changes it could not write fail the run.
    bool changesLost = false;
    int code = 0;
    {
        platform::EngineConfig config = engineConfig(options, settingsPath, err);
        const std::uint64_t seed = config.seed;
        platform::Engine engine(std::move(config));
        if (auto* store = dynamic_cast<platform::SqliteSettings*>(&engine.settings()))
            store->setOnChangesLost([&changesLost] { changesLost = true; });
        placeAnalytics(engine);
        // With it, a player's report of a window run can be replayed.
        engine.log().info("random seed " + std::to_string(seed));
        setUpEngine(engine, options);
        // A match opened by flag plays at once unless asked; the game's own flow shows the start
        // screens.
        RunState::of(engine).showStartScreen =
            options.startScreen || !SceneIndex::isMatch(options.scene);
        const StopSignals stopSignals;
        code = options.headless ? HeadlessRunner(engine, options, out, err, script).run()
                                : WindowRunner(engine, options, out, err, script).run();
    }
    return code == 0 && changesLost ? 1 : code;
}

}  // namespace

int GameApp::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto parsed = CommandLine::parse(args);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        err << *error << "\n";
        return 2;
    }
    const CommandLine options = std::get<CommandLine>(parsed);
    if (options.help || options.version) {
        out << (options.help ? CommandLine::usage() : CommandLine::versionLine());
        return 0;
    }
    // Its matches keep their settings in memory: the store on disk is not opened.
    if (options.matches) return MatchRunner(options, out, err).run();
    const std::string settingsPath = options.settingsPath.empty()
                                         ? platform::SqliteSettings::defaultPath("billiards")
                                         : options.settingsPath;
    if (settingsPath.empty())
        err << "settings: no home folder to keep them in (HOME is unset and the account has "
               "none); settings are kept in memory only\n";
    for (const std::string& refusal :
         {settingsRefusal(options), screenshotRefusal(options, settingsPath)}) {
        if (refusal.empty()) continue;
        err << refusal << "\n";
        return 2;
    }
    if (options.inputPath.empty()) return play(options, settingsPath, nullptr, out, err);
    auto loaded = InputScript::load(options.inputPath);
    if (auto* error = std::get_if<std::string>(&loaded)) {
        err << *error << "\n";
        return 2;
    }
    return play(options, settingsPath, std::get<std::unique_ptr<InputScript>>(loaded).get(), out,
                err);
}
