/*
 * Answers a shot search's questions about the table through the engine of the component that owns
 * it. gatherPockets fills the list of markers that the pocket lookups read by index, and
 * makeGhosts fills the references that the placing, stilling and parking methods work on; until it
 * succeeds, those methods find no ghost and do nothing. Directions are flattened by alongTheCloth
 * before they are used, so the aiming geometry and the casts agree on what a line along the table
 * is. Both casts add to the frame's counters, which run on until beginFrame clears them.
 */
#include "ai/TableProbe.h"

#include <cmath>
#include <optional>

#include "ai/SearchGhostBall.h"
#include "common/TableLayers.h"
#include "cue/CapaFantasma.h"
#include "cue/GhostPair.h"
#include "cue/PoolGhostBall.h"
#include "table/WhiteBall.h"

using platform::GameObject;
using platform::RaycastHit;
using platform::Vec3;

namespace {

// Where the ghosts wait between searches: off the table and above the preview's own ghosts,
// which are made at (-10, 5, 0) and (-6, 5, 0): two ghosts made on one spot would burst apart.
const Vec3 kObjectGhostPark(-10, 8, 0);
const Vec3 kCueGhostPark(-6, 8, 0);

Vec3 positionOf(const platform::Ref<GameObject>& o, Vec3 absent) {
    return o ? o->transform().position() : absent;
}

void setPosition(const platform::Ref<GameObject>& o, Vec3 at) {
    if (o) o->transform().setPosition(at);
}

}  // namespace

// --- the pocket markers

void TableProbe::gatherPockets(const GameObject* group) {
    // The old list goes first, so gathering again for another group, or for none, keeps no marker
    // of the last one.
    pockets_.clear();
    if (group)
        for (platform::Transform* child : group->transform().children())
            if (child->gameObject().activeInHierarchy())
                pockets_.emplace_back(&child->gameObject());
    // A table without pockets has no markers at all, which is no fault.
    if (pockets_.empty() || pockets_.size() == std::size_t(kPockets)) return;
    owner_.engine().log().warning("AI_CapaFantasma: " + std::to_string(pockets_.size()) +
                                  " pocket markers instead of 6; the searches use the first ones");
    // Too few markers are kept as they are: with 4 of them pocketCount() is 4, while 8 are cut to
    // the first 6.
    if (pockets_.size() > std::size_t(kPockets)) pockets_.resize(kPockets);
}

GameObject* TableProbe::pocket(int k) const {
    return k >= 0 && k < pocketCount() ? pockets_[std::size_t(k)].get() : nullptr;
}

Vec3 TableProbe::pocketAt(int k) const {
    return k >= 0 && k < pocketCount() ? positionOf(pockets_[std::size_t(k)], Vec3(0)) : Vec3(0);
}

int TableProbe::lastPocketNamed(const std::string& name) const {
    int found = -1;
    // The scan runs to the end and a later match overwrites an earlier one: if markers 1 and 4
    // share the name, the answer is 4.
    for (int k = 0; k < pocketCount(); ++k)
        if (pocket(k) && pocket(k)->name() == name) found = k;
    return found;
}

// --- the ghost pair

void TableProbe::makeGhosts(const std::string& cueTemplate, const std::string& objectTemplate) {
    // The ghosts are made once per scene and reused for every search.
    if (ghostsMade_) return;
    const std::optional<GhostPair> ghosts =
        GhostPair::make(owner_, "AI_CapaFantasma.Iniciar", "the computer takes blind shots",
                        objectTemplate, kObjectGhostPark, cueTemplate, kCueGhostPark);
    // ghostsMade_ stays false here, so a later call tries again.
    if (!ghosts) return;
    GameObject* choque = ghosts->choque;
    GameObject* blanca = ghosts->blanca;
    objectGhostObject_ = choque;
    cueGhostObject_ = blanca;
    cueGhost_ = blanca->getComponent<PoolGhostBall>();
    objectGhost_ = choque->getComponent<PoolGhostBall>();
    // The same ghosts as the preview's, on the search's own layer.
    readyBody(*blanca, CapaFantasma::kCueGhostMass, CapaFantasma::kCueGhostDrag);
    readyBody(*choque, CapaFantasma::kObjectGhostMass, CapaFantasma::kObjectGhostDrag);
    objectGhost_->Speed = 0;
    choque->setName("ChoqueBALL");
    blanca->setName("ChoqueWhite");
    // The two ghosts are told of each other only where they are SearchGhostBalls; for another kind
    // of PoolGhostBall the cast gives null and the link is skipped.
    if (auto* own = dynamic_cast<SearchGhostBall*>(cueGhost_.get())) own->pareja = choque;
    if (auto* own = dynamic_cast<SearchGhostBall*>(objectGhost_.get())) own->pareja = blanca;
    ghostsMade_ = true;
}

void TableProbe::readyBody(GameObject& ghost, float mass, float drag) {
    ghost.setLayer(TableLayers::GhostWhite);
    for (platform::MeshRenderer* r : ghost.getComponents<platform::MeshRenderer>())
        r->setEnabled(false);
    // A ghost must already carry a Rigidbody when it gets here.
    platform::Rigidbody& body = *ghost.getComponent<platform::Rigidbody>();
    body.setMass(mass);
    body.setDrag(drag);
    body.setAngularVelocity(Vec3(0));
}

Vec3 TableProbe::cueGhostAt(Vec3 absent) const {
    return positionOf(cueGhostObject_, absent);
}

Vec3 TableProbe::objectGhostAt(Vec3 absent) const {
    return positionOf(objectGhostObject_, absent);
}

void TableProbe::placeGhosts(Vec3 cue, Vec3 object) {
    setPosition(cueGhostObject_, cue);
    setPosition(objectGhostObject_, object);
}

void TableProbe::still(PoolGhostBall* ghost) {
    if (!ghost || !ghost->m_rigidbody) return;
    ghost->m_rigidbody->setVelocity(Vec3(0));
    ghost->m_rigidbody->setAngularVelocity(Vec3(0));
}

void TableProbe::readyForTrial() {
    if (PoolGhostBall* white = cueGhost()) {
        white->setEnabled(true);
        white->SabeDir = false;
        white->bolaGolpeada = false;
        still(white);
    }
    // Only the touched mark is cleared here. The object ghost keeps its speed until
    // stillObjectGhost is called, so a trial that needs it at rest calls both.
    if (PoolGhostBall* object = objectGhost()) object->bolaGolpeada = false;
}

void TableProbe::stillObjectGhost() {
    still(objectGhost());
}

void TableProbe::parkGhosts() {
    // A ghost left flying about the table would run into the preview's ghosts while the next
    // player aims.
    for (PoolGhostBall* ghost : {cueGhost(), objectGhost()}) {
        if (!ghost) continue;
        still(ghost);
        ghost->bolaGolpeada = false;
        ghost->SabeDir = false;
    }
    setPosition(objectGhostObject_, kObjectGhostPark);
    setPosition(cueGhostObject_, kCueGhostPark);
}

// --- rays and casts

Vec3 TableProbe::alongTheCloth(Vec3 direction) {
    // Balls at rest stand a hair apart in height; a cast tilted by that would run into the
    // cloth at once.
    direction.y = 0;
    return platform::normalizeOrZero(direction);
}

Vec3 TableProbe::ghostBallPoint(Vec3 ball, Vec3 pocket) {
    // With the ball at (1, 0, 0) and the pocket at (3, 0, 0) the direction is (-1, 0, 0) and the
    // point (0.75, 0, 0). The height is the ball's own. A ball level with the pocket's very spot
    // has no direction, and the point is then its centre.
    return ball + alongTheCloth(ball - pocket) * kGhostBallOffset;
}

float TableProbe::cutDegrees(Vec3 cue, Vec3 ball, Vec3 pocket) {
    const Vec3 run = alongTheCloth(ghostBallPoint(ball, pocket) - cue);
    const Vec3 sent = alongTheCloth(pocket - ball);
    // Rounding can bring the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp. If either line has no length along the cloth the dot product is 0 and the
    // cut comes out as 90 degrees.
    return glm::degrees(std::acos(platform::clamp(glm::dot(run, sent), -1.0f, 1.0f)));
}

bool TableProbe::railRay(Vec3 origin, Vec3 direction, RaycastHit& hit) {
    // Counted before the direction is tested, so a ray refused for having no level part counts
    // too.
    ++frameWork_.railRays;
    const Vec3 d = alongTheCloth(direction);
    if (d == Vec3(0)) return false;
    platform::PhysicsWorld& physics = owner_.engine().physics();
    const std::uint32_t mask = TableLayers::bit(physics.nameToLayer("Default"));
    return physics.raycast(platform::Ray{origin, d}, hit, 1e6f, mask);
}

bool TableProbe::ballCast(const WhiteBall* cueBall, Vec3 origin, Vec3 direction, float distance,
                          RaycastHit& hit) {
    ++frameWork_.ballCasts;
    const Vec3 d = alongTheCloth(direction);
    // Written as !(distance > 0) so that a NaN distance is refused along with zero and negative
    // ones.
    if (d == Vec3(0) || !cueBall || !(distance > 0)) return false;
    return owner_.engine().physics().sphereCast(origin, cueBall->getRadius() * kCastRadiusFactor, d,
                                                hit, distance, TableLayers::NoGhosts);
}
