#include "ui/MostrarReglas.h"

#include "common/SceneIndex.h"
#include "rules/PoolGameScript3Bandas.h"

namespace {

// The race to eight balls.
constexpr RuleText kRace{
    "THE GOAL IS TO GET 8 BALLS INTO THE HOLES BEFORE THE OTHER PLAYER.\n\n"
    "THE WHITE BALL DOESN'T COUNT.\n\n"
    "EACH BALL IS 1 POINT.\n\n"
    "COLOURS DON'T MATTER.",
    "EL OBJETIVO ES INTRODUCIR 8 BOLAS ANTES QUE EL RIVAL.\n\n"
    "LA BOLA BLANCA NO CUENTA.\n\n"
    "CADA BOLA VALE 1 PUNTO.\n\n"
    "NO SE UTILIZAN LOS COLORES DE LAS BOLAS."};

// Stripes and solids.
constexpr RuleText kClassic{
    "THE GOAL IS TO GET ALL THE BALLS OF YOUR COLOUR DESIGN INTO THE HOLES.\n\n"
    "(STRIPE / SOLID)\n\n"
    "LATER, YOU MUST GET THE BLACK COLOURED BALL INTO THE HOLES.\n\n"
    "IF YOU GET THE BLACK COLOURED BALL INTO A HOLE BEFORE THE OTHER BALLS, YOU LOSE.",
    "EL OBJETIVO ES METER TODAS LAS BOLAS DE TU COLOR.\n\n"
    "LA 1ª BOLA QUE SE METE TE ASIGNA ESE COLOR (RAYADAS / LISAS).\n\n"
    "UNA VEZ METIDAS TODAS, TIENES QUE METER LA BOLA NEGRA.\n\n"
    "SI METES ANTES LA BOLA NEGRA, PIERDES."};

// The runs of blanks line the points up in two columns in the reader's face, DejaVu Sans.
constexpr RuleText kSnooker{
    "THE GOAL IS TO GET MORE POINTS THAN THE OTHER PLAYER. EACH BALL HAS POINTS.\n\n"
    "RED BALL: 1 POINT.               BLUE BALL: 5 POINTS.\n"
    "YELLOW BALL: 2 POINTS.      PURPLE BALL: 6 POINTS.\n"
    "GREEN BALL: 3 POINTS.        BLACK BALL: 7 POINTS.\n"
    "BROWN BALL: 4 POINTS.\n\n"
    "STEPS:\n\n"
    "1ST: YOU MUST GET A RED BALL INTO THE HOLES.\n\n"
    "2ND: LATER, YOU CAN GET THE OTHER DIFFERENT COLOURED BALLS INTO THE HOLES.\n\n"
    "IF YOU GET THE WHITE BALL INTO THE HOLE YOU WILL LOSE YOUR TURN AND THE OTHER PLAYER "
    "GETS POINTS.\n\n"
    "THE RED BALLS DON'T RESPAWN AGAIN, BUT THE OTHER COLOURS WILL RESPAWN AGAIN ON THE TABLE. "
    "HOWEVER, WHEN THERE AREN'T ANY RED BALLS LEFT, THE OTHER COLOURS WILL NOT RESPAWN.\n\n"
    "FAULTS GIVE POINTS TO THE OTHER PLAYER.",
    "EL OBJETIVO ES TENER MÁS PUNTOS QUE EL RIVAL.\n\n"
    "BOLA ROJA: 1 PUNTO.                BOLA AZUL: 5 PUNTOS.\n"
    "BOLA AMARILLA: 2 PUNTOS.      BOLA LILA: 6 PUNTOS.\n"
    "BOLA VERDE: 3 PUNTOS.           BOLA NEGRA: 7 PUNTOS.\n"
    "BOLA MARRÓN: 4 PUNTOS.\n\n"
    "PASOS:\n\n"
    "1º: SE TIENE QUE METER UNA BOLA ROJA EN UN AGUJERO.\n\n"
    "2º: PUEDES METER UNA BOLA DE CUALQUIER COLOR EN UN AGUJERO.\n\n"
    "SI METES LA BOLA BLANCA O TOCAS UN COLOR QUE NO DEBES, ERES PENALIZADO.\n\n"
    "LAS BOLAS ROJAS NO VUELVEN A APARECER. PERO LOS OTROS COLORES, MIENTRAS HAYA BOLAS "
    "ROJAS, VAN A SEGUIR APARECIENDO."};

// Three-cushion as its referee judges a shot.
constexpr RuleText kThreeCushion = PoolGameScript3Bandas::rulesText();

}  // namespace

const RuleText* MostrarReglas::rulesOf(int game) {
    switch (game) {
        case SceneIndex::EightBallRace:
            return &kRace;
        case SceneIndex::EightBallClassic:
            return &kClassic;
        case SceneIndex::ThreeCushion:
            return &kThreeCushion;
        case SceneIndex::Snooker:
            return &kSnooker;
        default:
            return nullptr;
    }
}

void MostrarReglas::ActualiarRuleTxt(int v, bool isUk) {
    modo = v;
    BUTTON_LEER_IDIOMA(isUk);
}

void MostrarReglas::BUTTON_LEER_IDIOMA(bool isUk) {
    const RuleText* rules = rulesOf(modo);
    if (rules && txtRules) txtRules->text = isUk ? rules->english : rules->spanish;
}
