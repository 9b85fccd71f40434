#include "app/HeadlessRunner.h"

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "app/InputScript.h"
#include "app/MatchRunner.h"
#include "app/NoVideo.h"
#include "app/RunLoop.h"
#include "app/StopSignals.h"
#include "cue/CueStroke.h"
#include "cue/PoolCue.h"
#include "scenes/TableDef.h"
#include "table/WhiteBall.h"

namespace {

// A ball slower than this (units/s) is not moving as far as a trace goes.
constexpr float kStill = 1e-3f;
// Placed balls may touch, frozen together, but not overlap by more than this.
constexpr float kPlaceOverlap = 1e-3f;
// A scripted run ends this long after its last step once every ball rests, so that the last
// hand-over is seen.
constexpr float kScriptSettleSeconds = 3.0f;

PoolBall* named(const std::vector<PoolBall*>& balls, const std::string& name) {
    for (PoolBall* b : balls)
        if (b->gameObject().name() == name) return b;
    return nullptr;
}

// The one-line error when two of the balls overlap, empty when none do.
std::string overlap(const std::vector<PoolBall*>& balls) {
    const float r = TableDef().ballRadius;
    for (std::size_t i = 0; i < balls.size(); ++i)
        for (std::size_t j = i + 1; j < balls.size(); ++j)
            if (platform::distance(balls[i]->transform().position(),
                                   balls[j]->transform().position()) < 2 * r - kPlaceOverlap)
                return "billiards: bad value for --place: " + balls[i]->gameObject().name() +
                       " and " + balls[j]->gameObject().name() + " would overlap";
    return "";
}

}  // namespace

HeadlessRunner::HeadlessRunner(platform::Engine& engine, const CommandLine& options,
                               std::ostream& out, std::ostream& err, InputScript* script)
    : engine_(engine),
      options_(options),
      out_(out),
      err_(err),
      script_(script),
      reporter_(engine, out),
      shot_(options.aim || options.speed),
      struck_(!shot_) {}

bool HeadlessRunner::allBallsAtRest() const {
    for (PoolBall* ball : engine_.findObjectsOfType<PoolBall>())
        if (!ball->isDoneRolling()) return false;
    return true;
}

bool HeadlessRunner::strike() {
    WhiteBall* cue = engine_.findObjectOfType<WhiteBall>();
    if (!cue) return false;
    const platform::Vec3 direction =
        platform::quatFromEuler({0, options_.aim.value_or(90.0f), 0}) * platform::Vec3(0, 0, 1);
    const TableDef table;
    float impulse;
    if (options_.speed) {
        const float mass = cue->m_rigidbody ? cue->m_rigidbody->mass() : table.ballMass;
        impulse = mass * TableDef::toUnits(*options_.speed);
    } else {
        // The scene's own cue decides what full power is, as in a match.
        const PoolCue* stick = engine_.findObjectOfType<PoolCue>();
        impulse = (stick ? stick->power : table.fullPowerImpulse()) * options_.power;
    }
    CueTip tip;
    if (options_.spin) tip.offset = platform::Vec2((*options_.spin)[0], (*options_.spin)[1]);
    tip.elevationDeg = options_.elevation.value_or(0.0f);
    CueStroke::through(tip, direction * impulse, cue->getRadius()).fire(*cue);
    return true;
}

std::string HeadlessRunner::setUpTable() {
    // The seed shakes the rack as it does the runner's, so that seeds give different breaks;
    // the balls --place puts stand exactly where it says. The shake draws from a generator of
    // its own, so that what the scene drew before it (the music's order where there is sound,
    // in the browser) never moves the balls otherwise.
    if (shot_) {
        platform::Random shake(options_.seed.value_or(CommandLine::kReplaySeed));
        MatchRunner::shakeBalls(engine_, shake);
    }
    const std::vector<PoolBall*> balls = engine_.findObjectsOfType<PoolBall>();
    const std::string where = " on the table of scene " + std::to_string(options_.scene);
    for (const std::string& name : options_.only)
        if (!named(balls, name))
            return "billiards: bad value for --only: no ball '" + name + "'" + where;
    const std::vector<PoolBall*> kept = keepOnly(balls);
    if (std::string error = place(balls, kept, where); !error.empty()) return error;
    return overlap(kept);
}

std::vector<PoolBall*> HeadlessRunner::keepOnly(const std::vector<PoolBall*>& balls) {
    std::vector<PoolBall*> kept;
    for (PoolBall* b : balls) {
        const bool keep =
            options_.only.empty() || std::find(options_.only.begin(), options_.only.end(),
                                               b->gameObject().name()) != options_.only.end();
        if (keep)
            kept.push_back(b);
        else
            engine_.destroy(b->gameObject());
    }
    return kept;
}

std::string HeadlessRunner::place(const std::vector<PoolBall*>& balls,
                                  const std::vector<PoolBall*>& kept, const std::string& where) {
    const TableDef table;
    const float r = table.ballRadius;
    for (const CommandLine::Placement& p : options_.place) {
        PoolBall* b = named(balls, p.name);
        if (!b || std::find(kept.begin(), kept.end(), b) == kept.end())
            return "billiards: bad value for --place: no ball '" + p.name + "'" + where;
        if (p.x < table.clothMinX + r || p.x > table.clothMaxX - r || p.z < table.clothMinZ + r ||
            p.z > table.clothMaxZ - r)
            return "billiards: bad value for --place: " + p.name + " is off the cloth (x " +
                   std::to_string(table.clothMinX + r) + ".." +
                   std::to_string(table.clothMaxX - r) + ", z " +
                   std::to_string(table.clothMinZ + r) + ".." +
                   std::to_string(table.clothMaxZ - r) + ")";
        b->transform().setPosition(platform::Vec3(p.x, table.ballY, p.z));
        if (b->m_rigidbody) {
            b->m_rigidbody->setVelocity(platform::Vec3(0));
            b->m_rigidbody->setAngularVelocity(platform::Vec3(0));
        }
    }
    return "";
}

void HeadlessRunner::trace(bool atRest) {
    for (PoolBall* b : engine_.findObjectsOfType<PoolBall>()) {
        const std::string& name = b->gameObject().name();
        const platform::Vec3 v = b->m_rigidbody ? b->m_rigidbody->velocity() : platform::Vec3(0);
        const platform::Vec3 w =
            b->m_rigidbody ? b->m_rigidbody->angularVelocity() : platform::Vec3(0);
        const bool moving = platform::length(v) > kStill;
        if (moving) moved_.insert(name);
        if (atRest ? !moved_.contains(name) : !moving) continue;
        const platform::Vec3 p = b->transform().position();
        char text[224];
        std::snprintf(text, sizeof text,
                      "trace t=%.3f %s x=%.4f z=%.4f vx=%.4f vz=%.4f wx=%.4f wy=%.4f wz=%.4f\n",
                      engine_.time().time(), name.c_str(), p.x, p.z, v.x, v.z, w.x, w.y, w.z);
        out_ << text;
    }
}

int HeadlessRunner::run() {
    NoVideo video(engine_, options_.frameTime);
    const int code = RunLoop(engine_, video, *this, script_, err_).run(options_.scene, frameLimit());
    return code == 0 ? unfinished() : code;
}

long HeadlessRunner::frameLimit() const {
    return options_.frames > 0 ? options_.frames : CommandLine::kFrameCap;
}

int HeadlessRunner::unfinished() {
    // A report cut short by a signal must not pass for a whole one: the exit code is the one a
    // shell gives a process the signal ended.
    if (const int signal = StopSignals::received()) {
        err_ << "billiards: stopped by " << (signal == SIGINT ? "SIGINT" : "SIGTERM")
             << " after frame " << frame_ << ", before the run was over\n";
        return 128 + signal;
    }
    if (shot_ && !rested_ && options_.frames == 0) {
        err_ << "billiards: the balls were still moving after " << CommandLine::kFrameCap
             << " frames, the most a run plays\n";
        return 1;
    }
    // A match cut off by the run's own cap did not go as asked; one cut off by --frames did:
    // the user asked for that many frames (to watch a stretch of a match, say), and the report
    // says the match went on.
    return unfinished_ && options_.frames == 0 ? 1 : 0;
}

void HeadlessRunner::print(const std::string& line) {
    reporter_.line(line);
}

RunHooks::Verdict HeadlessRunner::started() {
    const std::string error = setUpTable();
    if (error.empty()) return Verdict::playOn();
    err_ << error << "\n";
    return Verdict::exit(2);
}

RunHooks::Verdict HeadlessRunner::afterFrame(long frame) {
    frame_ = frame;
    if (options_.trace > 0 && frame % options_.trace == 0) trace(false);
    // The shot's rest is seen first: a shot that decides the match at rest (the 8 on the break)
    // ends the run there too, and its report must say it came to rest.
    const Verdict shot = playShot(frame);
    if (matchOver() || scriptSettled()) return Verdict::end();
    return shot;
}

bool HeadlessRunner::matchOver() const {
    return !reporter_.result().empty() && allBallsAtRest() &&
           !(script_ && script_->screenStepsLeft());
}

bool HeadlessRunner::scriptSettled() {
    if (!script_ || options_.frames != 0) return false;
    settled_ = script_->finished() && allBallsAtRest() ? settled_ + options_.frameTime : 0;
    return settled_ >= kScriptSettleSeconds;
}

RunHooks::Verdict HeadlessRunner::playShot(long frame) {
    if (!struck_ && frame >= options_.strikeFrame) {
        if (!strike()) {
            err_ << "billiards: scene " << options_.scene << " has no cue ball to strike\n";
            return Verdict::exit(1);
        }
        struck_ = true;
    } else if (struck_ && shot_ && !rested_ && allBallsAtRest()) {
        rested_ = true;
        if (options_.trace > 0) trace(true);
        reporter_.line("rest: every ball at rest");
        // A script plays on to its end.
        if (options_.frames == 0 && !script_) return Verdict::end();
    }
    return Verdict::playOn();
}

void HeadlessRunner::finish() {
    reporter_.finish();
    std::string pocketed;
    for (const std::string& name : reporter_.pocketed()) pocketed += " " + name;
    out_ << "shots: " << reporter_.shots() << "\n"
         << "hand-overs: " << reporter_.handOvers() << "\n"
         << "pocketed:" << (pocketed.empty() ? " none" : pocketed) << "\n"
         << "ball contacts: " << reporter_.ballContacts() << "\n"
         << "cushion contacts: " << reporter_.cushionContacts() << "\n"
         << "rules: " << reporter_.ruleSet() << "\n";
    if (shot_ && !rested_) out_ << "rest: not reached\n";
    const std::string winner = reporter_.winnerLine();
    if (!winner.empty()) out_ << winner << "\n";
    // Left to its players, the scene is a match, and a match with no winner when the frames
    // ran out is said to be one.
    unfinished_ = winner.empty() && !shot_ && !script_ && frame_ >= frameLimit() &&
                  reporter_.ruleSet() != ShotReporter::kNoReferee;
    if (unfinished_)
        out_ << "not finished: no winner at the frame limit (" << frameLimit() << " frames)\n";
}
