/*
 * Turns pointer input into the yaw of the cue ball while this player holds the turn. The per-frame
 * step latches a press that began off the user interface, and while the pointer stays down it runs
 * one of two turning schemes picked by the run state. Both schemes set the ball's rotation first,
 * limit it where the break applies, and ask the cue for a new aim last. Firing hides the controls
 * until the next turn raises them again.
 */
#include "controls/HumanPlayer.h"

#include "common/RunState.h"
#include "core/PoolGameScript.h"
#include "cue/PoolCue.h"
#include "table/WhiteBall.h"

using platform::Vec3;

namespace {

// Rest height of the ball centres: the new scheme aims on this plane.
constexpr float kBallHeight = -2.3f;
// How far the old scheme's pointer ray looks for blocking objects.
constexpr float kBlockReach = 1000;

// Replaces the whole rotation, so any pitch or roll the ball had is dropped along with the old
// yaw.
void setYaw(platform::Transform& t, float degrees) {
    t.setRotation(platform::angleAxis(degrees, Vec3(0, 1, 0)));
}

}  // namespace

void HumanPlayer::start() {
    BasePlayer::start();
    moverCue = false;
    sacarBolaBlanca = RunState::of(engine()).sacarBolaBlanca;
    engine().log().debug("PLAYER CREADO= " + gameObject().name());
}

// The base call comes first because it makes the cue active before the aim is requested. The break
// flag is read again each turn, since the rules can raise it mid-match, for example after a
// pocketed cue ball.
void HumanPlayer::onMyTurn() {
    BasePlayer::onMyTurn();
    engine().log().debug("ENABLE HUMANOOOO");
    sacarBolaBlanca = RunState::of(engine()).sacarBolaBlanca;
    // The aim line is drawn at once, before the first touch, at a ball worth hitting.
    if (PoolCue* cue = m_cue.get()) cue->aimAtNearestLegalBall();
}

void HumanPlayer::Disparar() {
    InterfazVisible = false;
    // Without this, the next unpaused step of the turn would set InterfazVisible back to true.
    hubActivado = false;
    if (PoolCue* cue = m_cue.get()) cue->requestFireRPC();
}

// ---------------------------------------------------------------- per frame

bool HumanPlayer::pressedThisFrame() const {
    const platform::Input& input = engine().input();
    if (input.getMouseButtonDown(0)) return true;
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.getTouch(i).phase == platform::TouchPhase::Began) return true;
    return false;
}

bool HumanPlayer::pointerHeld() const {
    const platform::Input& input = engine().input();
    if (input.getMouseButton(0)) return true;
    for (int i = 0; i < input.touchCount(); ++i) {
        const platform::TouchPhase phase = input.getTouch(i).phase;
        // A finger that rests without moving still counts as held, and one live finger is enough.
        if (phase != platform::TouchPhase::Ended && phase != platform::TouchPhase::Canceled)
            return true;
    }
    return false;
}

bool HumanPlayer::isPhone() const {
    const std::string& platform = engine().application().platform;
    return platform == "Android" || platform == "IPhonePlayer";
}

void HumanPlayer::update() {
    if (!m_myTurn || m_gameOver) return;
    if (!RunState::of(engine()).isPause) {
        // Only the press frame is tested: a drag that began on a control never turns the cue
        // ball, wherever it goes afterwards.
        if (pressedThisFrame() && !engine().input().isPointerOverUI()) moverCue = true;
        // The latch survives a pause untouched; if the pointer was released meanwhile, the first
        // step after it clears the latch without turning.
        if (moverCue) {
            if (!pointerHeld())
                moverCue = false;
            else if (RunState::of(engine()).isNuevoControl)
                RotarNuevo();
            else
                rotateBall();
        }
    }
    if (hubActivado) InterfazVisible = !RunState::of(engine()).isPause;
}

// ---------------------------------------------------------------- the two schemes

void HumanPlayer::rotateBall() {
    const platform::Input& input = engine().input();
    float a = input.getAxis("Mouse X");
    bool held = input.getMouseButton(0);
    if (isPhone()) {
        if (input.touchCount() == 0) {
            held = true;
            // With no touch the step still reaches turnBy, with 0 degrees.
            a = 0;
        } else if (const platform::Touch& touch = input.getTouch(0);
                   touch.phase == platform::TouchPhase::Moved) {
            held = true;
            a = touch.deltaPosition.x;
        } else {
            held = false;
            a = 0;
        }
    }

    bool blocked = false;
    if (const platform::Camera* camera = engine().mainCamera()) {
        platform::RaycastHit hit;
        blocked = engine().physics().raycast(camera->screenPointToRay(input.mousePosition()), hit,
                                             kBlockReach, layermask);
    }
    engine().log().debug(blocked ? "True" : "False");
    // With the pointer axis at 2, a speed of 5 and a step of 0.02 s, the turn is 0.2 degrees.
    if (!held || blocked) return;
    turnBy(a * rotationSpeed * engine().time().deltaTime());
}

void HumanPlayer::turnBy(float degrees) {
    if (WhiteBall* ball = m_ball.get()) {
        ball->transform().rotate(Vec3(0, 1, 0), degrees);
        if (!game.lesson && sacarBolaBlanca) restrictBreak(ball->transform());
    }
    if (PoolCue* cue = m_cue.get()) cue->requestRotateRPC();
}

void HumanPlayer::RotarNuevo() {
    engine().log().debug("PULSANDOLO");
    WhiteBall* ball = m_ball.get();
    if (const platform::Camera* camera = engine().mainCamera()) {
        const Vec3 w = camera->screenToWorldPoint(Vec3(engine().input().mousePosition(), 0));
        mousePos = Vec3(w.x, kBallHeight, w.z);
        if (ball) {
            // Level, so that a ball resting a hair off the table's plane is not tilted.
            Vec3 d = mousePos - ball->transform().position();
            d.y = 0;
            // The threshold is on the squared length: a pointer within about a millionth of a unit
            // of the ball's centre gives no direction, so the ball keeps its yaw.
            if (glm::dot(d, d) > 1e-12f) ball->transform().setRotation(platform::lookRotation(d));
        }
    }
    if (ball && sacarBolaBlanca) restrictBreak(ball->transform());
    if (PoolCue* cue = m_cue.get()) cue->requestRotateRPC();
}

void HumanPlayer::restrictBreak(platform::Transform& ball) {
    // A yaw of 200 becomes 180 and 300 becomes 0, while 90 stays as it is.
    const float y = ball.eulerAngles().y;
    if (y > 181 && y < 270)
        setYaw(ball, 180);
    else if (y > 271 && y < 360)
        setYaw(ball, 0);
}
