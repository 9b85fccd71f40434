#pragma once
// The game's clocks for the current frame: scaled game time and unscaled real time.

namespace platform {

class Time {
public:
    // Multiplier of game time; 0 freezes physics and scaled waits, 4 runs them four times as fast.
    float timeScale = 1.0f;
    // Duration of one physics step in scaled seconds.
    float fixedDeltaTime = 1.0f / 120.0f;
    // Most physics steps in one frame; beyond it the game slows down instead of spiralling.
    int maxStepsPerFrame = 16;
    // Longest real frame the clocks accept (a stall after a load is clamped to it).
    float maximumDeltaTime = 1.0f / 3.0f;

    // Scaled frame time, or the fixed step while fixed updates run.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    void beginFrame(float realSeconds);
    void setInFixedStep(bool v) { inFixedStep_ = v; }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace platform
