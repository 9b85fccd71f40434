#pragma once
// Every ball on the table, the cue ball included: its identity (group, snooker colour, number),
// the motion flag the referee polls to know when a shot is over, a speed measured from
// displacement, contact reports to the hub, and removal when pocketed.

#include <string>

#include "common/GameTraits.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/runtime.h"

class PoolBall : public platform::Component {
public:
    enum class BallType { STRIPE = 0, SOLID = 1, BLACK = 2, WHITE = 3 };
    enum class BallSnookerType {
        RED = 0,
        YELLOW = 1,
        GREEN = 2,
        BROWN = 3,
        BLUE = 4,
        PURPLE = 5,
        BLACK = 6
    };
    enum class State { IDLE = 0, ROLL = 1, DONE = 2 };

    BallSnookerType ballSnookerType = BallSnookerType::RED;
    BallType ballType = BallType::STRIPE;
    // Torque added when the cue ball is struck (spin).
    platform::Vec3 ballTorque{0};
    platform::Rigidbody* m_rigidbody = nullptr;
    platform::Vec3 m_initalPos{0};
    // The game of the ball's scene, read as the ball starts.
    GameTraits game;
    // Cushion contacts since the referee last cleared them.
    int numWalls = 0;
    platform::Quat m_initalRot{1, 0, 0, 0};
    State m_state = State::IDLE;
    // Speed (distance per second × 3.6) below which the ball counts as slow.
    float minSpeed = 0.5f;
    float m_slowTime = 0;
    // Seconds below minSpeed after which a rolling ball is done.
    float slowTime = 1;
    platform::Vec3 lastPosition{0};
    bool ballHit = false;
    float Speed = 0;
    bool hitWall = false;
    bool pocketed = false;
    int ballIndex = -1;
    platform::Quat rotationFinal{1, 0, 0, 0};
    bool quieroParar = false;
    // The referee decides after the shot whether this ball stays down or goes back on the
    // table, so a pocketed one is kept in the scene, off the table, until then.
    bool keptWhenPocketed = false;

    // Called by a pocket after the hub heard of the pocketing.
    void enterPocket();
    // Back on its spot, or on the nearest free place behind it when a ball is there.
    void resetBall();
    // Back on the table at rest at `at` (a place the caller found free).
    void placeOnTable(platform::Vec3 at);
    bool isDoneRolling() const { return m_state == State::IDLE || m_state == State::DONE; }
    virtual void onBallStop();
    void onQuieroParar();
    void onFireBall();
    bool isCueBall() const;

    // The lowest ballIndex of the object balls still on the table (not the cue ball, not
    // pocketed); 1000 when none is left. Nine-ball's ball on, for the cue, the referee and the
    // computer alike.
    static int lowestIndexOnTable(platform::Engine& engine);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const platform::Collision& collision) override;

    void zeroMotion();
    // A pocketed ball is off the table: its collider neither touches nor triggers anything.
    void setOnTable(bool on);
    platform::Vec3 currentVelocity() const;
    // The orientation every reset and stop faces a ball to.
    static platform::Quat restOrientation();
};
