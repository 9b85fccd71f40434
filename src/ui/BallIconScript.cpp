/*
 * Listens to the match hub while enabled and keeps three things in step: the ball icons, the
 * eight-ball groups and the seats' name labels. A pocketed ball greys its icon and, under the
 * game's own rules, may settle the groups, while onGroupChosen takes them from the referee
 * instead. Both paths set colorAsignado, which lets the groups be settled once and lets update()
 * show the panel at a pause.
 */
#include "ui/BallIconScript.h"

#include "common/MatchContext.h"
#include "table/PoolBall.h"

void BallIconScript::awake() {
    if (controlBall) controlBall->setActive(false);
    isShow = false;
}

void BallIconScript::onEnable() {
    hubOf(*this).onBallEnterPocket.subscribe(this, &BallIconScript::onEnterPocket);
    hubOf(*this).onPlayerTurn.subscribe(this, &BallIconScript::onPlayerTurn);
    hubOf(*this).onSetStripesOrSolids.subscribe(this, &BallIconScript::onGroupChosen);
}

// Mirrors onEnable pair by pair, so a disabled panel hears nothing; m_playerTurn then keeps the
// last seat it was told.
void BallIconScript::onDisable() {
    hubOf(*this).onBallEnterPocket.unsubscribe(this, &BallIconScript::onEnterPocket);
    hubOf(*this).onPlayerTurn.unsubscribe(this, &BallIconScript::onPlayerTurn);
    hubOf(*this).onSetStripesOrSolids.unsubscribe(this, &BallIconScript::onGroupChosen);
}

void BallIconScript::update() {
    const float scale = engine().time().timeScale;
    // Only a time scale of exactly 0 opens the panel and only exactly 1 closes it; a value in
    // between leaves it as it is. isShow keeps setActive from being called every frame.
    if (scale == 0.0f && colorAsignado && !isShow) {
        isShow = true;
        if (controlBall) controlBall->setActive(true);
    } else if (scale == 1.0f && isShow) {
        isShow = false;
        if (controlBall) controlBall->setActive(false);
    }
}

void BallIconScript::onEnterPocket(const std::string& /*pocketIndex*/, PoolBall* ball) {
    if (!ball) return;
    if (ball->ballType == PoolBall::BallType::BLACK || ball->ballType == PoolBall::BallType::WHITE)
        return;
    const int n = ball->ballIndex;
    platform::Image* icon = nullptr;
    // Ball 11 greys rayadas[2]; a number outside both ranges has no icon.
    if (n >= 1 && n <= 7) icon = lisas[std::size_t(n - 1)];
    if (n >= 9 && n <= 15) icon = rayadas[std::size_t(n - 9)];
    // The platform's grey times 0.7, alpha included.
    if (icon) icon->color = platform::Color{0.35f, 0.35f, 0.35f, 0.7f};
    if (colorAsignado || MatchContext::of(*this).game.groupsFromReferee) return;
    // Set before the hub is told, so onGroupChosen returns at once if the announcement comes back
    // to this component.
    colorAsignado = true;
    // The two tests are opposites, so the seats get different groups. If seat 0 pockets ball 11,
    // seat 0 is given stripes (true) and seat 1, from 0 ^ 1, solids (false). The seat has to be 0
    // or 1 for this.
    hubOf(*this).setStripesOrSolids(m_playerTurn, n > 8);
    hubOf(*this).setStripesOrSolids(m_playerTurn ^ 1, n < 9);
    placeLabels(m_playerTurn, n > 8);
}

void BallIconScript::onGroupChosen(int seat, bool stripes) {
    // The referee tells both seats; the first names them both.
    if (colorAsignado || !MatchContext::of(*this).game.groupsFromReferee) return;
    colorAsignado = true;
    placeLabels(seat, stripes);
}

void BallIconScript::placeLabels(int seat, bool stripes) {
    if (!TextP1 || !TextP2) return;
    // The row for the named seat; the other seat gets the remaining one.
    const float taken = float(stripes ? posYUp : posYAbajo);
    const float other = float(stripes ? posYAbajo : posYUp);
    platform::Transform& p1 = TextP1->transform();
    platform::Transform& p2 = TextP2->transform();
    const platform::Vec3 column = p1.localPosition();
    if (seat == 0) {
        p1.setLocalPosition({column.x, taken, column.z});
        const platform::Vec3 q = p2.localPosition();
        p2.setLocalPosition({q.x, other, q.z});
    } else if (seat == 1) {
        p2.setLocalPosition({column.x, taken, column.z});
        p1.setLocalPosition({column.x, other, column.z});
    }
}
