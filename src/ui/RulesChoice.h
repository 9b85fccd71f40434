#pragma once
// The rules a run's matches are refereed by, RunState::officialRules, and where the choice comes
// from: the stored Rules key, which the menus' button flips, unless the command line gave the
// run a choice of its own, which is never stored and which no reload of the store undoes.

#include <optional>

#include "common/RuleText.h"

namespace platform {
class Engine;
}

class RulesChoice {
public:
    // At launch: the run's own choice when given, the stored one otherwise.
    static void load(platform::Engine& engine, std::optional<bool> forThisRun);
    // The start scene's reload of the store: the stored choice, unless the run has its own.
    static void reload(platform::Engine& engine);
    // The menus' button: the other rules, stored at once; the player's choice replaces a run's
    // own. Returns true when the official rules are now in force.
    static bool toggle(platform::Engine& engine);
    // The caption of the menus' button, naming the rules in force.
    static const RuleText& caption(platform::Engine& engine);

private:
    // The command line chose the rules for this run.
    bool givenForThisRun_ = false;
};
