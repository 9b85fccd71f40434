#include "rules/OfficialThreeCushion.h"

#include <utility>

#include "common/MatchContext.h"
#include "core/BasePlayer.h"
#include "platform/render.h"
#include "table/WhiteBall.h"

namespace {

constexpr RuleText kWhiteBall{": WHITE BALL", ": BOLA BLANCA"};
constexpr RuleText kYellowBall{": YELLOW BALL", ": BOLA AMARILLA"};

}  // namespace

bool OfficialThreeCushion::madePoint() const {
    const WhiteBall* white = m_whiteBall.get();
    return white && white->contacts.threeCushionPoint();
}

void OfficialThreeCushion::changeTurnRPC(bool foul, int turn) {
    const BasePlayer* next = playerAt(turn);
    if (next && turn != cueBallSeat_) {
        swapCueBalls();
        cueBallSeat_ = turn;
    }
    PoolGameScript3Bandas::changeTurnRPC(foul, turn);
    // Whose ball is struck must be plain at every change: the two cue balls look alike at a
    // glance across the table.
    if (next)
        hubOf(*this).showTitleCard(next->playerName + shown(turn == 0 ? kWhiteBall : kYellowBall));
}

void OfficialThreeCushion::swapCueBalls() {
    WhiteBall* white = m_whiteBall.get();
    platform::GameObject* found = engine().find(kOtherCueBall);
    PoolBall* other = found ? found->getComponent<PoolBall>() : nullptr;
    if (!white || !other) return;
    platform::Transform& a = white->transform();
    platform::Transform& b = other->transform();
    const platform::Vec3 at = a.position();
    const platform::Quat facing = a.rotation();
    a.setPosition(b.position());
    a.setRotation(b.rotation());
    b.setPosition(at);
    b.setRotation(facing);
    // Moved by hand, not rolled: the next step must not read the jump as speed.
    white->lastPosition = a.position();
    other->lastPosition = b.position();
    other->rotationFinal = facing;
    auto* shownWhite = white->getComponent<platform::MeshRenderer>();
    auto* shownOther = other->getComponent<platform::MeshRenderer>();
    if (shownWhite && shownOther) std::swap(shownWhite->properties, shownOther->properties);
}
