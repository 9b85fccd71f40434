#include "cue/PoolCue.h"

#include <algorithm>
#include <cmath>

#include "common/MatchContext.h"
#include "common/TableLayers.h"
#include "cue/AimGuide.h"
#include "cue/CapaFantasma.h"
#include "cue/CueStroke.h"
#include "table/Constraint.h"
#include "table/PoolBall.h"
#include "table/WhiteBall.h"

using platform::Vec3;

namespace {

bool contains(const std::string& name, std::string_view part) {
    return name.find(part) != std::string::npos;
}

// How far the aim cast looks, world units.
constexpr float kAimReach = 1000;
// Thin as a chalk line from the player's seat: the ghost ball shows the contact, not the line.
constexpr float kAimStartWidth = 0.04f, kAimEndWidth = 0.04f;
constexpr float kRingWidth = 0.028f, kPathWidth = 0.032f;
constexpr int kRingPoints = 48;
// Local z of the cue model at the lowest and at full power: drawn back as power grows.
constexpr float kModelZMin = -0.015f, kModelZMax = -0.065f;

// The cue ball under `parent`: the parent itself or one of its descendants.
WhiteBall* cueBallUnder(platform::Transform* parent) {
    return parent ? parent->gameObject().getComponentInChildren<WhiteBall>(true) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void PoolCue::awake() {
    m_initalPos = transform().localPosition();
    m_initalRot = transform().localRotation();
    m_whiteBall = cueBallUnder(transform().parent());

    platform::GameObject& reflect =
        scene().createObject("ReflectLine", poolCueGO ? poolCueGO.get() : &gameObject());
    auto& lr2 = reflect.addComponent<platform::LineRenderer>();
    if (lineRenderer) lr2.setMaterial(lineRenderer->material());
    reflect.transform().setLocalPosition(Vec3(0));
    reflect.setActive(false);
    m_lr2 = &lr2;

    const auto guideLine = [&](const char* name, float width, platform::Color colour) {
        platform::GameObject& object = scene().createObject(name, &gameObject());
        auto& line = object.addComponent<platform::LineRenderer>();
        if (lineRenderer) line.setMaterial(lineRenderer->material());
        line.setStartWidth(width);
        line.setEndWidth(width);
        line.setColors(colour, colour);
        object.setActive(false);
        return &line;
    };
    m_ghostRing = guideLine("GhostRing", kRingWidth, softened(kGreen));
    // Fading out along the run: the further it goes, the less the preview can promise.
    m_cuePath = guideLine("CuePath", kPathWidth, softened(kWhite));
    m_cuePath->setEndColor(platform::Color{1, 0.97f, 0.9f, 0.15f});

    if (platform::LineRenderer* line = lineRenderer.get()) {
        line->setColors(softened(kYellow), softened(kYellow));
        line->setStartWidth(kAimStartWidth);
        line->setEndWidth(kAimEndWidth);
        line->setPositionCount(2);
        if (m_whiteBall) line->setPosition(0, m_whiteBall->transform().position());
    }
    powerGhost = power;
}

void PoolCue::onEnable() {
    hubOf(*this).onBallStop.subscribe(this, &PoolCue::onBallStop);
    hubOf(*this).onGameStart.subscribe(this, &PoolCue::onStartGame);
    hubOf(*this).onGameOver.subscribe(this, &PoolCue::onGameOver);
    hubOf(*this).onActiveGhostLayer.subscribe(this, &PoolCue::onGhosLayer);
}

void PoolCue::onDisable() {
    hubOf(*this).onBallStop.unsubscribe(this, &PoolCue::onBallStop);
    hubOf(*this).onGameStart.unsubscribe(this, &PoolCue::onStartGame);
    hubOf(*this).onGameOver.unsubscribe(this, &PoolCue::onGameOver);
    hubOf(*this).onActiveGhostLayer.unsubscribe(this, &PoolCue::onGhosLayer);
}

void PoolCue::start() {
    game = MatchContext::of(*this).game;
    if (!game.lesson && cf) cf->Iniciar();
    if (platform::LineRenderer* line = lineRenderer.get()) {
        line->setStartWidth(kAimStartWidth);
        line->setEndWidth(kAimEndWidth);
    }
}

void PoolCue::update() {
    if (m_state != State::ROTATE) return;
    WhiteBall* white = m_whiteBall.get();
    if (m_requestRotate) {
        engine().log().debug("ENTRO EN RATACION DEL STICK");
        handleRotate();
        m_requestRotate = false;
    } else if (white && white->m_constraint && white->m_constraint->enabled()) {
        // The player is placing the cue ball: no aim, and the ghosts are parked off the table.
        setAimLineActive(false);
        setGuideActive(false);
        if (!game.lesson && cf) {
            cf->Limpiar(false);
            cf->InitiateCapaFantasma(Vec3(0), Vec3(100), Vec3(100));
        }
    }
    if (m_requestFire) {
        fireBallRPC();
        m_requestFire = false;
    }
}

// ---------------------------------------------------------------- requests

void PoolCue::requestRotate() {
    requestRotateRPC();
}
void PoolCue::requestRotateRPC() {
    m_requestRotate = true;
}
void PoolCue::requestFire() {
    requestFireRPC();
}
void PoolCue::requestFireRPC() {
    m_requestFire = true;
}

// ---------------------------------------------------------------- aim

bool PoolCue::previewAllowed() const {
    return activarCapaFantasma && !game.lesson && cf;
}

void PoolCue::clearPreview() {
    if (cf) cf->Limpiar(false);
}

void PoolCue::setAimColor(platform::Color c) {
    const platform::Color soft = softened(c);
    if (lineRenderer) lineRenderer->setColors(soft, soft);
    if (m_ghostRing) m_ghostRing->setColors(soft, soft);
}

void PoolCue::setAimLineActive(bool active) {
    if (lineRenderer) lineRenderer->gameObject().setActive(active);
}

void PoolCue::setGuideActive(bool active) {
    for (platform::LineRenderer* line : {m_ghostRing.get(), m_cuePath.get()})
        if (line) line->gameObject().setActive(active);
}

void PoolCue::drawGuide(Vec3 from, Vec3 aim, float contactDistance, const PoolBall& ball,
                        float radius) {
    AimGuide::Shot shot;
    shot.cue = from;
    shot.aim = aim;
    shot.contactDistance = contactDistance;
    shot.object = ball.transform().position();
    const WhiteBall* white = m_whiteBall.get();
    const float mass = white && white->m_rigidbody ? white->m_rigidbody->mass() : 0;
    // Before the slider is first touched the power reads nothing: the run is drawn for the
    // weakest stroke the sliders give.
    shot.speed = mass > 0 ? std::max(m_powerScalar, minPowerScalar) * power / mass : 0;
    shot.tipHeight = tip.offset.y;
    const AimGuide guide = AimGuide::plan(shot, cloth, cuePathLength);

    if (platform::LineRenderer* line = lineRenderer.get()) {
        line->setPosition(0, from);
        line->setPosition(1, guide.ghost - platform::normalizeOrZero(aim) * radius);
    }
    if (m_ghostRing) m_ghostRing->setPositions(AimGuide::circle(guide.ghost, radius, kRingPoints));
    if (m_cuePath) {
        const bool runs = !guide.cuePath.empty();
        if (runs) m_cuePath->setPositions(guide.cuePath);
        m_cuePath->gameObject().setActive(runs);
    }
    if (m_ghostRing) m_ghostRing->gameObject().setActive(true);
    if (previewAllowed()) cf->showContact(guide.ghost, shot.object);
}

void PoolCue::handleRotate() {
    // A person's aim: a computer's shown shot is no longer the one to be struck.
    m_shownBall.reset();
    WhiteBall* white = m_whiteBall.get();
    if (!white || !white->sphereCollider ||
        (white->m_constraint && white->m_constraint->enabled())) {
        setAimLineActive(false);
        setGuideActive(false);
        if (previewAllowed()) clearPreview();
        return;
    }
    if (poolCueGO) poolCueGO->setActive(true);

    const Vec3 c = white->transform().position();
    const Vec3 d = white->transform().forward();
    const float r = white->sphereCollider->radius() * ballScalarRadius;
    platform::RaycastHit hit;
    // Shown only with points of this aim: after a shot the old ones run from where the cue ball
    // was.
    if (!engine().physics().sphereCast(c, r, d, hit, kAimReach, TableLayers::NoGhosts)) return;
    setAimLineActive(true);

    const Vec3 p = hit.point;
    Vec3 n = hit.normal;
    const Vec3 u = platform::normalizeOrZero(p - c);
    if (platform::LineRenderer* line = lineRenderer.get()) {
        line->setPosition(0, c);
        line->setPosition(1, c + u * (platform::length(p - c) - r));
    }
    n.y = 0;
    if (m_lr2) m_lr2->gameObject().setActive(false);
    m_targetBall.reset();
    setAimColor(kYellow);
    setGuideActive(false);

    // A "Ball" without the ball component is not a target either (scene content at fault).
    PoolBall* ball = contains(hit.gameObject->name(), "Ball")
                         ? hit.gameObject->getComponent<PoolBall>()
                         : nullptr;
    if (!ball) {
        if (previewAllowed()) clearPreview();
        return;
    }
    m_targetBall = ball;
    setAimColor(isBallOkay(ball) ? kGreen : kRed);
    if (m_lr2) m_lr2->gameObject().setActive(false);
    drawGuide(c, d, hit.distance, *ball, r);

    const Vec3 nh = platform::normalizeOrZero(n);
    const Vec3 mirrored = d - 2 * glm::dot(d, nh) * nh;
    const Vec3 v =
        platform::angleAxis(angleReflect, Vec3(0, 1, 0)) * platform::normalizeOrZero(mirrored);
    const Vec3 e = p + v * reflectDistance;
    if (m_lr2) {
        m_lr2->setPosition(0, p);
        m_lr2->setPosition(1, e);
    }
    m_targetPos = e;

    if (previewAllowed()) cf->InitiateCapaFantasma(d * powerGhost, ball->transform().position(), c);
}

bool PoolCue::isBallOkay(PoolBall* /*ball*/) {
    return true;
}

void PoolCue::aimAtNearestLegalBall() {
    WhiteBall* white = m_whiteBall.get();
    if (!white) return;
    const Vec3 from = white->transform().position();
    PoolBall* nearest = nullptr;
    float best = 0;
    for (PoolBall* ball : engine().findObjectsOfType<PoolBall>()) {
        if (ball->isCueBall() || ball->pocketed || !isBallOkay(ball)) continue;
        Vec3 d = ball->transform().position() - from;
        d.y = 0;
        const float dist = glm::dot(d, d);
        if (dist < 1e-8f || (nearest && dist >= best)) continue;
        nearest = ball;
        best = dist;
    }
    if (nearest) {
        Vec3 d = nearest->transform().position() - from;
        d.y = 0;
        white->transform().setRotation(platform::lookRotation(platform::normalizeOrZero(d)));
    }
    requestRotateRPC();
}

// ---------------------------------------------------------------- shot

void PoolCue::fireBall() {
    fireBallRPC();
}

void PoolCue::fireBallRPC() {
    m_requestFire = false;
    WhiteBall* white = m_whiteBall.get();
    if (!white) {
        engine().log().warning("PoolCue.fireBallRPC: no cue ball under the cue; nothing fired");
        return;
    }
    if (auto* source = getComponent<platform::AudioSource>(); source && onHitCueAC)
        source->playOneShot(onHitCueAC, 1.0f);
    // The computer's shown ball is its stroke's target; the last aim cast found another, or none.
    if (m_shownBall)
        white->setTarget(m_shownBall.get(), m_shownPos);
    else
        white->setTarget(m_targetBall.get(), m_targetPos);
    m_shownBall.reset();
    CueStroke::through(tip, white->transform().forward() * m_powerScalar * power,
                       white->getRadius())
        .fire(*white);
    // Each stroke is chosen afresh: the next one starts from the centre.
    tip = CueTip{};
    m_state = State::ROLL;
    // The aim and its preview go with the cue: left up, they would run through the rolling balls
    // from where the cue ball was. The next turn's aim draws them again.
    if (poolCueGO) poolCueGO->setActive(false);
    setAimLineActive(false);
    setGuideActive(false);
    if (!game.lesson && cf) {
        cf->Limpiar(false);
        cf->forgetLastStart();
    }
    // Left where it was while the cue ball rolls; the stop event hangs it back.
    transform().setParent(nullptr, true);
}

void PoolCue::setPower(float percent) {
    if (!std::isfinite(percent)) {
        engine().log().warning("PoolCue.setPower: power must be finite; kept the last one");
        return;
    }
    m_powerScalar = percent * 0.01f;
}

void PoolCue::PonerFuerzaCue(float fuerza) {
    if (!std::isfinite(fuerza)) {
        engine().log().warning("PoolCue.PonerFuerzaCue: power must be finite; kept the last one");
        return;
    }
    m_powerScalar = fuerza;
    if (poolCueGO) {
        // Only the model's travel is clamped, not the power of the shot. 0.5 puts the model at z =
        // -0.04; 1.5 stops it at -0.065 but still multiplies the impulse by 1.5.
        const float t = platform::clamp(m_powerScalar, 0, 1);
        poolCueGO->transform().setLocalPosition(
            Vec3(0, 0, kModelZMin + (kModelZMax - kModelZMin) * t));
    }
}

void PoolCue::setTarget(PoolBall* ball, Vec3 p2) {
    if (poolCueGO) poolCueGO->setActive(true);
    if (!ball) {
        engine().log().warning("PoolCue.setTarget: no ball to show; aim line left as it was");
        return;
    }
    m_shownBall = ball;
    m_shownPos = p2;
    setAimColor(kGreen);
    if (m_lr2) m_lr2->setColors(softened(kBlue), softened(kBlue));
    // The last person's contact is no part of the computer's shot.
    setGuideActive(false);
    const Vec3 target = ball->transform().position();
    if (platform::LineRenderer* line = lineRenderer.get()) {
        if (m_whiteBall) line->setPosition(0, m_whiteBall->transform().position());
        line->setPosition(1, target);
    }
    if (m_lr2) {
        m_lr2->setPosition(0, target);
        m_lr2->setPosition(1, p2);
    }
}

void PoolCue::Reiniciar(int i) {
    for (platform::LineRenderer* line : {lineRenderer.get(), m_ghostRing.get(), m_cuePath.get()})
        if (line) line->setEnabled(i != 0);
    if (!game.lesson) clearPreview();
}

// Uses v in place of the chosen power fraction, which stays untouched.
void PoolCue::DisparTutorial(float v) {
    if (WhiteBall* white = m_whiteBall.get())
        white->DispararTuto(white->transform().forward() * v * power);
}

// ---------------------------------------------------------------- hub

void PoolCue::restorePose() {
    // The parent is set first because the values below are relative to it. Scale is reset too,
    // since detaching with the world pose kept can alter the local one. Without a cue ball the
    // pose applies under the present parent.
    if (WhiteBall* white = m_whiteBall.get()) transform().setParent(&white->transform(), false);
    transform().setLocalScale(Vec3(1));
    transform().setLocalRotation(m_initalRot);
    transform().setLocalPosition(m_initalPos);
}

void PoolCue::ballStopRPC() {
    m_state = State::ROTATE;
    restorePose();
}

void PoolCue::onBallStop() {
    ballStopRPC();
}

void PoolCue::onStartGame() {
    // Looked up again before restorePose(), which hangs the cue under whatever ball this finds.
    m_whiteBall = cueBallUnder(transform().parent());
    restorePose();
    if (m_whiteBall && lineRenderer)
        lineRenderer->setPosition(0, m_whiteBall->transform().position());
}

void PoolCue::onGameOver(const std::string& /*results*/) {
    gameObject().setActive(false);
}

void PoolCue::onGhosLayer() {
    activarCapaFantasma = true;
}
