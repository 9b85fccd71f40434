#pragma once
// The on-screen aim button, a fine-aim wheel: a drag across it turns the cue ball a little for
// each pixel, a tap nudges it by a fraction of a degree, and either asks the cue for a new aim.
// It serves the Button on its own object.

#include "platform/platform.h"

class PoolCue;
class WhiteBall;

class ButtonAimScript : public platform::Component {
public:
    // The scene's first cue ball and first cue, found before the first frame.
    platform::Ref<WhiteBall> m_ball;
    platform::Ref<PoolCue> m_cue;

    // Degrees a tap turns, and degrees per pixel of a drag along the wheel: a ball's width at
    // the far end of the table is about a degree and a half.
    static constexpr float kNudgeDegrees = 0.25f;
    static constexpr float kDegreesPerPixel = 0.05f;
    // Pixels a press moves before it counts as a drag rather than a tap.
    static constexpr float kDragSlop = 4;

    // Turns the cue ball by `degrees` about the vertical, within the break's restriction, and
    // asks the cue for the new aim.
    void turn(float degrees);
    // The quarter turn the tutorial shows.
    void ButtonMover90GradosCue() { turn(90); }
    // The break's forward-half restriction as the aim button applies it (variant B): yaws in
    // (181, 270) become 180, yaws in [270, 360) become 0.
    static void restrictBreak(platform::Transform& ball);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    // Where the held press was last frame, and whether it has moved past the slop.
    platform::Vec2 last_{0}, pressedAt_{0};
    bool held_ = false, dragged_ = false;
};
