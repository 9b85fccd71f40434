#include "app/GameApp.h"

#include <cstdlib>
#include <iostream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/WindowRunner.h"
#include "common/SettingsKeys.h"
#include "core/MatchPlayers.h"
#include "platform/services/SqliteSettings.h"
#include "scenes/GameScenes.h"

int GameApp::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto parsed = CommandLine::parse(args);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        err << *error << "\n";
        return 2;
    }
    CommandLine options = std::get<CommandLine>(parsed);
    if (options.help) {
        out << CommandLine::usage();
        return 0;
    }
    std::unique_ptr<InputScript> script;
    if (!options.inputPath.empty()) {
        auto loaded = InputScript::load(options.inputPath);
        if (auto* error = std::get_if<std::string>(&loaded)) {
            err << *error << "\n";
            return 2;
        }
        script = std::move(std::get<std::unique_ptr<InputScript>>(loaded));
    }

    platform::EngineConfig config;
    config.seed = options.seed;
    config.systemLanguage =
        !options.language.empty()
            ? options.language
            : platform::Application::languageFromLocale(
                  std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    config.settingsPath = options.settingsPath.empty()
                              ? platform::SqliteSettings::defaultPath("billiards")
                              : options.settingsPath;
    // Only what the user must act on reaches the console unless they ask for the traces.
    const platform::LogLevel least =
        options.verbose ? platform::LogLevel::Debug : platform::LogLevel::Warning;
    config.logSink = [&err, least](platform::LogLevel level, const std::string& line) {
        if (level >= least) err << line << "\n";
    };

    platform::Engine engine(std::move(config));
    GameScenes::registerAll(engine);
    // The match request, as the menus would store it; until the menus exist a window opens
    // straight on a match for two people on one device. The counts are stored as a pair, so
    // that one given alone never joins an earlier run's other beyond the seats: the humans take
    // the seats the computers leave.
    if (options.humans || options.computers || !options.headless) {
        const int computers = options.computers.value_or(0);
        MatchPlayers{options.humans.value_or(MatchPlayers::kSeats - computers), computers}.store(
            engine);
    }
    if (options.level) engine.settings().setInt(SettingsKeys::AIlevel, *options.level);
    if (options.headless) return HeadlessRunner(engine, options, out, err, script.get()).run();
    return WindowRunner(engine, options, err, script.get()).run();
}
