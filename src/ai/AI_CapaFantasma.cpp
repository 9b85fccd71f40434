/*
 * Searches, one step per frame, for the shot a computer player will play, and hands it over
 * through AIShotTaker. Disparar starts either a simulated search, which fires a ghost cue ball at
 * candidates in turn, or a geometric one, a state machine on caso that scores ball and pocket
 * pairs with casts; Disparar3Bandas starts the carom routine. update drives whichever is active,
 * and they share the ghosts, power and caso. Iniciar must have made the ghosts first, or the
 * search ends in a blind shot. Each shot is handed over only after terminarBusqueda has stopped
 * the search and parked the ghosts.
 */
#include "ai/AI_CapaFantasma.h"

#include <cmath>

#include "ai/AIShotTaker.h"
#include "ai/SearchGhostBall.h"
#include "common/SettingsKeys.h"
#include "common/TableLayers.h"
#include "core/BasePlayer.h"
#include "cue/CapaFantasma.h"
#include "cue/GhostPair.h"
#include "cue/PoolGhostBall.h"
#include "table/PoolBall.h"
#include "table/WhiteBall.h"

using platform::GameObject;
using platform::RaycastHit;
using platform::Vec3;

namespace {

bool contains(const std::string& name, std::string_view part) {
    return name.find(part) != std::string::npos;
}

// Where the ghosts wait between searches: off the table and above the preview's own ghosts,
// which are made at (-10, 5, 0) and (-6, 5, 0): two ghosts made on one spot would burst apart.
const Vec3 kObjectGhostPark(-10, 8, 0);
const Vec3 kCueGhostPark(-6, 8, 0);

Vec3 positionOf(const platform::Ref<GameObject>& o, Vec3 absent) {
    return o ? o->transform().position() : absent;
}

}  // namespace

// --- set-up

void AI_CapaFantasma::start() {
    bolasUtilesPosibles.assign(1, BolasPosibles{});
    focusTroneras.fill(false);
    if (SettingsKeys::nomAI.read(engine(), 0) == 0) {
        // No computer player in this match: no step ever runs.
        setEnabled(false);
        return;
    }
    startSequence(LocalizarAI(), "LocalizarAI");
    allPockets.clear();
    if (GameObject* group = pocketsGroup.get())
        for (platform::Transform* child : group->transform().children())
            if (child->gameObject().activeInHierarchy())
                allPockets.emplace_back(&child->gameObject());
    // A table without pockets has no markers at all, which is no fault.
    if (!allPockets.empty() && allPockets.size() != std::size_t(kPockets)) {
        engine().log().warning("AI_CapaFantasma: " + std::to_string(allPockets.size()) +
                               " pocket markers instead of 6; the searches use the first ones");
        if (allPockets.size() > std::size_t(kPockets)) allPockets.resize(kPockets);
    }
}

platform::Sequence AI_CapaFantasma::LocalizarAI() {
    correcto = false;
    while (!correcto) {
        co_await platform::WaitSeconds{aiWaitTime};
        localizarAhora();
    }
}

// Prefers the player whose turn it is. With none such, the first one found only fills an empty
// AI_player, so a player already known is not displaced. False means that no AIShotTaker which is
// also a component was found.
bool AI_CapaFantasma::localizarAhora() {
    platform::Component* first = nullptr;
    for (AIShotTaker* taker : engine().findObjectsOfType<AIShotTaker>()) {
        auto* component = dynamic_cast<platform::Component*>(taker);
        if (!component) continue;
        if (!first) first = component;
        // Two computer players share this component: each search serves the one whose turn
        // it is, or the shot would go to the other seat.
        if (const auto* player = dynamic_cast<const BasePlayer*>(component);
            player && player->m_myTurn && !player->m_gameOver) {
            AI_player = component;
            correcto = true;
            return true;
        }
    }
    if (!first) return false;
    if (!AI_player) AI_player = first;
    correcto = true;
    return true;
}

// If GhostPair::make gives nothing, done stays false and update answers a search with the blind
// shot.
void AI_CapaFantasma::Iniciar() {
    // The ghosts are made once per scene and reused for every search.
    if (done) return;
    const std::optional<GhostPair> ghosts =
        GhostPair::make(*this, "AI_CapaFantasma.Iniciar", "the computer takes blind shots",
                        bolaChoque, kObjectGhostPark, bolaBlanca, kCueGhostPark);
    if (!ghosts) return;
    GameObject* choque = ghosts->choque;
    GameObject* blanca = ghosts->blanca;
    objChoque = choque;
    objBlanca = blanca;
    ghostBlanca = blanca->getComponent<PoolGhostBall>();
    ghostChoque = choque->getComponent<PoolGhostBall>();
    // The same ghosts as the preview's, on the search's own layer.
    const struct {
        GameObject* ghost;
        float mass, drag;
    } bodies[] = {{blanca, CapaFantasma::kCueGhostMass, CapaFantasma::kCueGhostDrag},
                  {choque, CapaFantasma::kObjectGhostMass, CapaFantasma::kObjectGhostDrag}};
    for (const auto& b : bodies) {
        b.ghost->setLayer(TableLayers::GhostWhite);
        for (platform::MeshRenderer* r : b.ghost->getComponents<platform::MeshRenderer>())
            r->setEnabled(false);
        platform::Rigidbody& body = *b.ghost->getComponent<platform::Rigidbody>();
        body.setMass(b.mass);
        body.setDrag(b.drag);
        body.setAngularVelocity(Vec3(0));
    }
    ghostChoque->Speed = 0;
    choque->setName("ChoqueBALL");
    blanca->setName("ChoqueWhite");
    if (auto* own = dynamic_cast<SearchGhostBall*>(ghostBlanca.get())) own->pareja = choque;
    if (auto* own = dynamic_cast<SearchGhostBall*>(ghostChoque.get())) own->pareja = blanca;
    done = true;
}

// --- starting, stepping and ending

void AI_CapaFantasma::Disparar(int nivel) {
    // Switched off (a match without a computer player): no step would ever give the time
    // scale back.
    if (!isActiveAndEnabled()) return;
    // The player asking is known at once: the search may be over before the first look.
    localizarAhora();
    float& scale = engine().time().timeScale;
    // A frozen game stays frozen; the search waits with it.
    if (scale != 0) {
        // Trials take game time, so the game runs faster meanwhile; escalaPropia_ records that
        // this component raised the scale and may lower it again.
        scale = kSearchTimeScale;
        escalaPropia_ = true;
    }
    indexTroneraActual = 0;
    minTronera = false;
    realizarDisparo = false;
    posArrayPocket = 0;
    posBolaDefinitiva = 0;
    // -1 stands for not measured yet: vigilarPrueba tests distPocket against it, so the first gap
    // measured is accepted whatever its size.
    distPocket = distBallToPocket = distWhiteToBall = -1;
    indexBall = 0;
    caso = -1;
    indexBallActual = 0;
    indexTronera = 0;
    disparar = true;
    // A new start drops whatever trial the last one left under way.
    disparoTocado = false;
    choqueVisto_ = false;
    aiActivo_1 = nivel == 1;
    aiActivo_2 = !aiActivo_1;
}

// Takes two steps: caso 0 computes the aim point, caso 1 shoots at it. The time scale is left
// alone. update looks at aiActivo_1 and aiActivo_2 first, so ai3Bandas gets its steps only when
// both are clear.
void AI_CapaFantasma::Disparar3Bandas() {
    if (!isActiveAndEnabled()) return;
    localizarAhora();
    posFinalCarambola = Vec3(0);
    caso = 0;
    ai3Bandas = true;
}

// The turn is checked before each step, so the step functions may count on jugador() being
// non-null and on a cue ball being there.
void AI_CapaFantasma::update() {
    frameWork_ = {};
    timerWait += engine().time().deltaTime();
    if (!searching()) return;
    if (engine().time().timeScale == 0) return;
    if (turnoTerminado()) {
        terminarBusqueda();
        return;
    }
    // Without the ghosts or the cue ball there is nothing to search with.
    if (!done || !jugador()->searchCueBall()) {
        disparoCiego();
        return;
    }
    if (aiActivo_1)
        pasoSimulado();
    else if (aiActivo_2)
        MecanicasAI_2_Optimizado_2();
    else
        pasoCarambola();
}

// Catches, on a physics step, the first position at which the struck object ghost has moved more
// than kMinMove. By the next update it may have rolled on or met a rail, and vigilarPrueba would
// read a wrong direction from it. choqueVisto_ keeps that first position from being overwritten.
void AI_CapaFantasma::fixedUpdate() {
    if (!aiActivo_1 || !disparoTocado || choqueVisto_) return;
    const PoolGhostBall* white = ghostBlanca.get();
    const PoolGhostBall* object = ghostChoque.get();
    if (!white || !object || !white->bolaGolpeada || !object->bolaGolpeada) return;
    const Vec3 at = object->transform().position();
    if (platform::distance(at, posInicialChoque) <= kMinMove) return;
    posTrasChoque_ = at;
    choqueVisto_ = true;
}

void AI_CapaFantasma::onDisable() {
    // Unloaded or switched off mid-search: the game must not run on at four times its speed.
    aiActivo_1 = aiActivo_2 = ai3Bandas = false;
    disparar = disparoTocado = realizarDisparo = false;
    restaurarEscala();
}

AIShotTaker* AI_CapaFantasma::jugador() const {
    platform::Component* c = AI_player.get();
    return c ? dynamic_cast<AIShotTaker*>(c) : nullptr;
}

// True also when the player is gone or switched off. A player that is not a BasePlayer has no turn
// to lose, so only those first conditions end its search.
bool AI_CapaFantasma::turnoTerminado() const {
    const platform::Component* c = AI_player.get();
    if (!c || !c->isActiveAndEnabled() || !jugador()) return true;
    if (const auto* player = dynamic_cast<const BasePlayer*>(c))
        return player->m_gameOver || !player->m_myTurn;
    return false;
}

// Puts back 1 only if this component raised the scale and it still has the search's value: a scale
// changed meanwhile, say to 0 for a pause, is left as it is.
void AI_CapaFantasma::restaurarEscala() {
    if (!escalaPropia_) return;
    escalaPropia_ = false;
    float& scale = engine().time().timeScale;
    if (scale == kSearchTimeScale) scale = 1;
}

void AI_CapaFantasma::quieto(PoolGhostBall* ghost) {
    if (!ghost || !ghost->m_rigidbody) return;
    ghost->m_rigidbody->setVelocity(Vec3(0));
    ghost->m_rigidbody->setAngularVelocity(Vec3(0));
}

void AI_CapaFantasma::aparcarFantasmas() {
    // A ghost left flying about the table would run into the preview's ghosts while the next
    // player aims.
    for (PoolGhostBall* ghost : {ghostBlanca.get(), ghostChoque.get()}) {
        if (!ghost) continue;
        quieto(ghost);
        ghost->bolaGolpeada = false;
        ghost->SabeDir = false;
    }
    if (objChoque) objChoque->transform().setPosition(kObjectGhostPark);
    if (objBlanca) objBlanca->transform().setPosition(kCueGhostPark);
}

// Callers that shoot fetch the player first and shoot last, so a search begun from inside the shot
// is not wiped by this clean-up.
void AI_CapaFantasma::terminarBusqueda() {
    aiActivo_1 = aiActivo_2 = ai3Bandas = false;
    disparar = disparoTocado = realizarDisparo = false;
    restaurarEscala();
    aparcarFantasmas();
}

void AI_CapaFantasma::disparoCiego() {
    AIShotTaker* player = jugador();
    terminarBusqueda();
    if (player) player->DispararBola(-1, kBlindPower);
}

// Both distances must be set before the call: 1.2 from cue ball to ball and 2.0 from ball to
// pocket add up to 3.2, which gives power 30.
void AI_CapaFantasma::ponerPotencia() {
    power = tablaPotencia(distWhiteToBall + distBallToPocket);
    restaurarEscala();
}

// Enables the cue ghost again because vigilarPrueba switches it off on contact. The object ghost's
// speed is not touched, so empezarPrueba stills it separately.
void AI_CapaFantasma::Limpiar() {
    if (PoolGhostBall* white = ghostBlanca.get()) {
        white->setEnabled(true);
        white->SabeDir = false;
        white->bolaGolpeada = false;
        quieto(white);
    }
    dirChoque = Vec3(0);
    posInicialChoque = Vec3(0);
    if (PoolGhostBall* object = ghostChoque.get()) object->bolaGolpeada = false;
}

// --- what the searches read

PoolBall* AI_CapaFantasma::candidato(int i) const {
    const AIShotTaker* player = jugador();
    if (!player || i < 0) return nullptr;
    // An absent ball answers null and does not shift the others, so an index kept over several
    // frames still means the same ball while the player's list is unchanged.
    const std::vector<platform::Ref<PoolBall>>& list = player->searchCandidates();
    if (i >= int(list.size())) return nullptr;
    PoolBall* ball = list[std::size_t(i)].get();
    // A ball pocketed since the list was made is off the table.
    if (!ball || ball->pocketed || !ball->gameObject().activeInHierarchy()) return nullptr;
    return ball;
}

int AI_CapaFantasma::numCandidatos() const {
    const AIShotTaker* player = jugador();
    return player ? int(player->searchCandidates().size()) : 0;
}

// With no usable ball the result equals numCandidatos(), 3 for a list of 3, for which candidato
// returns null; callers test for that.
int AI_CapaFantasma::primerUsable() const {
    int i = 0;
    while (i < numCandidatos() && !candidato(i)) ++i;
    return i;
}

Vec3 AI_CapaFantasma::posBlanca() const {
    const AIShotTaker* player = jugador();
    const WhiteBall* white = player ? player->searchCueBall() : nullptr;
    return white ? white->transform().position() : Vec3(0);
}

Vec3 AI_CapaFantasma::posTronera(int k) const {
    return k >= 0 && k < numTroneras() ? positionOf(allPockets[std::size_t(k)], Vec3(0)) : Vec3(0);
}

Vec3 AI_CapaFantasma::alongTheCloth(Vec3 direction) {
    // Balls at rest stand a hair apart in height; a cast tilted by that would run into the
    // cloth at once.
    direction.y = 0;
    return platform::normalizeOrZero(direction);
}

// Looks only at the Default layer. False means no hit or a direction without a horizontal part, so
// hit may be read only after true.
bool AI_CapaFantasma::railRay(Vec3 origin, Vec3 direction, RaycastHit& hit) {
    ++frameWork_.railRays;
    const Vec3 d = alongTheCloth(direction);
    if (d == Vec3(0)) return false;
    platform::PhysicsWorld& physics = engine().physics();
    const std::uint32_t mask = TableLayers::bit(physics.nameToLayer("Default"));
    return physics.raycast(platform::Ray{origin, d}, hit, 1e6f, mask);
}

// Sweeps a sphere sized from the cue ball, whichever ball's path is being tested, and so finds
// what a thin ray would pass beside. A zero direction, a missing cue ball or a distance not above
// zero gives false, the same answer as a free path.
bool AI_CapaFantasma::ballCast(Vec3 origin, Vec3 direction, float distance, RaycastHit& hit) {
    ++frameWork_.ballCasts;
    const Vec3 d = alongTheCloth(direction);
    const WhiteBall* white = jugador() ? jugador()->searchCueBall() : nullptr;
    if (d == Vec3(0) || !white || !(distance > 0)) return false;
    return engine().physics().sphereCast(origin, radioBarrido(*white), d, hit, distance,
                                         TableLayers::NoGhosts);
}

// --- shared helpers

Vec3 AI_CapaFantasma::SphereOrCapsuleCastCenterOnCollision(Vec3 origin, Vec3 directionCast,
                                                           float hitInfoDistance) {
    return origin + platform::normalizeOrZero(directionCast) * hitInfoDistance;
}

// 2.2 lies in the first two rows and gets 20, 3.2 gets 30 and 9 gets 125; a length under 1 matches
// no row and gets 100.
int AI_CapaFantasma::tablaPotencia(float s) {
    struct Row {
        float from, to;
        int power;
    };
    // Tested in order, so each overlap goes to the lower power.
    static constexpr Row rows[] = {{1, 2.5f, 20}, {2, 3.5f, 30}, {3, 4.5f, 40}, {4, 5.5f, 50},
                                   {5, 6.5f, 60}, {6, 7.5f, 70}, {7, 8.5f, 80}};
    for (const Row& r : rows)
        if (r.from <= s && s <= r.to) return r.power;
    if (s > 8.5f) return 125;
    return 100;
}

float AI_CapaFantasma::redondear(float v) {
    // The default rounding mode sends a half to the even neighbour.
    return std::nearbyint(v);
}

float AI_CapaFantasma::radioBarrido(const WhiteBall& cueBall) {
    return cueBall.getRadius() * kCastRadiusFactor;
}

// --- simulated search (level 1)

void AI_CapaFantasma::pasoSimulado() {
    // disparar means that candidates remain to be tried, disparoTocado that a trial is under way.
    // Each call starts a trial, watches one or, with both flags clear, picks the shot.
    if (disparar && !candidato(primerUsable())) {
        disparoCiego();
        return;
    }
    if (disparar && !disparoTocado)
        empezarPrueba();
    else if (disparoTocado)
        vigilarPrueba();
    else
        terminarSimulada();
}

// Puts both ghosts on the real balls' places and fires the cue ghost along the line between the
// centres. Limpiar must come first, since it clears posInicialChoque; choqueVisto_ is cleared so
// that fixedUpdate can record the new contact.
void AI_CapaFantasma::empezarPrueba() {
    while (indexBall < numCandidatos() && !candidato(indexBall)) ++indexBall;
    PoolBall* target = candidato(indexBall);
    if (!target) {
        disparar = false;
        realizarDisparo = true;
        return;
    }
    ++frameWork_.trialSteps;
    Limpiar();
    disparoTocado = true;
    choqueVisto_ = false;
    const Vec3 white = posBlanca(), ball = target->transform().position();
    // The ghost struck by the last trial may still be flying: it must wait where it is put.
    quieto(ghostChoque.get());
    objBlanca->transform().setPosition(white);
    objChoque->transform().setPosition(ball);
    posInicialChoque = objChoque->transform().position();
    // The vector is not normalised, so a farther ball is struck harder: at power 50 a gap of 2
    // gives length 100, a gap of 3 gives 150.
    ghostBlanca->SimularDisparo((ball - white) * float(power));
    timerWait = 0;
}

// Waits until both ghosts report contact and fixedUpdate has seen the object ghost move, then
// follows its direction to the rail. A trial that does not get that far within kTrialSeconds
// leaves no record, and the next candidate takes its turn.
void AI_CapaFantasma::vigilarPrueba() {
    ++frameWork_.trialSteps;
    PoolGhostBall* white = ghostBlanca.get();
    PoolGhostBall* object = ghostChoque.get();
    if (white && object && white->bolaGolpeada && object->bolaGolpeada) {
        white->setEnabled(false);
        if (!choqueVisto_) {
            // Touched but not moving: waited for no longer than a trial without contact.
            if (timerWait < kTrialSeconds) return;
        } else {
            dirChoque = platform::normalizeOrZero(posTrasChoque_ - posInicialChoque);
            white->bolaGolpeada = false;
            object->bolaGolpeada = false;
            RaycastHit hit;
            if (railRay(posTrasChoque_, dirChoque, hit)) {
                const std::string& name = hit.gameObject->name();
                if (contains(name, "pocket")) {
                    // A ray that ends at a pocket settles the search: with disparar cleared, the
                    // next step goes to terminarSimulada and the remaining candidates are not
                    // tried.
                    disparar = false;
                    posBolaDefinitiva = indexBall;
                    realizarDisparo = true;
                    for (int i = 0; i < numTroneras(); ++i)
                        if (allPockets[std::size_t(i)] &&
                            allPockets[std::size_t(i)]->name() == name)
                            posArrayPocket = i;
                } else {
                    // distPocket is kept from trial to trial, so the smallest gap over the
                    // candidates tried wins: after 0.8 for one ball, a later 0.5 replaces it but a
                    // 1.1 does not.
                    for (int i = 0; i < numTroneras(); ++i) {
                        const float e = platform::distance(posTronera(i), hit.point);
                        if (distPocket == -1 || e < distPocket) {
                            distPocket = e;
                            posArrayPocket = i;
                            posBolaDefinitiva = indexBall;
                        }
                    }
                }
            }
        }
    } else if (timerWait < kTrialSeconds) {
        return;
    }
    ++indexBall;
    disparoTocado = false;
    if (indexBall >= numCandidatos()) {
        disparar = false;
        realizarDisparo = true;
    }
}

void AI_CapaFantasma::terminarSimulada() {
    // With nothing recorded the first candidate is shot; a candidate gone since is passed over.
    int chosen = posBolaDefinitiva;
    if (!candidato(chosen)) chosen = primerUsable();
    PoolBall* ball = candidato(chosen);
    if (!ball) {
        disparoCiego();
        return;
    }
    const Vec3 at = ball->transform().position();
    distWhiteToBall = platform::distance(posBlanca(), at);
    // On a table without pockets only the way from cue ball to ball counts towards the power.
    distBallToPocket = numTroneras() > 0 ? platform::distance(at, posTronera(posArrayPocket)) : 0;
    ponerPotencia();
    AIShotTaker* player = jugador();
    terminarBusqueda();
    player->DispararBola(chosen, power);
}

// --- carom routine

void AI_CapaFantasma::pasoCarambola() {
    // The aim point lies one ball diameter from Ball3's centre, along whichever of the four x and
    // z directions comes nearest to Ball1. With Ball3 at (0, 0), Ball1 at (2, 1) and diameter 0.5,
    // (0.5, 0) is 1.80 away and (0, 0.5) is 2.06, so the first is taken. A ball not among the
    // candidates counts as standing at the origin.
    if (caso == 0) {
        Vec3 p3(0), p1(0), size(0);
        for (int i = 0; i < numCandidatos(); ++i) {
            const PoolBall* ball = candidato(i);
            if (!ball) continue;
            const std::string& name = ball->gameObject().name();
            if (name == "Ball3") {
                p3 = ball->transform().position();
                // The ball's own size: the look draws balls on quads whose bounds are not the
                // ball's.
                const auto* sphere = ball->getComponent<platform::SphereCollider>();
                size = sphere ? Vec3(2 * sphere->radius() * ball->transform().maxWorldScale())
                              : Vec3(0);
            } else if (name == "Ball1") {
                p1 = ball->transform().position();
            }
        }
        if (objBlanca) objBlanca->transform().setPosition(p3);
        if (objChoque) objChoque->transform().setPosition(p1);
        const Vec3 points[] = {{p3.x + size.x, p3.y, p3.z},
                               {p3.x - size.x, p3.y, p3.z},
                               {p3.x, p3.y, p3.z + size.z},
                               {p3.x, p3.y, p3.z - size.z}};
        posFinalCarambola = points[0];
        for (const Vec3& p : points)
            if (platform::distance(p, p1) < platform::distance(posFinalCarambola, p1))
                posFinalCarambola = p;
        caso = 1;
    } else if (caso == 1) {
        AIShotTaker* player = jugador();
        terminarBusqueda();
        player->DisparBolaApuntando(posFinalCarambola, float(power));
    }
}

// --- geometric search (level 2)

Vec3 AI_CapaFantasma::puntoFantasma(int k) const {
    // The point to send the cue ball's centre to: kGhostBallOffset from the ball, straight away
    // from the pocket. With the ball at x 1 and the pocket at x 3 it is 1 minus the offset. It
    // reads objChoque, so state 1 must already have placed that ghost on the candidate.
    const Vec3 object = positionOf(objChoque, Vec3(0));
    Vec3 u = object - posTronera(k);
    u.y = 0;
    return object + platform::normalizeOrZero(u) * kGhostBallOffset;
}

// The record goes under the ball's index in the candidate list, which lets caso6Elegir turn it
// back into a candidate. Lower scores win there, so the constants passed as score rank those
// outcomes against measured distances.
void AI_CapaFantasma::anotar(float score, Vec3 aim, int marker, float ballToPocket) {
    if (indexBallActual < 0 || indexBallActual >= int(bolasUtilesPosibles.size())) return;
    bolasUtilesPosibles[std::size_t(indexBallActual)].listaDisparos.push_back(
        {false, score, aim, posTronera(marker), ballToPocket});
}

// One state per call: -1 resets, 0 takes the next ball, 1 places the ghosts, 2 finds the pockets
// in reach. Then 3 evaluates one pocket and returns through 1 until none is left, and goes back to
// 0; 4 serves a ball when no pocket has been in reach so far. With the balls used up, 6 chooses
// and 7 shoots. 9 shoots at once, without looking at the rest.
void AI_CapaFantasma::MecanicasAI_2_Optimizado_2() {
    const int n = numCandidatos();
    if (bolasUtilesPosibles.size() < std::size_t(n)) bolasUtilesPosibles.resize(std::size_t(n));
    // A candidate pocketed under way is dropped with the records it has.
    if (caso >= 1 && caso <= 4 && !candidato(indexBallActual)) caso = 0;
    // States 1 to 4 use the current candidate without a null check, which holds only because of
    // the test just above.
    switch (caso) {
        case -1:
            if (disparar && !candidato(primerUsable())) {
                disparoCiego();
            } else {
                bolasUtilesPosibles.assign(std::size_t(n), BolasPosibles{});
                caso = 0;
            }
            tronerasElegidas = false;
            troneraValida = false;
            break;
        case 0:
            while (indexBall < n && !candidato(indexBall)) ++indexBall;
            if (indexBall >= n) {
                caso = 6;
                break;
            }
            indexBallActual = indexBall;
            bolasUtilesPosibles[std::size_t(indexBallActual)].listaDisparos.clear();
            tronerasElegidas = false;
            minTronera = false;
            ++indexBall;
            caso = 1;
            break;
        case 1:
            Limpiar();
            if (objBlanca) objBlanca->transform().setPosition(posBlanca());
            if (objChoque)
                objChoque->transform().setPosition(
                    candidato(indexBallActual)->transform().position());
            posInicialChoque = positionOf(objChoque, Vec3(0));
            // The pockets in reach are worked out once per ball; later rounds only put the ghosts
            // back before the next pocket.
            caso = tronerasElegidas ? 3 : 2;
            break;
        case 2:
            caso2TronerasAlAlcance();
            break;
        case 3:
            caso3SiguienteTronera();
            break;
        case 4:
            caso4SinTronera();
            break;
        case 6:
            caso6Elegir();
            break;
        case 7: {
            const disparoValido& shot =
                bolasUtilesPosibles[std::size_t(bolaFinal)].listaDisparos[std::size_t(focusFinal)];
            apuntarYEntregar(bolaFinal, shot.posTronera, shot.direccion);
            break;
        }
        case 9:
            apuntarYEntregar(indexBallActual, posTronera(indexTroneraActual), golpeDefinitivo);
            break;
        default:
            break;
    }
}

// The candidate is looked up again because it may have left the table since the state that chose
// it. Distances are taken from the real balls, not the ghosts.
void AI_CapaFantasma::apuntarYEntregar(int candidate, Vec3 pocketAt, Vec3 aim) {
    const PoolBall* ball = candidato(candidate);
    if (!ball) {
        disparoCiego();
        return;
    }
    distWhiteToBall = platform::distance(posBlanca(), ball->transform().position());
    distBallToPocket = platform::distance(ball->transform().position(), pocketAt);
    ponerPotencia();
    AIShotTaker* player = jugador();
    terminarBusqueda();
    player->DisparBolaApuntando(aim, float(power));
}

// Two rays leave the ball, kFanDegrees to either side of the line from the cue ball, and their
// rail points, rounded to whole units, span a box. With points (-3.2, 4.1) and (2.4, 3.9) in x and
// z it covers x -3 to 2 and z 4: a marker at (0.3, 4.4) rounds to (0, 4) and is in reach, one at
// (0.3, 4.6) rounds to z 5 and is not.
void AI_CapaFantasma::caso2TronerasAlAlcance() {
    const Vec3 b = candidato(indexBallActual)->transform().position();
    const Vec3 v = b - posBlanca();
    const Vec3 up = transform().up();
    const Vec3 dA = platform::angleAxis(-kFanDegrees, up) * v;
    const Vec3 dB = platform::angleAxis(kFanDegrees, up) * v;
    RaycastHit hit;
    const Vec3 hA = railRay(b, dA, hit) ? hit.point : Vec3(0);
    const Vec3 hB = railRay(b, dB, hit) ? hit.point : Vec3(0);
    const float xA = redondear(hA.x), xB = redondear(hB.x);
    const float zA = redondear(hA.z), zB = redondear(hB.z);
    auto between = [](float v, float a, float b) {
        return std::min(a, b) <= v && v <= std::max(a, b);
    };
    for (int k = 0; k < kPockets; ++k) {
        focusTroneras[std::size_t(k)] = false;
        if (k >= numTroneras()) continue;
        const Vec3 marker = posTronera(k);
        const float xk = redondear(marker.x), zk = redondear(marker.z);
        // Both rail points on one side of the ball open the box towards that side.
        const bool xPasses = between(xk, xA, xB) || (hA.x > b.x && hB.x > b.x && marker.x > b.x) ||
                             (hA.x < b.x && hB.x < b.x && marker.x < b.x);
        if (xPasses && between(zk, zA, zB)) {
            focusTroneras[std::size_t(k)] = true;
            troneraValida = true;
        }
    }
    tronerasElegidas = true;
    // troneraValida is cleared only when the search starts, so once one ball had a pocket in
    // reach, a later ball without any goes to 3 and its fallback, not to 4.
    caso = troneraValida ? 3 : 4;
}

// indexTronera is where the scan resumes. With pockets 1 and 4 marked, the first visit evaluates 1
// and stores 2, the second evaluates 4 and stores 5, and the third finds none and moves on to the
// next ball; minTronera is set by then, so no fallback record is added.
void AI_CapaFantasma::caso3SiguienteTronera() {
    if (indexTronera >= numTroneras()) {
        indexTronera = 0;
        caso = 0;
        return;
    }
    for (int k = indexTronera; k < numTroneras(); ++k)
        if (focusTroneras[std::size_t(k)]) {
            indexTronera = k + 1;
            indexTroneraActual = k;
            minTronera = true;
            evaluarTronera(k);
            return;
        }
    if (!minTronera && indexTroneraActual < numTroneras()) {
        // No pocket in reach of this ball, while an earlier one had some: the pocket evaluated
        // last, untested.
        golpeDefinitivo = puntoFantasma(indexTroneraActual);
        anotar(kNoPocketNow, golpeDefinitivo, indexTroneraActual, kFallbackBallToPocket);
    }
    minTronera = true;
    indexTronera = 0;
    caso = 0;
}

// Tests in order whether the cue ball meets this ball first, whether another ball stands between
// it and the pocket, and where the ball would run after contact. The outcome is one record, none,
// or caso 9, which plays this shot at once.
void AI_CapaFantasma::evaluarTronera(int k) {
    const PoolBall& target = *candidato(indexBallActual);
    const Vec3 b = target.transform().position(), w = posBlanca();
    const Vec3 marker = posTronera(k);
    const Vec3 object = positionOf(objChoque, b), cue = positionOf(objBlanca, w);
    const Vec3 g = puntoFantasma(k);
    golpeDefinitivo = g;
    const Vec3 d1 = platform::normalizeOrZero(g - cue);
    const Vec3 d2 = platform::normalizeOrZero(marker - object);
    const float l1 = platform::distance(object, cue), l2 = platform::distance(object, marker);
    const float ballToPocket = platform::distance(b, marker);
    caso = 1;

    float contact = 0;
    RaycastHit hit;
    if (ballCast(cue, d1, l1, hit)) {
        if (hit.gameObject->name() != target.gameObject().name()) {
            anotar(kBlocked, g, k, ballToPocket);
            return;
        }
        contact = hit.distance;
        RaycastHit second;
        if (ballCast(object, d2, l2, second) && contains(second.gameObject->name(), "Ball")) {
            anotar(kBlocked, g, k, ballToPocket);
            return;
        }
    }
    // The ball leaves along the line from the cue ball's centre at contact through its own. With
    // the cue ball at (0, 0) moving along x and contact after 0.9, a ball at (1, 0.1) leaves along
    // (0.1, 0.1), at 45 degrees. If the sweep met nothing, contact is 0 and the line is simply cue
    // ball to ball.
    const Vec3 e = b - SphereOrCapsuleCastCenterOnCollision(w, d1, contact);
    RaycastHit rail;
    // A rail point away from the pockets scores its distance from the marker, so a near miss ranks
    // ahead of a wide one; with no rail met this pocket leaves no record.
    if (!railRay(b, e, rail)) return;
    if (!contains(rail.gameObject->name(), "pocket")) {
        anotar(platform::distance(marker, rail.point), g, k, ballToPocket);
        return;
    }
    // The thin ray reached a pocket; a sphere with a ball's width must now get there too, with
    // nothing touched before it, for the shot to be taken at once.
    RaycastHit sweep;
    if (!ballCast(b, e, 1e6f, sweep)) {
        anotar(kSweepMeetsNothing, g, k, ballToPocket);
    } else if (contains(sweep.gameObject->name(), "pocket")) {
        caso = 9;
    } else {
        anotar(kSweepTouches, g, k, ballToPocket);
    }
}

// True for a cut under 90 degrees. With the cue ball at x 0, the ball at x 1 and the pocket at x
// 2, g lies just short of the ball: the two directions are opposed, the product is -1 and the
// pocket passes. With the pocket at x -1, g lies beyond the ball, the product is 1 and it is
// refused, as is the 0 of a right angle.
bool AI_CapaFantasma::fantasmaAlcanzable(Vec3 g) const {
    const Vec3 object = positionOf(objChoque, Vec3(0));
    const Vec3 cue = positionOf(objBlanca, posBlanca());
    return glm::dot(alongTheCloth(g - cue), alongTheCloth(g - object)) < 0;
}

void AI_CapaFantasma::caso4SinTronera() {
    const Vec3 b = candidato(indexBallActual)->transform().position();
    // This record is played untested, so the nearest pocket whose ghost-ball point the cue ball
    // can reach: for a cut of 90 degrees or more the cue ball at best grazes the ball, misses,
    // is put back on its spot after the foul and the same shot comes back for ever. With no
    // such pocket the ball gets no record, and a search left without any takes the blind shot,
    // straight at a candidate.
    int nearest = -1;
    float best = 0;
    for (int k = 0; k < numTroneras(); ++k) {
        const float d = platform::distance(b, posTronera(k));
        if ((nearest < 0 || d < best) && fantasmaAlcanzable(puntoFantasma(k))) {
            nearest = k;
            best = d;
        }
    }
    if (nearest >= 0) {
        golpeDefinitivo = puntoFantasma(nearest);
        anotar(kNoPocketYet, golpeDefinitivo, nearest, best);
    }
    caso = 0;
    indexTronera = 0;
}

// The lowest score wins, and on a tie the earlier record stays. Records with entraDentro outrank
// the others and are compared by distBallToPocket instead. -1 means that nothing has been chosen
// yet.
void AI_CapaFantasma::caso6Elegir() {
    bolaFinal = 0;
    focusFinal = 0;
    float bestPotting = -1, bestScore = -1;
    bool potting = false, any = false;
    for (std::size_t i = 0; i < bolasUtilesPosibles.size(); ++i) {
        const std::vector<disparoValido>& shots = bolasUtilesPosibles[i].listaDisparos;
        for (std::size_t k = 0; k < shots.size(); ++k) {
            const disparoValido& shot = shots[k];
            if (shot.entraDentro) {
                if (bestPotting == -1 || bestPotting > shot.distBallToPocket) {
                    bolaFinal = int(i);
                    focusFinal = int(k);
                    bestPotting = shot.distBallToPocket;
                    potting = any = true;
                }
            } else if (!potting && (bestScore == -1 || bestScore > shot.distanciaTronera)) {
                bolaFinal = int(i);
                focusFinal = int(k);
                bestScore = shot.distanciaTronera;
                any = true;
            }
        }
    }
    // Every evaluation met nothing: no record to play, so the blind shot.
    if (!any) {
        disparoCiego();
        return;
    }
    caso = 7;
}
