#pragma once
// An invisible ghost ball on a preview layer (TableLayers::GhostBall, GhostWhite): struck once by
// the shot preview or the shot search, then left to the physics world. It reports whether it has
// touched another ghost (bolaGolpeada) or anything at all (SabeDir), which is how a preview learns
// its result.

#include "platform/math.h"
#include "platform/physics.h"
#include "platform/runtime.h"

class PoolGhostBall : public platform::Component {
public:
    enum class State { IDLE = 0, ROLL = 1, DONE = 2 };
    platform::Rigidbody* m_rigidbody = nullptr;
    State m_state = State::IDLE;
    // Speed (distance per second × 3.6) below which the ghost counts as slowing down.
    float minSpeed = 0.5f;
    // Seconds spent below minSpeed while rolling; never reset.
    float m_slowTime = 0;
    // Seconds below minSpeed after which the ghost is done.
    float slowTime = 1;
    platform::Vec3 lastPosition{0};
    // Speed over the last physics step, distance per second × 3.6.
    float Speed = 0;
    // Touched another ghost ball since last cleared.
    bool bolaGolpeada = false;
    // Touched anything since last cleared.
    bool SabeDir = false;
    // Seen moving since the last preview start.
    bool posPredecida = false;

    // Makes the body dynamic and gives it `vec` as one instantaneous impulse.
    void SimularDisparo(platform::Vec3 vec);
    void onFireBall();
    virtual void onBallStop();
    bool isDoneRolling() const { return m_state == State::DONE; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const platform::Collision& collision) override;

private:
    void zeroMotion();
};
