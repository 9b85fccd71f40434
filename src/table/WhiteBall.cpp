/*
 * Adds to the common ball what the cue ball needs: being struck, reporting what it meets and being
 * placed by hand. A shot goes through fireBall, which empties the contact list, pushes the body
 * and tells the hub; collisions then refill the list. A drag runs from startDrag through moveDrag
 * to endDrag, which gives back the gravity and collider that the drag switched off.
 */
#include "table/WhiteBall.h"

#include "common/MatchContext.h"
#include "common/RunState.h"
#include "common/TableLayers.h"
#include "platform/input.h"
#include "platform/render.h"
#include "table/Constraint.h"
#include "table/FreeSpot.h"

using platform::Vec3;

namespace {

bool contains(const std::string& name, std::string_view part) {
    return name.find(part) != std::string::npos;
}

}  // namespace

void WhiteBall::awake() {
    PoolBall::awake();
    sphereCollider = getComponent<platform::SphereCollider>();
    m_constraint = getComponent<Constraint>();
}

void WhiteBall::start() {
    PoolBall::start();
    // Left on, the constraint would clamp the ball into the placing area after every frame, even
    // during a shot.
    if (m_constraint) m_constraint->setEnabled(false);
    stopBall();
}

void WhiteBall::strike(Vec3 vec) {
    if (!m_rigidbody) return;
    // A kinematic body ignores forces, so the hold set by PonerKinematic is lifted before the
    // impulse.
    m_rigidbody->setKinematic(false);
    m_rigidbody->addForce(vec, platform::ForceMode::Impulse);
    m_rigidbody->addTorque(ballTorque, platform::ForceMode::Force);
}

void WhiteBall::fireBall(Vec3 vec) {
    // The base class carries slow time from one roll to the next; zeroed here, the cue ball must
    // again stay slow for longer than slowTime to be done.
    m_slowTime = 0;
    contacts.clear();
    strike(vec);
    m_state = State::ROLL;
    hubOf(*this).fireBall();
}

void WhiteBall::DispararTuto(Vec3 vec) {
    strike(vec);
}

void WhiteBall::setTarget(PoolBall* ball, Vec3 targetPos) {
    if (!ball) return;
    m_targetBall = ball;
    m_targetPos = Vec3(targetPos.x, transform().position().y, targetPos.z);
}

// Scaled by x alone, so the scale must be uniform: a radius of 0.5 at scale 0.25 gives 0.125.
float WhiteBall::getRadius() const {
    return sphereCollider ? sphereCollider->radius() * transform().localScale().x : 0.0f;
}

void WhiteBall::setPoolCue(platform::Component* cue) {
    if (m_cue && m_cue.get() != cue)
        m_cue->gameObject().setActive(false);
    else if (cue)
        cue->gameObject().setActive(true);
    m_cue = cue;
}

void WhiteBall::clear() {
    setOnTable(true);
    m_hitBall = false;
    if (m_rigidbody) m_rigidbody->setConstraints(platform::RigidbodyConstraints::None);
    m_slowTime = 0;
    m_state = State::IDLE;
    transform().setRotation(restOrientation());
    zeroMotion();
}

void WhiteBall::reset() {
    // Moved first, so that the ball comes back onto the table on its spot, or behind it when
    // a ball lies there.
    transform().setPosition(FreeSpot::forBall(*this, m_initalPos));
    clear();
    if (m_rigidbody) m_rigidbody->setKinematic(false);
}

void WhiteBall::stopBall() {
    transform().setRotation(restOrientation());
    zeroMotion();
}

void WhiteBall::PonerKinematic() {
    if (m_rigidbody) m_rigidbody->setKinematic(true);
}

void WhiteBall::onBallStop() {
    PoolBall::onBallStop();
    transform().setRotation(restOrientation());
}

void WhiteBall::onCollisionEnter(const platform::Collision& collision) {
    const std::string& partner = collision.gameObject->name();
    contacts.note(partner);
    if (contains(partner, "Ball"))
        if (PoolBall* ball = collision.gameObject->getComponent<PoolBall>()) {
            if (!m_hitBall) {
                hubOf(*this).whiteBallHitBall(false, ball);
                m_hitBall = true;
            }
            // The target is dropped once met, so touching it again reports nothing until setTarget
            // names it anew.
            if (m_targetBall.get() == ball) {
                hubOf(*this).ballHitBall(currentVelocity());
                m_targetBall.reset();
            }
        }
    if (game.lesson && contains(partner, "cushion") && m_hitBall) {
        hubOf(*this).ballHitWall(currentVelocity());
        hitWall = true;
        numWalls += 1;
    }
}

void WhiteBall::update() {
    // Run first, the drag sees the state the last frame left: a ball that turns DONE in this
    // update can be picked up from the next frame.
    ballInHand();
    PoolBall::update();
}

// ---------------------------------------------------------------- ball in hand

bool WhiteBall::mayStartDrag() const {
    return !RunState::of(engine()).isPause && foul && sacar && m_state != State::ROLL &&
           game.ballInHand;
}

void WhiteBall::ballInHand() {
    const platform::Input& input = engine().input();
    if (input.getMouseButtonDown(0) && mayStartDrag()) startDrag();
    if (input.getMouseButtonUp(0)) {
        if (m_mouseDown && foul && m_state != State::ROLL) endDrag();
    } else if (m_mouseDown && input.getMouseButton(0) && foul && m_state != State::ROLL) {
        moveDrag();
    }
}

Vec3 WhiteBall::pointerWorld(const platform::Camera& camera) const {
    const platform::Vec2 pointer = engine().input().mousePosition();
    // The pointer has no depth, so it borrows the ball's from the moment of the grab; startDrag
    // must set screenPoint before calling this.
    return camera.screenToWorldPoint(Vec3(pointer, screenPoint.z));
}

void WhiteBall::startDrag() {
    const platform::Camera* camera = engine().mainCamera();
    if (!camera) return;
    platform::RaycastHit hit;
    const platform::Ray ray = camera->screenPointToRay(engine().input().mousePosition());
    if (!engine().physics().raycast(ray, hit, camera->farClipPlane, TableLayers::NoGhosts)) return;
    if (!hit.gameObject || !hit.gameObject->compareTag("whiteBall")) return;
    if (m_constraint) m_constraint->setEnabled(true);
    // moveDrag switches the collider off, and under gravity the ball would then sink through the
    // cloth.
    if (m_rigidbody) m_rigidbody->setUseGravity(false);
    m_mouseDown = true;
    screenPoint = camera->worldToScreenPoint(transform().position());
    // Keeps the ball from jumping to the pointer: with the ball at x -11 and the pointer at -11.1
    // the offset is 0.1, so a pointer at -10.8 puts the ball at -10.7.
    offset = transform().position() - pointerWorld(*camera);
}

void WhiteBall::moveDrag() {
    const platform::Camera* camera = engine().mainCamera();
    if (!camera) return;
    Vec3 candidate = pointerWorld(*camera) + offset;
    candidate.y = transform().position().y;
    // At a blocked place the ball waits at its last position until the pointer reaches a free one.
    if (engine().physics().checkSphere(candidate, getRadius(), layermask)) return;
    transform().setPosition(candidate);
    if (sphereCollider) sphereCollider->setEnabled(false);
    showCue(false);
}

void WhiteBall::endDrag() {
    if (m_rigidbody) m_rigidbody->setUseGravity(true);
    if (m_constraint) m_constraint->setEnabled(false);
    showCue(true);
    m_mouseDown = false;
    if (sphereCollider) sphereCollider->setEnabled(true);
}

void WhiteBall::showCue(bool shown) {
    if (m_cue) m_cue->gameObject().setActive(shown);
}
