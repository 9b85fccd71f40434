#pragma once
// What the objects of a scene reach of the engine that runs them, for the runtime's own object
// model and the parts below the engine (physics, rendering, sound): the log, the clocks, the
// screen, the physics world and the sound output. The engine owns all of it and hands this
// table to every scene it makes; game code reaches the same and more through the engine.

namespace platform {

class AudioOutput;
class Engine;
class Log;
class PhysicsWorld;
struct Screen;
class Time;

class Systems {
public:
    Systems(Engine& engine, Log& log, Time& time, Screen& screen, PhysicsWorld& physics,
            AudioOutput& audio)
        : engine_(engine), log_(log), time_(time), screen_(screen), physics_(physics),
          audio_(audio) {}

    Engine& engine() const { return engine_; }
    Log& log() const { return log_; }
    Time& time() const { return time_; }
    Screen& screen() const { return screen_; }
    PhysicsWorld& physics() const { return physics_; }
    AudioOutput& audio() const { return audio_; }

private:
    Engine& engine_;
    Log& log_;
    Time& time_;
    Screen& screen_;
    PhysicsWorld& physics_;
    AudioOutput& audio_;
};

}  // namespace platform
