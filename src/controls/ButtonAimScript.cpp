/*
 * Turns the cue ball from a wheel-like button. Each frame update compares the pointer with the
 * last position and turns by the difference once the press has become a drag; the click handler
 * adds the nudge for a plain tap. Both go through turn, which needs the ball and cue found in
 * start.
 */
#include "controls/ButtonAimScript.h"

#include "common/RunState.h"
#include "core/PoolGameScript.h"
#include "cue/PoolCue.h"
#include "table/WhiteBall.h"

using platform::Vec2;
using platform::Vec3;

void ButtonAimScript::awake() {
    if (platform::Button* button = getComponent<platform::Button>()) {
        const platform::Ref<ButtonAimScript> self(this);
        button->onClick.addListener([self] {
            // The release that ends a drag is no tap.
            if (self && !self->dragged_) self->turn(kNudgeDegrees);
        });
    }
}

void ButtonAimScript::start() {
    m_ball = engine().findObjectOfType<WhiteBall>();
    const std::vector<PoolCue*> cues = engine().findObjectsOfType<PoolCue>(true);
    m_cue = cues.empty() ? nullptr : cues.front();
}

void ButtonAimScript::update() {
    const platform::Button* button = getComponent<platform::Button>();
    const bool pressed = button && button->isPressed();
    const Vec2 at = engine().input().mousePosition();
    if (!pressed) {
        held_ = false;
        return;
    }
    if (!held_) {
        held_ = true;
        // Cleared at the next press, not at the release, so the click that ends a drag still finds
        // it set.
        dragged_ = false;
        pressedAt_ = last_ = at;
        return;
    }
    if (!dragged_ && std::abs(at.x - pressedAt_.x) > kDragSlop) {
        // The slop was the drag's start: it turns too.
        dragged_ = true;
        // With a press at 100 and the pointer now at 106, the whole 6 pixels count: a turn of -0.3
        // degrees.
        last_ = pressedAt_;
    }
    // Right along the wheel turns the aim clockwise seen from above.
    if (dragged_ && at.x != last_.x) turn(-(at.x - last_.x) * kDegreesPerPixel);
    last_ = at;
}

void ButtonAimScript::turn(float degrees) {
    if (WhiteBall* ball = m_ball.get()) {
        ball->transform().rotate(Vec3(0, 1, 0), degrees);
        if (RunState::of(engine()).sacarBolaBlanca) restrictBreak(ball->transform());
    }
    // Asked last, once the ball has its final, restricted yaw.
    if (PoolCue* cue = m_cue.get()) cue->requestRotateRPC();
}

void ButtonAimScript::restrictBreak(platform::Transform& ball) {
    // Snaps to the nearer end of the allowed half: 200 becomes 180 and 300 becomes 0, while 180.5
    // stays within the one degree of slack.
    const float y = ball.eulerAngles().y;
    if (y > 181 && y < 270)
        ball.setRotation(platform::angleAxis(180, Vec3(0, 1, 0)));
    else if (y >= 270 && y < 360)
        ball.setRotation(platform::angleAxis(0, Vec3(0, 1, 0)));
}
