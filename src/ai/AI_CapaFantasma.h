#pragma once
// The computer's shot search, one per table. It chooses the computer player's shot at levels 1
// and 2 and on the carom table, one step per frame, and hands it back through the player's
// DispararBola or DisparBolaApuntando:
//  - the simulated search (level 1) strikes each candidate with a pair of invisible ghost balls
//    and projects the struck ghost's direction to the rails;
//  - the geometric search (level 2) casts from each candidate towards the pockets in its reach
//    and scores each shot, without simulating;
//  - the carom routine aims beside one ball, on the side nearest the other.
// The two searches run with the game's time scale at 4 and set it back to 1 as they hand over.

#include <array>
#include <string>
#include <vector>

#include "ai/BolasPosibles.h"
#include "ai/ServedPlayer.h"
#include "ai/TableProbe.h"
#include "platform/platform.h"

class AI_CapaFantasma : public platform::Component {
public:
    // Template names of the ghost cue ball and the ghost object ball; set by the scene.
    std::string bolaBlanca;
    std::string bolaChoque;
    // Parent of the six pocket markers; set by the scene.
    platform::Ref<platform::GameObject> pocketsGroup;
    // Simulated search: unit direction the ghost object ball took after the contact.
    platform::Vec3 dirChoque{0};
    // The computer player has been found.
    bool correcto = false;
    // The computer player served: a component that is an AIShotTaker.
    platform::Ref<platform::Component> AI_player;
    // The carom routine is running.
    bool ai3Bandas = false;
    // Seconds of scaled time between two looks for the computer player.
    float aiWaitTime = 1.0f;
    // Geometric search: the pockets in reach of the current candidate.
    std::array<bool, TableProbe::kPockets> focusTroneras{};
    // Power of the coming shot as a percentage for the cue; kept from shot to shot. Also the
    // impulse factor of a simulated trial.
    int power = 125;
    // Simulated search: best distance so far between a marker and a projected rail point.
    float distPocket = -1;
    float distBallToPocket = -1;
    // Simulated search: the chosen marker and candidate.
    int posArrayPocket = 0;
    int posBolaDefinitiva = 0;
    // Simulated search: the choice is made; the next step fires.
    bool realizarDisparo = false;
    float distWhiteToBall = -1;
    // Seconds of scaled time since it was last cleared.
    float timerWait = 0;
    bool aiActivo_1 = false;
    bool aiActivo_2 = false;
    // Where the ghost object ball was placed for the current trial or candidate.
    platform::Vec3 posInicialChoque{0};
    // The search is still working through its candidates.
    bool disparar = false;
    // Simulated search: a trial shot is under way.
    bool disparoTocado = false;
    // Next candidate to try.
    int indexBall = 0;
    // Step of the geometric search and of the carom routine.
    int caso = -1;
    int indexBallActual = 0;
    int indexTronera = 0;
    int indexTroneraActual = 0;
    int bolaFinal = 0;
    int focusFinal = 0;
    // Carom routine: the aim point.
    platform::Vec3 posFinalCarambola{0};
    // Geometric search: the ghost-ball point of the current pocket.
    platform::Vec3 golpeDefinitivo{0};
    // Geometric search: the shot records of each candidate.
    std::vector<BolasPosibles> bolasUtilesPosibles;
    bool tronerasElegidas = false;
    bool troneraValida = false;
    bool minTronera = false;

    // The game's time scale while a search runs.
    static constexpr float kSearchTimeScale = 4;
    // A trial without both contacts after this many seconds of scaled time is given up.
    static constexpr float kTrialSeconds = 1.0f;
    // How far the struck ghost must have moved before its direction counts.
    static constexpr float kMinMove = 0.01f;
    // From the object ball's centre to the ghost-ball point: one ball diameter.
    static constexpr float kGhostBallOffset = 0.25f;
    // Half the fan of directions in which a ball can be cut, in degrees.
    static constexpr float kFanDegrees = 40;
    // Scores of the geometric search for shots it could not test (lower is better).
    static constexpr float kBlocked = 1e11f, kNoPocketYet = 1e12f, kNoPocketNow = 1e15f;
    static constexpr float kFallbackBallToPocket = 1e13f;
    // Scores of a centre line that ends in a pocket: the ball-sized sweep met something else
    // first, or met nothing at all.
    static constexpr float kSweepTouches = 0, kSweepMeetsNothing = 0.01f;

    // Makes the two ghost balls (once); the searches run from then on.
    void Iniciar();
    // Starts the simulated search when `nivel` is 1, otherwise the geometric search.
    void Disparar(int nivel);
    // Starts the carom routine.
    void Disparar3Bandas();
    // Readies the ghost balls for the next trial.
    void Limpiar();
    // One step of the geometric search.
    void MecanicasAI_2_Optimizado_2();

    // Centre of a cast sphere at the moment of its hit.
    static platform::Vec3 SphereOrCapsuleCastCenterOnCollision(platform::Vec3 origin,
                                                               platform::Vec3 directionCast,
                                                               float hitInfoDistance);
    // To the nearest whole number, a half going to the even neighbour.
    static float redondear(float v);
    // The computer player's own candidate casts are the size of the search's.
    static constexpr float kCastRadiusFactor = TableProbe::kCastRadiusFactor;

    bool searching() const { return aiActivo_1 || aiActivo_2 || ai3Bandas; }
    // The ghost pair exists; no step runs before.
    bool done() const { return probe_.ghostsMade(); }
    // What the searches ask of the table, for those who look at it.
    const TableProbe& probe() const { return probe_; }

protected:
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDisable() override;

private:
    platform::Sequence LocalizarAI();
    // Takes the computer player whose turn it is, else the first one in the scene.
    bool localizarAhora();
    // The blind shot, for a search with nothing to play.
    void disparoCiego();
    // power from the power table; the time scale goes back to 1.
    void ponerPotencia();
    // Ends any search: the time scale back to 1 if the search set it, the ghosts stilled and
    // parked off the table.
    void terminarBusqueda();
    void restaurarEscala();

    void pasoSimulado();
    void empezarPrueba();
    void vigilarPrueba();
    void terminarSimulada();
    void pasoCarambola();

    void caso2TronerasAlAlcance();
    void caso3SiguienteTronera();
    void evaluarTronera(int k);
    void caso4SinTronera();
    void caso6Elegir();
    // Hands over a shot towards `aim` at the power for the candidate and the pocket at
    // `pocketAt`.
    void apuntarYEntregar(int candidate, platform::Vec3 pocketAt, platform::Vec3 aim);
    void anotar(float score, platform::Vec3 aim, int marker, float ballToPocket);
    // The ghost-ball point for marker k: one diameter from the ghost object ball, level, on the
    // side away from the marker.
    platform::Vec3 puntoFantasma(int k) const;
    // Whether the cue ball, running straight from its ghost to the ghost-ball point `g`, gets
    // there before it meets the ghost object ball: the cut is under 90 degrees.
    bool fantasmaAlcanzable(platform::Vec3 g) const;

    TableProbe probe_{*this};
    ServedPlayer served_{AI_player};
    // The search set the time scale and has not given it back.
    bool escalaPropia_ = false;
    // Simulated search: where the struck ghost was at the first physics step after both
    // contacts. At time scale 4 a frame runs a dozen steps, and a fast ghost may reach a rail and
    // rebound before the frame could read it.
    bool choqueVisto_ = false;
    platform::Vec3 posTrasChoque_{0};
};
