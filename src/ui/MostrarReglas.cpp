/*
 * Holds the rules texts in both languages and picks one by game and rule set. ActualiarRuleTxt
 * remembers the game and then shows it through BUTTON_LEER_IDIOMA, so the language buttons need
 * only a language. The choice between own and official rules is read from RunState at each
 * showing, so a change of it appears with the next call, not by itself.
 */
#include "ui/MostrarReglas.h"

#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "rules/OfficialEightBall.h"
#include "rules/OfficialRace.h"
#include "rules/OfficialSnooker.h"
#include "rules/OfficialThreeCushion.h"
#include "rules/PoolGameScript3Bandas.h"

namespace {

// The race to eight balls.
constexpr RuleText kRace{
    "THE GOAL IS GET THE 8 BALLS INTO THE HOLES.\n\nTHE WHITE BALL DON'T COUNT.\n\nEACH BALL IS 1 "
    "POINT.\n\nCOLOURS DON'T MATTER.",
    "EL OBJETIVO ES INTRODUCIR 8 BOLAS ANTES QUE EL RIVAL.\n\nLA BOLA BLANCA NO CUENTA.\n\nCADA "
    "BOLA VALE 1 PUNTO.\n\nNO SE UTILIZAN LOS COLORES DE LAS BOLAS."};

// Stripes and solids.
constexpr RuleText kClassic{
    "THE GOAL IS GET ALL THE BALLS OF YOUR COLOUR DESIGN INTO THE HOLES.\n\n(STRIPE / "
    "SOLID)\n\nLATER, YOU MUST GET THE BLACK COLOURED BALL INTO THE HOLES.\n\nIF YOU GET THE "
    "BLACK COLOURED BALL INTO A HOLE BEFORE THE OTHER BALLS, YOU LOSE.",
    "EL OBJETIVO EL METER TODAS LAS BOLAS DE TU COLOR.\n\nLA 1R BOLA QUE SE METE TE ASIGNA ESE "
    "COLOR.(RAYADAS / LISAS).\n\nUNA VEZ METIDAS TODAS, TIENES QUE METER LA BOLA NEGRA.\n\nSI "
    "METES ANTES LA BOLA NEGRA, PIERDES."};

// The runs of blanks are part of the texts: the layout sets the words after a long run in a
// second column.
constexpr RuleText kSnooker{
    "THE GOAL IS TO GET MORE POINTS THAN OTHER PLAYER. EACH BALL HAS POINTS.\n\nRED BALL: 1 "
    "POINT.                         BLUE BALL: 5 POINTS.\nYELLOW BALL: 2 POINTS                "
    "PURPLE BALL: 6 POINTS.\nGREEN BALL: 3 POINTS.                 BLACK BALL: 7 POINTS.\nBROWN "
    "BALL: 4 POINTS.\n\nSTEPS:\n\n1R: YOU MUST GET A RED BALL INTO THE HOLES.\n\n2N: LATER, YOU "
    "CAN GET THE OTHER DIFFERENT COLOURED BALLS INTO THE HOLES.\n\nIF YOU GET THE WHITE BALL INTO "
    "THE HOLE YOU WILL LOSE YOUR TURN AND LOSE POINTS.\n\nTHE RED BALLS DON'T RESPAWN AGAIN, BUT "
    "THE OTHER COLOURS WILL RESPAWN AGAIN ON THE TABLE. HOWEVER, WHEN THERE AREN'T ANY RED BALLS "
    "LEFT, THE OTHER COLOURS WILL NOT RESPAWN.\n\nFAULTS LOSE POINTS.",
    "EL OBJETIVO ES TENER MAS PUNTOS QUE EL RIVAL.\n\nBOLA ROJA: 1 PUNTO.                         "
    "BOLA AZUL: 5 PUNTOS.\nBOLA AMARILLA: 2 PUNTOS                BOLA LILA: 6 PUNTOS.\nBOLA "
    "VERDE: 3 PUNTOS.                    BOLA NEGRA: 7 PUNTOS.\nBOLA MARRON: 4 "
    "PUNTOS.\n\nPASOS:\n\n1R: SE TIENE QUE METER UNA BOLA ROJA EN UN ABUJERO.\n\n2N: PUEDES "
    "METER UNA BOLA DE CUALQUIER COLOR EN UN ABUJERO.\n\nSI METES LA BOLA BLANCA O TOCAS UN COLOR "
    "QUE NO DEBES, ERES PENALIZADO.\n\nLAS BOLAS ROJAS NO VUELVEN A APARECERN.PERO LOS OTROS "
    "COLORES MIENTRAS HAYAN BOLAS ROJAS VAN A SEGUIR APARECIENDO."};

// Three-cushion as its referee judges a shot.
constexpr RuleText kThreeCushion = PoolGameScript3Bandas::rulesText();

// The official rules, as their referees judge a shot.
constexpr RuleText kOfficialRace = OfficialRace::rulesText();
// Being constexpr, these need each referee's rulesText() to stay computable at compile time.
constexpr RuleText kOfficialClassic = OfficialEightBall::rulesText();
constexpr RuleText kOfficialSnooker = OfficialSnooker::rulesText();
constexpr RuleText kOfficialThreeCushion = OfficialThreeCushion::rulesText();

}  // namespace

// The pointers lead to this file's constants, so they stay valid for the whole run and the caller
// frees nothing.
const RuleText* MostrarReglas::rulesOf(int game, bool official) {
    switch (game) {
        case SceneIndex::EightBallRace:
            return official ? &kOfficialRace : &kRace;
        case SceneIndex::EightBallClassic:
            return official ? &kOfficialClassic : &kClassic;
        case SceneIndex::ThreeCushion:
            return official ? &kOfficialThreeCushion : &kThreeCushion;
        case SceneIndex::Snooker:
            return official ? &kOfficialSnooker : &kSnooker;
        // Also the answer for 0, the value modo has before any game was asked for.
        default:
            return nullptr;
    }
}

void MostrarReglas::ActualiarRuleTxt(int v, bool isUk) {
    // Stored before the text is written, since the next call looks the game up in modo. It is
    // stored even for a number without rules, after which the language buttons change nothing
    // until a real game is asked for.
    modo = v;
    BUTTON_LEER_IDIOMA(isUk);
}

void MostrarReglas::BUTTON_LEER_IDIOMA(bool isUk) {
    const RuleText* rules = rulesOf(modo, RunState::of(engine()).officialRules);
    // With no rules or no label the old text stays. The language comes from the argument and not
    // from RunState, so reading in the other language does not switch the game's.
    if (rules && txtRules) txtRules->text = isUk ? rules->english : rules->spanish;
}
