#pragma once
// The cue ball: takes the shot's impulse and announces the shot, reports the first ball it
// touches, can be placed by hand when the rules allow (within its Constraint), and is cleared
// and handed from player to player by the referee.

#include <cstdint>

#include "table/CueBallContacts.h"
#include "table/PoolBall.h"

class Constraint;

class WhiteBall : public PoolBall {
public:
    platform::SphereCollider* sphereCollider = nullptr;
    // Screen position (x, y) and depth (z) of the ball when a drag starts.
    platform::Vec3 screenPoint{0};
    // World offset between the ball and the touch point when a drag starts.
    platform::Vec3 offset{0};
    bool m_mouseDown = false;
    // The PoolCue attached to this ball (its object is shown and hidden with the drag). Held as
    // a component so that the table needs nothing of the cue's folder.
    platform::Ref<platform::Component> m_cue;
    Constraint* m_constraint = nullptr;
    bool m_hitBall = false;
    platform::Ref<PoolBall> m_targetBall;
    platform::Vec3 m_targetPos{0};
    // Layers whose colliders block a placement by hand.
    std::uint32_t layermask = 0;
    // The referee allows a ball-in-hand drag.
    bool foul = true;
    // The last judged shot pocketed the cue ball.
    bool sacar = true;
    // What the ball touched since its last stroke, for every table's referee.
    CueBallContacts contacts;

    void fireBall(platform::Vec3 vec);
    void fireBallRPC(platform::Vec3 vec) { fireBall(vec); }
    void DispararTuto(platform::Vec3 vec);
    void setTarget(PoolBall* ball, platform::Vec3 targetPos);
    float getRadius() const;
    void setPoolCue(platform::Component* cue);
    bool isRolling() const { return m_state == State::ROLL; }
    void clear();
    void reset();
    void stopBall();
    void PonerKinematic();
    void onBallStop() override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onCollisionEnter(const platform::Collision& collision) override;

private:
    void ballInHand();
    bool mayStartDrag() const;
    void startDrag();
    void moveDrag();
    void endDrag();
    void showCue(bool shown);
    // World point under the pointer at the depth the drag started with.
    platform::Vec3 pointerWorld(const platform::Camera& camera) const;
    void strike(platform::Vec3 vec);
};
