#include "table/PoolBall.h"

#include <algorithm>
#include <charconv>

#include "common/MatchContext.h"
#include "table/FreeSpot.h"

using platform::Vec3;

namespace {

bool contains(const std::string& name, std::string_view part) {
    return name.find(part) != std::string::npos;
}

// The number after the first four characters of a ball's name ("Ball12" → 12); -1 when the
// tail is not a number, which scene content must not allow.
int numberFromName(const std::string& name) {
    int value = -1;
    const char* first = name.data() + 4;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last ? value : -1;
}

}  // namespace

int PoolBall::lowestIndexOnTable(platform::Engine& engine) {
    int lowest = 1000;
    for (const PoolBall* b : engine.findObjectsOfType<PoolBall>())
        if (b->ballType != BallType::WHITE && !b->pocketed) lowest = std::min(lowest, b->ballIndex);
    return lowest;
}

platform::Quat PoolBall::restOrientation() {
    return platform::quatFromEuler({0, 90, 0});
}

bool PoolBall::isCueBall() const {
    return contains(gameObject().name(), "White");
}

void PoolBall::awake() {
    m_rigidbody = getComponent<platform::Rigidbody>();
}

void PoolBall::onEnable() {
    hubOf(*this).onBallStop.subscribe(this, &PoolBall::onBallStop);
    hubOf(*this).onFireBall.subscribe(this, &PoolBall::onFireBall);
}

void PoolBall::onDisable() {
    hubOf(*this).onBallStop.unsubscribe(this, &PoolBall::onBallStop);
    hubOf(*this).onFireBall.unsubscribe(this, &PoolBall::onFireBall);
}

void PoolBall::start() {
    m_initalPos = transform().position();
    m_initalRot = transform().rotation();
    game = MatchContext::of(*this).game;
    const std::string& name = gameObject().name();
    if (name.size() > 4 && ballType != BallType::WHITE) {
        ballIndex = numberFromName(name);
        if (ballIndex < 0) engine().log().warning("ball " + name + " has no number in its name");
    }
    rotationFinal = transform().rotation();
}

void PoolBall::fixedUpdate() {
    const Vec3 position = transform().position();
    Speed = platform::distance(position, lastPosition) / engine().time().fixedDeltaTime * 3.6f;
    lastPosition = position;
}

void PoolBall::update() {
    if (!isCueBall()) {
        // A slow ball shows no spin or jitter: it holds the orientation it had when it slowed.
        if (Speed < minSpeed)
            transform().setRotation(rotationFinal);
        else
            rotationFinal = transform().rotation();
    }
    // The slow time is kept across rolls on purpose: a ball that once stayed slow long enough
    // is done on its first slow frame of any later roll.
    if (m_state == State::ROLL && Speed < minSpeed) {
        m_slowTime += engine().time().deltaTime();
        if (m_slowTime > slowTime) m_state = State::DONE;
    }
    if (quieroParar) onQuieroParar();
}

void PoolBall::onCollisionEnter(const platform::Collision& collision) {
    const std::string& partner = collision.gameObject->name();
    if (contains(partner, "Wall")) {
        hubOf(*this).ballHitWall(currentVelocity());
        hitWall = true;
        numWalls += 1;
    }
    if (contains(partner, "Ball")) m_state = State::ROLL;
    // In the tutorial only the cue ball's touch counts as a hit.
    if (contains(partner, game.lesson ? "White" : "Ball")) {
        ballHit = true;
        hubOf(*this).ballHitBall(currentVelocity());
    }
}

void PoolBall::enterPocket() {
    if (!m_rigidbody) return;
    pocketed = true;
    // Spin goes too: a ball left spinning would roll itself back out of the pocket.
    zeroMotion();
    m_state = State::DONE;
    // The cloth runs on under the pockets, so a ball that stays in the scene would sit in the
    // mouth: it could leave the trigger and enter again, be struck by a rolling ball, or be
    // woken inside the trigger by a hand-over. It is off the table until it is put back.
    setOnTable(false);
    const bool snookerColour =
        game.balls == GameTraits::Balls::Snooker && ballSnookerType != BallSnookerType::RED;
    if (ballType != BallType::WHITE && !snookerColour && !keptWhenPocketed)
        engine().destroy(gameObject());
}

void PoolBall::resetBall() {
    placeOnTable(FreeSpot::forBall(*this, m_initalPos));
}

void PoolBall::placeOnTable(Vec3 at) {
    pocketed = false;
    m_slowTime = 0;
    m_state = State::IDLE;
    transform().setPosition(at);
    transform().setRotation(restOrientation());
    setOnTable(true);
    if (m_rigidbody) {
        m_rigidbody->setConstraints(platform::RigidbodyConstraints::None);
        m_rigidbody->setKinematic(false);
        zeroMotion();
    }
}

void PoolBall::onBallStop() {
    if (isCueBall()) {
        zeroMotion();
        quieroParar = true;
    }
    zeroMotion();
    ballHit = false;
}

void PoolBall::onQuieroParar() {
    zeroMotion();
    quieroParar = false;
}

void PoolBall::onFireBall() {
    if (m_rigidbody) m_rigidbody->setKinematic(false);
    if (isCueBall()) m_state = State::ROLL;
}

void PoolBall::setOnTable(bool on) {
    if (auto* collider = getComponent<platform::SphereCollider>()) collider->setEnabled(on);
}

void PoolBall::zeroMotion() {
    if (!m_rigidbody) return;
    m_rigidbody->setVelocity(Vec3(0));
    m_rigidbody->setAngularVelocity(Vec3(0));
}

Vec3 PoolBall::currentVelocity() const {
    return m_rigidbody ? m_rigidbody->velocity() : Vec3(0);
}
