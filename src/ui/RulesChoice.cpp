/*
 * Sets the run's rules flag from the launch choice or from the store. load has to come first,
 * since it records whether the run has a choice of its own; reload respects that mark and toggle
 * clears it. The mark lives in one object in the engine's context, created on first use.
 */
#include "ui/RulesChoice.h"

#include "common/RunState.h"
#include "common/SettingsKeys.h"
#include "platform/runtime.h"

namespace {

constexpr RuleText kGame{"RULES: GAME", "REGLAS: JUEGO"};
constexpr RuleText kOfficial{"RULES: OFFICIAL", "REGLAS: OFICIALES"};

RulesChoice& choiceOf(platform::Engine& engine) {
    return engine.context().findOrEmplace<RulesChoice>();
}

bool stored(platform::Engine& engine) {
    return SettingsKeys::Rules.read(engine) == 1;
}

}  // namespace

void RulesChoice::load(platform::Engine& engine, std::optional<bool> forThisRun) {
    choiceOf(engine).givenForThisRun_ = forThisRun.has_value();
    RunState::of(engine).officialRules = forThisRun.value_or(stored(engine));
}

void RulesChoice::reload(platform::Engine& engine) {
    if (!choiceOf(engine).givenForThisRun_) RunState::of(engine).officialRules = stored(engine);
}

bool RulesChoice::toggle(platform::Engine& engine) {
    choiceOf(engine).givenForThisRun_ = false;
    bool& official = RunState::of(engine).officialRules;
    // The rules in force are flipped, not the stored ones: a run launched with official rules over
    // a stored 0 changes to the game's rules and stores 0 again.
    official = !official;
    engine.settings().setInt(SettingsKeys::Rules, official ? 1 : 0);
    // Like the controls, a choice that outlives the run is written at once, not on the way out.
    engine.settings().flush();
    return official;
}

const RuleText& RulesChoice::caption(platform::Engine& engine) {
    return RunState::of(engine).officialRules ? kOfficial : kGame;
}
