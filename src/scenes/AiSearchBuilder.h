#pragma once
// The computer's shot search in a table scene: the AI_CapaFantasma component with its own ghost
// pair's templates, and the table's pocket markers gathered under one group, each with a body
// the search's rays and casts can meet. Called once per match scene, after the table is built.

#include "platform/platform.h"

class AI_CapaFantasma;

class AiSearchBuilder {
public:
    // Templates of the search's ghost cue ball and ghost object ball, on layer 14.
    static constexpr const char* kCueGhost = "SearchCueGhost";
    static constexpr const char* kObjectGhost = "SearchObjectGhost";

    static AI_CapaFantasma& add(platform::Scene& scene);

private:
    static void registerTemplates(platform::Engine& engine);
    // The markers, moved under one group in their order, each with its body.
    static platform::GameObject& gatherPocketMarkers(platform::Scene& scene);
};
