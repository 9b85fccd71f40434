#pragma once
// The on-screen aim button: turns the cue ball a quarter turn and asks the cue for a new aim.
// It serves the Button on its own object.

#include "platform/platform.h"

class PoolCue;
class WhiteBall;

class ButtonAimScript : public platform::Component {
public:
    // The scene's first cue ball and first cue, found before the first frame.
    platform::Ref<WhiteBall> m_ball;
    platform::Ref<PoolCue> m_cue;

    void ButtonMover90GradosCue();
    // The break's forward-half restriction as the aim button applies it (variant B): yaws in
    // (181, 270) become 180, yaws in [270, 360) become 0.
    static void restrictBreak(platform::Transform& ball);

protected:
    void awake() override;
    void start() override;
};
