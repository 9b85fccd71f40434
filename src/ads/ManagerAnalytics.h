#pragma once
// The game's one analytics call: an ad that failed, reported as a custom event.

#include <string>

namespace platform {
class Engine;
}

class ManagerAnalytics {
public:
    ManagerAnalytics() = delete;

    // Sends the event named `ad` with one parameter, "error: " = `s`.
    static void ERROR_ADS(platform::Engine& engine, const std::string& ad, const std::string& s);
};
