#include "app/HeadlessRunner.h"

#include "app/InputScript.h"
#include "app/ShotReporter.h"
#include "table/WhiteBall.h"

namespace {

// The cue's impulse at full power.
constexpr float kFullImpulse = 10.0f;
// A run that never settles stops here: ten minutes of game time at 60 frames per second.
constexpr long kFrameLimit = 36000;
// A scripted run ends this long after its last step once every ball rests, so that the last
// hand-over is seen.
constexpr float kScriptSettleSeconds = 3.0f;

}  // namespace

HeadlessRunner::HeadlessRunner(platform::Engine& engine, const CommandLine& options,
                               std::ostream& out, std::ostream& err, InputScript* script)
    : engine_(engine), options_(options), out_(out), err_(err), script_(script) {}

bool HeadlessRunner::allBallsAtRest() const {
    for (PoolBall* ball : engine_.findObjectsOfType<PoolBall>())
        if (!ball->isDoneRolling()) return false;
    return true;
}

bool HeadlessRunner::strike() {
    WhiteBall* cue = engine_.findObjectOfType<WhiteBall>();
    if (!cue) return false;
    const platform::Vec3 direction =
        platform::quatFromEuler({0, *options_.aim, 0}) * platform::Vec3(0, 0, 1);
    cue->fireBall(direction * (kFullImpulse * options_.power));
    return true;
}

int HeadlessRunner::run() {
    // The engine has logged why as an error.
    if (!engine_.openScene(options_.scene)) return 1;
    ShotReporter reporter(engine_, out_);
    reporter.line("scene " + std::to_string(options_.scene) + " " + engine_.activeScene().name());
    if (script_)
        engine_.setInputSource(
            [this](long frame, platform::Input& input) { script_->feed(engine_, frame, input); });
    const long limit = options_.frames > 0 ? options_.frames : kFrameLimit;
    bool struck = !options_.aim.has_value();
    bool rested = false;
    float settled = 0;
    for (long frame = 1; frame <= limit && !engine_.application().quitRequested(); ++frame) {
        engine_.frame(options_.frameTime);
        // A decided match is over once its last balls are still.
        if (!reporter.result().empty() && allBallsAtRest()) break;
        if (script_ && options_.frames == 0) {
            settled = script_->finished() && allBallsAtRest() ? settled + options_.frameTime : 0;
            if (settled >= kScriptSettleSeconds) break;
        }
        if (!struck && frame >= options_.strikeFrame) {
            if (!strike()) {
                err_ << "billiards: scene " << options_.scene << " has no cue ball to strike\n";
                return 1;
            }
            struck = true;
        } else if (struck && options_.aim && !rested && allBallsAtRest()) {
            rested = true;
            reporter.line("rest: every ball at rest");
            if (options_.frames == 0) break;
        }
    }
    reporter.finish();
    std::string pocketed;
    for (const std::string& name : reporter.pocketed()) pocketed += " " + name;
    out_ << "shots: " << reporter.shots() << "\n"
         << "hand-overs: " << reporter.handOvers() << "\n"
         << "pocketed:" << (pocketed.empty() ? " none" : pocketed) << "\n"
         << "ball contacts: " << reporter.ballContacts() << "\n"
         << "cushion contacts: " << reporter.cushionContacts() << "\n"
         << "rules: " << reporter.ruleSet() << "\n";
    if (options_.aim && !rested) out_ << "rest: not reached\n";
    if (const std::string winner = reporter.winnerLine(); !winner.empty()) out_ << winner << "\n";
    return 0;
}
