#include "rules/OfficialSnooker.h"

#include <algorithm>
#include <cstdlib>

#include "common/MatchContext.h"
#include "core/BasePlayer.h"
#include "rules/PoolGameScriptSnooker.h"
#include "table/FreeSpot.h"
#include "table/WhiteBall.h"

using platform::Vec3;
using Colour = OfficialSnooker::Colour;

namespace {

constexpr RuleText kGreat{"GREAT!", "¡GENIAL!"};
constexpr RuleText kTurnDone{"Turn Done.", "Fin del turno!"};
constexpr RuleText kNoBallTouched{"FOUL - No ball touched.", "FALTA - No has tocado ninguna bola."};
constexpr RuleText kWrongBallFirst{"FOUL - Wrong ball struck first.",
                                   "FALTA - La primera bola golpeada no era la buena."};
constexpr RuleText kWrongBallPotted{"FOUL - Wrong ball pocketed.", "FALTA - Bola mala metida."};
constexpr RuleText kCueBallPotted{"FOUL - White ball pocketed.", "FALTA - Bola blanca metida."};
constexpr RuleText kToTheOpponent{" points to the opponent", " puntos para el rival"};
constexpr RuleText kFreeBall{"FREE BALL!", "¡BOLA LIBRE!"};
constexpr RuleText kBlackRespotted{"Tie: the black is re-spotted.",
                                   "Empate: la negra vuelve a su punto."};

constexpr Colour kHighestFirst[] = {Colour::BLACK, Colour::PURPLE, Colour::BLUE,
                                    Colour::BROWN, Colour::GREEN,  Colour::YELLOW};

int valueOf(const PoolBall& ball) {
    return PoolGameScriptSnooker::value(ball.ballSnookerType);
}

bool isRed(const PoolBall& ball) {
    return ball.ballSnookerType == Colour::RED && !ball.isCueBall();
}

bool onTheTable(const PoolBall* ball) {
    return ball && !ball->pocketed && ball->gameObject().activeInHierarchy();
}

// Distance from `p` to the segment from `a` to `b`, across the cloth.
float distanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    const platform::Vec2 ab(b.x - a.x, b.z - a.z), ap(p.x - a.x, p.z - a.z);
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    const float t = length2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / length2, 0.0f, 1.0f) : 0;
    const platform::Vec2 off = ap - ab * t;
    return std::sqrt(off.x * off.x + off.y * off.y);
}

}  // namespace

void OfficialSnooker::start() {
    PoolGameScript::start();
    redsLeft_ = 0;
    colours_ = {};
    for (const platform::Ref<PoolBall>& ref : m_balls)
        if (PoolBall* ball = ref.get(); ball && !ball->isCueBall()) {
            if (isRed(*ball))
                ++redsLeft_;
            else
                colours_[std::size_t(ball->ballSnookerType)] = ball;
        }
    on_ = On::Red;
    nextColour_ = Colour::YELLOW;
    freeBall_ = false;
}

void OfficialSnooker::onEnable() {
    PoolGameScript::onEnable();
    hubOf(*this).onFireBall.subscribe(this, &OfficialSnooker::onStrike);
}

void OfficialSnooker::onDisable() {
    hubOf(*this).onFireBall.unsubscribe(this, &OfficialSnooker::onStrike);
    PoolGameScript::onDisable();
}

void OfficialSnooker::onStrike() {
    touched_ = false;
    firstRed_ = false;
    first_.reset();
    pottedColours_.clear();
    redsPotted_ = 0;
    nominated_.reset();
    // The computer nominates the ball its cue is laid on; a person nominates by the ball he
    // strikes first.
    const BasePlayer* shooter = m_currentPlayer.get();
    const WhiteBall* white = m_whiteBall.get();
    if (shooter && white && shooter->playerName.find("AI") != std::string::npos)
        if (PoolBall* aimed = white->m_targetBall.get(); aimed && !aimed->isCueBall())
            nominated_ = aimed;
}

void OfficialSnooker::handleFirstBallHitByWhiteBall(PoolBall* ball) {
    if (touched_ || !ball) return;
    touched_ = true;
    firstRed_ = isRed(*ball);
    if (!firstRed_) first_ = ball;
}

void OfficialSnooker::enterPocket(PoolBall* ball) {
    if (!ball || ball->isCueBall() || ball->pocketed) return;
    // A ball that hung in the jaws and drops after the shot was judged was potted by no stroke:
    // a colour goes back, as a referee replaces a ball that falls by itself; a red stays down.
    if (m_state != State::ROLLING) {
        if (isRed(*ball))
            --redsLeft_;
        else
            toRespot_.emplace_back(ball);
        return;
    }
    if (isRed(*ball)) {
        ++redsPotted_;
        --redsLeft_;
        return;
    }
    for (const platform::Ref<PoolBall>& p : pottedColours_)
        if (p.get() == ball) return;
    pottedColours_.emplace_back(ball);
}

PoolBall* OfficialSnooker::colourBall(Colour c) const {
    return colours_[std::size_t(c)].get();
}

PoolBall* OfficialSnooker::nominated() const {
    PoolBall* ball = nominated_ ? nominated_.get() : first_.get();
    return ball && !isRed(*ball) && !ball->isCueBall() ? ball : nullptr;
}

bool OfficialSnooker::isOnItself(const PoolBall& ball) const {
    switch (on_) {
        case On::Red:
            return isRed(ball);
        case On::Colour:
            return !isRed(ball) && &ball == nominated();
        case On::Clearance:
            return !isRed(ball) && ball.ballSnookerType == nextColour_;
    }
    return false;
}

bool OfficialSnooker::isFreeBall(const PoolBall& ball) const {
    return freeBall_ && !isOnItself(ball) && &ball == nominated();
}

bool OfficialSnooker::isOn(const PoolBall& ball) const {
    return isOnItself(ball) || isFreeBall(ball);
}

int OfficialSnooker::onValue() const {
    switch (on_) {
        case On::Red:
            return 1;
        case On::Colour:
            return nominated() ? valueOf(*nominated()) : 0;
        case On::Clearance:
            return PoolGameScriptSnooker::value(nextColour_);
    }
    return 0;
}

int OfficialSnooker::pointsLeft() const {
    int points = redsLeft_ * (1 + PoolGameScriptSnooker::value(Colour::BLACK));
    if (on_ == On::Colour) points += PoolGameScriptSnooker::value(Colour::BLACK);
    const Colour from = on_ == On::Clearance ? nextColour_ : Colour::YELLOW;
    for (int c = int(from); c <= int(Colour::BLACK); ++c)
        points += PoolGameScriptSnooker::value(Colour(c));
    return points;
}

bool OfficialSnooker::handleFouls() {
    const RuleText* reason = nullptr;
    foulPoints_ = 0;
    auto offence = [&](const RuleText& why, int value) {
        if (!reason) reason = &why;
        foulPoints_ = std::max({foulPoints_, 4, onValue(), value});
    };
    if (!touched_)
        offence(kNoBallTouched, 0);
    else if (firstRed_ ? on_ != On::Red : !first_ || !isOn(*first_))
        offence(kWrongBallFirst, firstRed_ || !first_ ? 1 : valueOf(*first_));
    if (redsPotted_ > 0 && on_ != On::Red) offence(kWrongBallPotted, 1);
    bool onPotted = false;
    for (const platform::Ref<PoolBall>& ref : pottedColours_)
        if (const PoolBall* ball = ref.get()) {
            if (isOn(*ball))
                onPotted = true;
            else
                offence(kWrongBallPotted, valueOf(*ball));
        }
    if (m_whiteEnteredPocket) offence(kCueBallPotted, 0);

    points_ = 0;
    if (!reason) {
        // A free ball potted in the reds counts as one more red.
        if (on_ == On::Red) points_ = redsPotted_ + (onPotted ? 1 : 0);
        if (on_ != On::Red && onPotted) points_ = onValue();
    }
    // Every colour down goes back, but the ball on of the clearance potted fairly.
    toRespot_.clear();
    clearedColour_ = false;
    for (Colour c : kHighestFirst)
        for (const platform::Ref<PoolBall>& ref : pottedColours_)
            if (PoolBall* ball = ref.get(); ball && ball->ballSnookerType == c) {
                if (!reason && on_ == On::Clearance && isOnItself(*ball))
                    clearedColour_ = true;
                else
                    toRespot_.emplace_back(ball);
            }

    if (reason) {
        tipoFalta = 1;
        showFoulCard(*reason, foulPoints_);
    } else if (points_ > 0) {
        tipoFalta = -1;
        showTitleCard(kGreat);
    } else {
        tipoFalta = 0;
        showTitleCard(kTurnDone);
    }
    m_foul = tipoFalta != -1;
    if (WhiteBall* white = m_whiteBall.get()) white->sacar = m_whiteEnteredPocket;
    return m_foul;
}

void OfficialSnooker::passTurn(bool) {
    const bool foul = tipoFalta == 1;
    const int shooterSeat = m_playerTurn;
    int& shooterScore = shooterSeat == 0 ? match().puntosP1 : match().puntosP2;
    int& opponentScore = shooterSeat == 0 ? match().puntosP2 : match().puntosP1;
    const bool onTheBlack = on_ == On::Clearance && nextColour_ == Colour::BLACK;
    const bool cueBallDown = m_whiteEnteredPocket;

    if (foul)
        opponentScore += foulPoints_;
    else
        shooterScore += points_;

    // What is on next.
    if (foul || points_ == 0)
        on_ = redsLeft_ > 0 ? On::Red : On::Clearance;
    else if (on_ == On::Red)
        on_ = On::Colour;
    else if (on_ == On::Colour)
        on_ = redsLeft_ > 0 ? On::Red : On::Clearance;
    if (clearedColour_ && nextColour_ != Colour::BLACK) nextColour_ = after(nextColour_);

    if (foul || points_ == 0) flipTurn();

    // With only the black left, the first score or foul decides the frame; a tie brings the
    // black back.
    if (onTheBlack && (foul || points_ > 0)) {
        if (match().puntosP1 != match().puntosP2) {
            endFrame(MatchEnd::LastBlack);
            return;
        }
        if (PoolBall* black = colourBall(Colour::BLACK);
            black &&
            std::none_of(toRespot_.begin(), toRespot_.end(),
                         [black](const platform::Ref<PoolBall>& b) { return b.get() == black; }))
            toRespot_.emplace_back(black);
        showTitleCard(kBlackRespotted);
    }

    freeBall_ = foul && !cueBallDown && snookered();
    if (freeBall_) showTitleCard(kFreeBall);

    // The computer reads what it may aim at from the players' flags: a colour when one is on,
    // and under a free ball, whose nomination the colour it aims at then is.
    for (const platform::Ref<BasePlayer>& ref : m_players)
        if (BasePlayer* p = ref.get()) {
            p->bonusBall = p == m_currentPlayer.get() && (on_ == On::Colour || freeBall_);
            p->libertadSnooker = redsLeft_ == 0;
        }

    // The player at the table whom the points left cannot catch takes the frame; the trailing
    // player is never denied his visit.
    const int lead = m_playerTurn == 0 ? match().puntosP1 - match().puntosP2
                                       : match().puntosP2 - match().puntosP1;
    if (lead > pointsLeft()) endFrame(MatchEnd::LeadOutOfReach);
}

void OfficialSnooker::endFrame(MatchEnd why) {
    const int seat = match().puntosP1 > match().puntosP2 ? 0 : 1;
    endMatch(seat, seat, kWins, why);
}

void OfficialSnooker::update() {
    PoolGameScript::update();
    if (m_gameover) return;
    // A colour in a pocket leaves the table until it is put back: left in the pocket's mouth it
    // would block the pocket for the balls still to come.
    for (const platform::Ref<PoolBall>& ref : colours_)
        if (PoolBall* ball = ref.get(); ball && ball->pocketed && ball->gameObject().activeSelf())
            ball->gameObject().setActive(false);
}

void OfficialSnooker::respotBalls() {
    std::vector<platform::Ref<PoolBall>> pending;
    pending.swap(toRespot_);
    for (const platform::Ref<PoolBall>& ref : pending)
        if (PoolBall* ball = ref.get()) respot(*ball);
}

void OfficialSnooker::respot(PoolBall& ball) {
    const float r = FreeSpot::radiusOf(ball);
    const std::vector<Vec3> others = FreeSpot::othersOnTable(ball);
    Vec3 at = ball.m_initalPos;
    if (!FreeSpot::isFree(at, r, others)) {
        bool found = false;
        for (Colour c : kHighestFirst)
            if (const PoolBall* owner = colourBall(c);
                owner && FreeSpot::isFree(owner->m_initalPos, r, others)) {
                at = owner->m_initalPos;
                found = true;
                break;
            }
        if (!found) at = FreeSpot::forBall(ball, ball.m_initalPos);
    }
    // On its place before it rejoins the table, so that it never reappears in the pocket.
    ball.placeOnTable(at);
    ball.gameObject().setActive(true);
}

bool OfficialSnooker::snookered() const {
    const WhiteBall* white = m_whiteBall.get();
    if (!white) return false;
    // Only a ball not on snookers: a red in front of another is a red to strike.
    std::vector<const PoolBall*> on, notOn;
    for (const platform::Ref<PoolBall>& ref : m_balls) {
        const PoolBall* ball = ref.get();
        if (!onTheTable(ball) || ball->isCueBall()) continue;
        const bool isOnNext =
            on_ == On::Red ? isRed(*ball) : !isRed(*ball) && ball->ballSnookerType == nextColour_;
        (isOnNext ? on : notOn).push_back(ball);
    }
    if (on.empty()) return false;
    const float r = white->getRadius();
    const Vec3 c = white->transform().position();
    for (const PoolBall* target : on) {
        const Vec3 t = target->transform().position();
        Vec3 d(t.x - c.x, 0, t.z - c.z);
        d = platform::normalizeOrZero(d);
        const Vec3 side(-d.z, 0, d.x);
        bool bothSides = true;
        // The cue ball's centre on its way to graze the target on each side.
        for (float s : {1.0f, -1.0f}) {
            const Vec3 graze = t + side * (s * 2 * r * 0.999f);
            for (const PoolBall* other : notOn)
                if (distanceToSegment(other->transform().position(), c, graze) < 2 * r)
                    bothSides = false;
        }
        if (bothSides) return false;
    }
    return true;
}

void OfficialSnooker::showFoulCard(const RuleText& reason, int points) {
    hubOf(*this).showTitleCard(shown(reason) + " " + std::to_string(points) +
                               shown(kToTheOpponent));
}
