/*
 * Two sources feed one line renderer: showContact draws at once along the line of centres, and a
 * simulated shot later replaces that direction with the one the ghost object ball really took.
 * Iniciar must have made the ghosts before InitiateCapaFantasma can place them at the real balls'
 * positions and strike the cue ghost. From then on update polls the cue ghost's flags each frame
 * and redraws once the object ghost has moved far enough. Both routes end in drawFrom, and Limpiar
 * hides the line and stills the ghosts.
 */
#include "cue/CapaFantasma.h"

#include "cue/GhostPair.h"
#include "cue/PoolGhostBall.h"

using platform::Vec3;

platform::LineRenderer& CapaFantasma::makeLine(platform::Scene& scene, std::string name,
                                               platform::GameObject* parent,
                                               const std::string& material) {
    platform::GameObject& line = scene.createObject(std::move(name), parent);
    auto& renderer = line.addComponent<platform::LineRenderer>();
    renderer.setMaterial(material);
    renderer.setColors(kLineColor, kLineColor);
    renderer.setStartWidth(kLineWidth);
    renderer.setEndWidth(kLineWidth);
    renderer.setPositionCount(2);
    renderer.setEnabled(false);
    return renderer;
}

void CapaFantasma::start() {
    lineRenderer = &makeLine(scene(), "PreviewLine", &gameObject(), mt);
}

void CapaFantasma::Iniciar() {
    // The ghosts are made once per scene and reused for every aim.
    if (objBlanca && objChoque) return;
    // Without a pair the ghost references stay null, so InitiateCapaFantasma and update return
    // early while showContact can still draw; a later call tries again.
    const std::optional<GhostPair> ghosts =
        GhostPair::make(*this, "CapaFantasma.Iniciar", "the shot preview stays off", bolaChoque,
                        Vec3(-10, 5, 0), bolaBlanca, Vec3(-6, 5, 0));
    if (!ghosts) return;
    platform::GameObject* choque = ghosts->choque;
    platform::GameObject* blanca = ghosts->blanca;
    // The ghost templates carry no mesh renderer, so there is nothing to switch off: they are
    // never drawn.
    objChoque = choque;
    objBlanca = blanca;
    ghostBlanca = blanca->getComponent<PoolGhostBall>();
    ghostChoque = choque->getComponent<PoolGhostBall>();

    platform::Rigidbody& white = *blanca->getComponent<platform::Rigidbody>();
    white.setMass(kCueGhostMass);
    white.setDrag(kCueGhostDrag);
    white.setAngularVelocity(Vec3(0));
    platform::Rigidbody& object = *choque->getComponent<platform::Rigidbody>();
    object.setMass(kObjectGhostMass);
    object.setDrag(kObjectGhostDrag);
    object.setAngularVelocity(Vec3(0));
    ghostChoque->Speed = 0;
}

void CapaFantasma::setLineEnabled(bool on) {
    if (lineRenderer) lineRenderer->setEnabled(on);
}

// Only x and z are compared with the last start, so an impulse that differs in y alone starts
// nothing.
void CapaFantasma::InitiateCapaFantasma(Vec3 vec, Vec3 targetBall, Vec3 whiteball) {
    PoolGhostBall* white = ghostBlanca.get();
    PoolGhostBall* object = ghostChoque.get();
    if (!white || !object || !white->m_rigidbody || !object->m_rigidbody) return;

    if (primeraVez) {
        primeraVez = false;
    } else {
        // Exact comparison on purpose: the same aim gives bit-identical impulses, and holding
        // the aim still must cost no new simulation.
        if (vec.x == posAntVecX && vec.z == posAntVecZ) return;
    }
    posAntVecX = vec.x;
    posAntVecZ = vec.z;
    posRealChoque = targetBall;

    // Motion left from the previous run would add to the displacement that update measures from
    // posRealChoque.
    object->m_rigidbody->setVelocity(Vec3(0));
    object->m_rigidbody->setAngularVelocity(Vec3(0));
    object->posPredecida = false;
    object->transform().setPosition(targetBall);

    white->m_rigidbody->setVelocity(Vec3(0));
    white->m_rigidbody->setAngularVelocity(Vec3(0));
    white->transform().setPosition(whiteball);
    // Cleared before the strike, or update would take the last run's hit for this one and switch
    // the cue ghost off.
    white->bolaGolpeada = false;
    white->gameObject().setActive(true);

    white->SimularDisparo(vec);
    ++simulations_;
}

void CapaFantasma::update() {
    PoolGhostBall* white = ghostBlanca.get();
    if (!objChoque || !white || !white->bolaGolpeada) return;
    white->gameObject().setActive(false);
    // The hit flag stays set while the ghost is too close, so the test repeats next frame: with
    // the target at x = 2, a ghost at 2.05 waits and one at 2.12 goes on.
    if (platform::distance(objChoque->transform().position(), posRealChoque) <= kMinMove) return;
    if (white->SabeDir) {
        // Clearing the flag makes each simulated hit draw its line once.
        white->bolaGolpeada = false;
        DibujarRayo();
    }
}

void CapaFantasma::DibujarRayo() {
    if (!objChoque) return;
    drawFrom(posRealChoque, objChoque->transform().position() - posRealChoque);
}

void CapaFantasma::showContact(Vec3 ghost, Vec3 object) {
    // A resting ball creeps by millionths of a unit between frames: that is the same contact,
    // and redrawing it would undo the throw the ghosts found.
    constexpr float kSame = 1e-4f;
    // A hidden line is redrawn even for the same contact, so the preview returns after Limpiar.
    const bool shown = lineRenderer && lineRenderer->enabled();
    if (shown && platform::distance(ghost, shownGhost_) < kSame &&
        platform::distance(object, shownObject_) < kSame)
        return;
    shownGhost_ = ghost;
    shownObject_ = object;
    drawFrom(object, object - ghost);
}

// The line is level and of fixed length: from (1, 0, 2) along (0.3, 0.2, 0.4), u is (0.6, 0, 0.8)
// and fin is (1.96, 0, 3.28). A direction with no level part gives a line of no length.
void CapaFantasma::drawFrom(Vec3 from, Vec3 direction) {
    direction.y = 0;
    const Vec3 u = platform::normalizeOrZero(direction);
    fin = from + u * kLineLength;
    if (lineRenderer) {
        lineRenderer->setPosition(0, from);
        lineRenderer->setPosition(1, fin);
    }
    setLineEnabled(true);
}

// The stored impulse survives, so repeating the same aim afterwards simulates nothing unless
// forgetLastStart is called.
void CapaFantasma::Limpiar(bool /*i*/) {
    if (PoolGhostBall* white = ghostBlanca.get()) {
        white->SabeDir = false;
        white->gameObject().setActive(false);
        white->bolaGolpeada = false;
    }
    setLineEnabled(false);
    for (PoolGhostBall* ghost : {ghostBlanca.get(), ghostChoque.get()}) {
        if (!ghost || !ghost->m_rigidbody) continue;
        ghost->m_rigidbody->setKinematic(false);
        ghost->m_rigidbody->setAngularVelocity(Vec3(0));
        ghost->m_rigidbody->setVelocity(Vec3(0));
    }
}
