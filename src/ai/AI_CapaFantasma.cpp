#include "ai/AI_CapaFantasma.h"

#include <cmath>

#include "ai/AIShotTaker.h"
#include "ai/PowerTable.h"
#include "common/SettingsKeys.h"
#include "core/BasePlayer.h"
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
    probe_.gatherPockets(pocketsGroup.get());
}

platform::Sequence AI_CapaFantasma::LocalizarAI() {
    correcto = false;
    while (!correcto) {
        co_await platform::WaitSeconds{aiWaitTime};
        localizarAhora();
    }
}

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

void AI_CapaFantasma::Iniciar() {
    probe_.makeGhosts(bolaBlanca, bolaChoque);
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
        scale = kSearchTimeScale;
        escalaPropia_ = true;
    }
    indexTroneraActual = 0;
    minTronera = false;
    realizarDisparo = false;
    posArrayPocket = 0;
    posBolaDefinitiva = 0;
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

void AI_CapaFantasma::Disparar3Bandas() {
    if (!isActiveAndEnabled()) return;
    localizarAhora();
    posFinalCarambola = Vec3(0);
    caso = 0;
    ai3Bandas = true;
}

void AI_CapaFantasma::update() {
    probe_.beginFrame();
    timerWait += engine().time().deltaTime();
    if (!searching()) return;
    if (engine().time().timeScale == 0) return;
    if (served_.turnOver()) {
        terminarBusqueda();
        return;
    }
    // Without the ghosts or the cue ball there is nothing to search with.
    if (!probe_.ghostsMade() || !served_.cueBall()) {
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

void AI_CapaFantasma::fixedUpdate() {
    if (!aiActivo_1 || !disparoTocado || choqueVisto_) return;
    const PoolGhostBall* white = probe_.cueGhost();
    const PoolGhostBall* object = probe_.objectGhost();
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

void AI_CapaFantasma::restaurarEscala() {
    if (!escalaPropia_) return;
    escalaPropia_ = false;
    float& scale = engine().time().timeScale;
    if (scale == kSearchTimeScale) scale = 1;
}

void AI_CapaFantasma::terminarBusqueda() {
    aiActivo_1 = aiActivo_2 = ai3Bandas = false;
    disparar = disparoTocado = realizarDisparo = false;
    restaurarEscala();
    probe_.parkGhosts();
}

void AI_CapaFantasma::disparoCiego() {
    AIShotTaker* player = served_.taker();
    terminarBusqueda();
    if (player) player->DispararBola(-1, PowerTable::kBlindPower);
}

void AI_CapaFantasma::ponerPotencia() {
    power = PowerTable::powerFor(distWhiteToBall + distBallToPocket);
    restaurarEscala();
}

void AI_CapaFantasma::Limpiar() {
    probe_.readyForTrial();
    dirChoque = Vec3(0);
    posInicialChoque = Vec3(0);
}

Vec3 AI_CapaFantasma::SphereOrCapsuleCastCenterOnCollision(Vec3 origin, Vec3 directionCast,
                                                           float hitInfoDistance) {
    return origin + platform::normalizeOrZero(directionCast) * hitInfoDistance;
}

float AI_CapaFantasma::redondear(float v) {
    // The default rounding mode sends a half to the even neighbour.
    return std::nearbyint(v);
}

// --- simulated search (level 1)

void AI_CapaFantasma::pasoSimulado() {
    if (disparar && !served_.candidate(served_.firstUsable())) {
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

void AI_CapaFantasma::empezarPrueba() {
    while (indexBall < served_.candidateCount() && !served_.candidate(indexBall)) ++indexBall;
    PoolBall* target = served_.candidate(indexBall);
    if (!target) {
        disparar = false;
        realizarDisparo = true;
        return;
    }
    probe_.countTrialStep();
    Limpiar();
    disparoTocado = true;
    choqueVisto_ = false;
    const Vec3 white = served_.cuePosition(), ball = target->transform().position();
    // The ghost struck by the last trial may still be flying: it must wait where it is put.
    probe_.stillObjectGhost();
    probe_.placeGhosts(white, ball);
    posInicialChoque = probe_.objectGhostAt(Vec3(0));
    probe_.cueGhost()->SimularDisparo((ball - white) * float(power));
    timerWait = 0;
}

void AI_CapaFantasma::vigilarPrueba() {
    probe_.countTrialStep();
    PoolGhostBall* white = probe_.cueGhost();
    PoolGhostBall* object = probe_.objectGhost();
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
            if (probe_.railRay(posTrasChoque_, dirChoque, hit)) {
                const std::string& name = hit.gameObject->name();
                if (contains(name, "pocket")) {
                    disparar = false;
                    posBolaDefinitiva = indexBall;
                    realizarDisparo = true;
                    if (const int k = probe_.lastPocketNamed(name); k >= 0) posArrayPocket = k;
                } else {
                    for (int i = 0; i < probe_.pocketCount(); ++i) {
                        const float e = platform::distance(probe_.pocketAt(i), hit.point);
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
    if (indexBall >= served_.candidateCount()) {
        disparar = false;
        realizarDisparo = true;
    }
}

void AI_CapaFantasma::terminarSimulada() {
    // With nothing recorded the first candidate is shot; a candidate gone since is passed over.
    int chosen = posBolaDefinitiva;
    if (!served_.candidate(chosen)) chosen = served_.firstUsable();
    PoolBall* ball = served_.candidate(chosen);
    if (!ball) {
        disparoCiego();
        return;
    }
    const Vec3 at = ball->transform().position();
    distWhiteToBall = platform::distance(served_.cuePosition(), at);
    distBallToPocket =
        probe_.pocketCount() > 0 ? platform::distance(at, probe_.pocketAt(posArrayPocket)) : 0;
    ponerPotencia();
    AIShotTaker* player = served_.taker();
    terminarBusqueda();
    player->DispararBola(chosen, power);
}

// --- carom routine

void AI_CapaFantasma::pasoCarambola() {
    if (caso == 0) {
        Vec3 p3(0), p1(0), size(0);
        for (int i = 0; i < served_.candidateCount(); ++i) {
            const PoolBall* ball = served_.candidate(i);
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
        probe_.placeGhosts(p3, p1);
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
        AIShotTaker* player = served_.taker();
        terminarBusqueda();
        player->DisparBolaApuntando(posFinalCarambola, float(power));
    }
}

// --- geometric search (level 2)

Vec3 AI_CapaFantasma::puntoFantasma(int k) const {
    const Vec3 object = probe_.objectGhostAt(Vec3(0));
    Vec3 u = object - probe_.pocketAt(k);
    u.y = 0;
    return object + platform::normalizeOrZero(u) * kGhostBallOffset;
}

void AI_CapaFantasma::anotar(float score, Vec3 aim, int marker, float ballToPocket) {
    if (indexBallActual < 0 || indexBallActual >= int(bolasUtilesPosibles.size())) return;
    bolasUtilesPosibles[std::size_t(indexBallActual)].listaDisparos.push_back(
        {false, score, aim, probe_.pocketAt(marker), ballToPocket});
}

void AI_CapaFantasma::MecanicasAI_2_Optimizado_2() {
    const int n = served_.candidateCount();
    if (bolasUtilesPosibles.size() < std::size_t(n)) bolasUtilesPosibles.resize(std::size_t(n));
    // A candidate pocketed under way is dropped with the records it has.
    if (caso >= 1 && caso <= 4 && !served_.candidate(indexBallActual)) caso = 0;
    switch (caso) {
        case -1:
            if (disparar && !served_.candidate(served_.firstUsable())) {
                disparoCiego();
            } else {
                bolasUtilesPosibles.assign(std::size_t(n), BolasPosibles{});
                caso = 0;
            }
            tronerasElegidas = false;
            troneraValida = false;
            break;
        case 0:
            while (indexBall < n && !served_.candidate(indexBall)) ++indexBall;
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
            probe_.placeGhosts(served_.cuePosition(),
                               served_.candidate(indexBallActual)->transform().position());
            posInicialChoque = probe_.objectGhostAt(Vec3(0));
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
            apuntarYEntregar(indexBallActual, probe_.pocketAt(indexTroneraActual), golpeDefinitivo);
            break;
        default:
            break;
    }
}

void AI_CapaFantasma::apuntarYEntregar(int candidate, Vec3 pocketAt, Vec3 aim) {
    const PoolBall* ball = served_.candidate(candidate);
    if (!ball) {
        disparoCiego();
        return;
    }
    distWhiteToBall = platform::distance(served_.cuePosition(), ball->transform().position());
    distBallToPocket = platform::distance(ball->transform().position(), pocketAt);
    ponerPotencia();
    AIShotTaker* player = served_.taker();
    terminarBusqueda();
    player->DisparBolaApuntando(aim, float(power));
}

void AI_CapaFantasma::caso2TronerasAlAlcance() {
    const Vec3 b = served_.candidate(indexBallActual)->transform().position();
    const Vec3 v = b - served_.cuePosition();
    const Vec3 up = probe_.up();
    const Vec3 dA = platform::angleAxis(-kFanDegrees, up) * v;
    const Vec3 dB = platform::angleAxis(kFanDegrees, up) * v;
    RaycastHit hit;
    const Vec3 hA = probe_.railRay(b, dA, hit) ? hit.point : Vec3(0);
    const Vec3 hB = probe_.railRay(b, dB, hit) ? hit.point : Vec3(0);
    const float xA = redondear(hA.x), xB = redondear(hB.x);
    const float zA = redondear(hA.z), zB = redondear(hB.z);
    auto between = [](float v, float a, float b) {
        return std::min(a, b) <= v && v <= std::max(a, b);
    };
    for (int k = 0; k < TableProbe::kPockets; ++k) {
        focusTroneras[std::size_t(k)] = false;
        if (k >= probe_.pocketCount()) continue;
        const Vec3 marker = probe_.pocketAt(k);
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
    caso = troneraValida ? 3 : 4;
}

void AI_CapaFantasma::caso3SiguienteTronera() {
    if (indexTronera >= probe_.pocketCount()) {
        indexTronera = 0;
        caso = 0;
        return;
    }
    for (int k = indexTronera; k < probe_.pocketCount(); ++k)
        if (focusTroneras[std::size_t(k)]) {
            indexTronera = k + 1;
            indexTroneraActual = k;
            minTronera = true;
            evaluarTronera(k);
            return;
        }
    if (!minTronera && indexTroneraActual < probe_.pocketCount()) {
        // No pocket in reach of this ball, while an earlier one had some: the pocket evaluated
        // last, untested.
        golpeDefinitivo = puntoFantasma(indexTroneraActual);
        anotar(kNoPocketNow, golpeDefinitivo, indexTroneraActual, kFallbackBallToPocket);
    }
    minTronera = true;
    indexTronera = 0;
    caso = 0;
}

void AI_CapaFantasma::evaluarTronera(int k) {
    const PoolBall& target = *served_.candidate(indexBallActual);
    const Vec3 b = target.transform().position(), w = served_.cuePosition();
    const Vec3 marker = probe_.pocketAt(k);
    const Vec3 object = probe_.objectGhostAt(b), cue = probe_.cueGhostAt(w);
    const Vec3 g = puntoFantasma(k);
    golpeDefinitivo = g;
    const Vec3 d1 = platform::normalizeOrZero(g - cue);
    const Vec3 d2 = platform::normalizeOrZero(marker - object);
    const float l1 = platform::distance(object, cue), l2 = platform::distance(object, marker);
    const float ballToPocket = platform::distance(b, marker);
    caso = 1;

    float contact = 0;
    RaycastHit hit;
    if (probe_.ballCast(served_.cueBall(), cue, d1, l1, hit)) {
        if (hit.gameObject->name() != target.gameObject().name()) {
            anotar(kBlocked, g, k, ballToPocket);
            return;
        }
        contact = hit.distance;
        RaycastHit second;
        if (probe_.ballCast(served_.cueBall(), object, d2, l2, second) &&
            contains(second.gameObject->name(), "Ball")) {
            anotar(kBlocked, g, k, ballToPocket);
            return;
        }
    }
    const Vec3 e = b - SphereOrCapsuleCastCenterOnCollision(w, d1, contact);
    RaycastHit rail;
    if (!probe_.railRay(b, e, rail)) return;
    if (!contains(rail.gameObject->name(), "pocket")) {
        anotar(platform::distance(marker, rail.point), g, k, ballToPocket);
        return;
    }
    RaycastHit sweep;
    if (!probe_.ballCast(served_.cueBall(), b, e, 1e6f, sweep)) {
        anotar(kSweepMeetsNothing, g, k, ballToPocket);
    } else if (contains(sweep.gameObject->name(), "pocket")) {
        caso = 9;
    } else {
        anotar(kSweepTouches, g, k, ballToPocket);
    }
}

bool AI_CapaFantasma::fantasmaAlcanzable(Vec3 g) const {
    const Vec3 object = probe_.objectGhostAt(Vec3(0));
    const Vec3 cue = probe_.cueGhostAt(served_.cuePosition());
    return glm::dot(TableProbe::alongTheCloth(g - cue), TableProbe::alongTheCloth(g - object)) < 0;
}

void AI_CapaFantasma::caso4SinTronera() {
    const Vec3 b = served_.candidate(indexBallActual)->transform().position();
    // This record is played untested, so the nearest pocket whose ghost-ball point the cue ball
    // can reach: for a cut of 90 degrees or more the cue ball at best grazes the ball, misses,
    // is put back on its spot after the foul and the same shot comes back for ever. With no
    // such pocket the ball gets no record, and a search left without any takes the blind shot,
    // straight at a candidate.
    int nearest = -1;
    float best = 0;
    for (int k = 0; k < probe_.pocketCount(); ++k) {
        const float d = platform::distance(b, probe_.pocketAt(k));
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
