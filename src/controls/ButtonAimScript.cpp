#include "controls/ButtonAimScript.h"

#include "common/RunState.h"
#include "core/PoolGameScript.h"
#include "cue/PoolCue.h"
#include "table/WhiteBall.h"

using platform::Vec3;

void ButtonAimScript::awake() {
    if (platform::Button* button = getComponent<platform::Button>()) {
        const platform::Ref<ButtonAimScript> self(this);
        button->onClick.addListener([self] {
            if (self) self->ButtonMover90GradosCue();
        });
    }
}

void ButtonAimScript::start() {
    m_ball = engine().findObjectOfType<WhiteBall>();
    const std::vector<PoolCue*> cues = engine().findObjectsOfType<PoolCue>(true);
    m_cue = cues.empty() ? nullptr : cues.front();
}

void ButtonAimScript::ButtonMover90GradosCue() {
    if (WhiteBall* ball = m_ball.get()) {
        ball->transform().rotate(Vec3(0, 1, 0), 90);
        if (RunState::of(engine()).sacarBolaBlanca) restrictBreak(ball->transform());
    }
    if (PoolCue* cue = m_cue.get()) cue->requestRotateRPC();
}

void ButtonAimScript::restrictBreak(platform::Transform& ball) {
    const float y = ball.eulerAngles().y;
    if (y > 181 && y < 270)
        ball.setRotation(platform::angleAxis(180, Vec3(0, 1, 0)));
    else if (y >= 270 && y < 360)
        ball.setRotation(platform::angleAxis(0, Vec3(0, 1, 0)));
}
