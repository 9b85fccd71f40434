#pragma once
// The build's scene list and templates: registers every scene builder by index and every
// template by name into an engine, and the look's lamp and room into its render settings.

#include "platform/platform.h"

class GameScenes {
public:
    static void registerAll(platform::Engine& engine);

private:
    static void buildStart(platform::Scene& scene);
    static void buildRaceMatch(platform::Scene& scene);
    static void buildClassicMatch(platform::Scene& scene);
    static void buildSnookerMatch(platform::Scene& scene);
    static void buildThreeCushionMatch(platform::Scene& scene);
    static void buildNineBallMatch(platform::Scene& scene);
};
