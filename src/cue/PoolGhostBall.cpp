/*
 * Moves one ghost ball of the shot preview and tracks its roll. An impulse starts the body,
 * physics steps measure its speed, and frame updates turn that speed into a rolling or finished
 * state. Hub events reach it only between enable and disable.
 */
#include "cue/PoolGhostBall.h"

#include <string>

#include "common/MatchContext.h"
#include "common/TableLayers.h"

using platform::Vec3;

namespace {

bool contains(const std::string& name, std::string_view part) {
    return name.find(part) != std::string::npos;
}

}  // namespace

void PoolGhostBall::awake() {
    m_rigidbody = getComponent<platform::Rigidbody>();
}

void PoolGhostBall::onEnable() {
    hubOf(*this).onBallStop.subscribe(this, &PoolGhostBall::onBallStop);
    hubOf(*this).onFireBall.subscribe(this, &PoolGhostBall::onFireBall);
}

void PoolGhostBall::onDisable() {
    hubOf(*this).onBallStop.unsubscribe(this, &PoolGhostBall::onBallStop);
    hubOf(*this).onFireBall.unsubscribe(this, &PoolGhostBall::onFireBall);
}

void PoolGhostBall::SimularDisparo(Vec3 vec) {
    if (!m_rigidbody) return;
    // A kinematic body ignores forces, so this must come before the impulse.
    m_rigidbody->setKinematic(false);
    m_rigidbody->addForce(vec, platform::ForceMode::Impulse);
}

void PoolGhostBall::onFireBall() {
    if (m_rigidbody) m_rigidbody->setKinematic(false);
    m_state = State::ROLL;
}

void PoolGhostBall::zeroMotion() {
    if (!m_rigidbody) return;
    m_rigidbody->setAngularVelocity(Vec3(0));
    m_rigidbody->setVelocity(Vec3(0));
    m_rigidbody->setAngularVelocity(Vec3(0));
}

void PoolGhostBall::onBallStop() {
    zeroMotion();
}

void PoolGhostBall::fixedUpdate() {
    const Vec3 position = transform().position();
    // Taken from the distance covered since the last physics step, so minSpeed is in the same
    // scaled unit: 0.01 units in 0.02 s gives 1.8.
    Speed = platform::distance(position, lastPosition) / engine().time().fixedDeltaTime * 3.6f;
    lastPosition = position;
}

void PoolGhostBall::update() {
    // One slow frame does not end the roll; slow time must add up past slowTime.
    if (m_state == State::ROLL && Speed < minSpeed) {
        m_slowTime += engine().time().deltaTime();
        if (m_slowTime > slowTime) m_state = State::DONE;
    }
    // The flag lets first motion start the roll once; otherwise leftover velocity would turn DONE
    // back into ROLL.
    if (!posPredecida && m_rigidbody && m_rigidbody->velocity() != Vec3(0)) {
        m_state = State::ROLL;
        posPredecida = true;
    }
}

void PoolGhostBall::onCollisionEnter(const platform::Collision& collision) {
    SabeDir = true;
    const platform::GameObject& other = *collision.gameObject;
    const Vec3 velocity = m_rigidbody ? m_rigidbody->velocity() : Vec3(0);
    if (contains(other.name(), "Wall")) hubOf(*this).ballHitWall(velocity);
    if (contains(other.name(), "Ball")) hubOf(*this).ballHitBall(velocity);
    if (TableLayers::isGhost(other.layer())) bolaGolpeada = true;
}
