#pragma once
// The tutorial scene's menu, its three lessons and a card that reads the table (what the aim
// line's colours, the groups, the fouls and ball in hand mean). The scene opens paused (time scale 0) behind
// the menu panel; a lesson button hides it, lets time run and starts the lesson's script of
// timed steps, which glides the finger of the tutorial player, presses and releases it, turns
// the aim, sets the power slider and fires a tutorial shot. Every lesson ends by loading the
// scene again, which brings the menu back; skip does that at any step, and the menu button
// leaves for the main menu.

#include <optional>
#include <string>

#include "common/RuleText.h"
#include "platform/platform.h"

class ButtonAimScript;
class CapaFantasma;
class DedoControl;
class TutorialControl;

class CanvasTutorial : public platform::Component {
public:
    // The power lesson sets the slider to these, in this order, and fires with the last.
    static constexpr float kFullPower = 1, kNoPower = 0, kLessonPower = 0.25f;

    // The captions, in both languages.
    static constexpr RuleText kCueCaption{"CUE CONTROL", "CONTROL DEL PALO"};
    static constexpr RuleText kBallCaption{"WHITE BALL MOVE", "MOVER BOLA BLANCA"};
    static constexpr RuleText kPowerCaption{"AIM POWER CONTROL", "CONTROL DEL FUERZA"};
    static constexpr RuleText kTableCaption{"LINE, GROUPS, FOULS", "LÍNEA, GRUPOS, FALTAS"};
    static constexpr RuleText kSkipCaption{"SKIP", "QUITAR"};
    static constexpr RuleText kTitle{"HOW TO PLAY", "CÓMO JUGAR"};
    // As the game gives them: the misspelling and the two blanks after the Spanish "=" too.
    static constexpr RuleText kFullPowerText{
        "Full Power = 100% Acuracy with Line Help.",
        "Fuerza Máxima =  100% Precisión de la línea de trayectoria."};
    static constexpr RuleText kLessPowerText{
        "Less Power = Less Acuracy with Line Help.",
        "Menos Fuerza = Menos precisión de la línea de trayectoria."};
    // What the finger shows, step by step, in the message card.
    static constexpr RuleText kAimButtonStep{"Tap the aim button: the cue turns a quarter circle.",
                                             "Toca el botón de apuntar: el palo gira un cuarto de vuelta."};
    static constexpr RuleText kDragStep{"Or drag across the table to turn the cue either way.",
                                        "O arrastra sobre la mesa para girar el palo a cada lado."};
    static constexpr RuleText kBallPressStep{"Ball in hand: press on the cue ball...",
                                             "Bola en mano: pulsa sobre la bola blanca..."};
    static constexpr RuleText kBallDragStep{"...drag it to where you want to shoot from...",
                                            "...arrástrala hasta donde quieras tirar..."};
    static constexpr RuleText kBallDropStep{"...and let go to leave it there.",
                                            "...y suéltala para dejarla allí."};
    // The card that reads the table for a new player: the aim line's colours, the groups, the
    // fouls and ball in hand.
    static constexpr RuleText kTableTitle{"READING THE TABLE", "CÓMO LEER LA MESA"};
    static constexpr RuleText kTableText{
        "AIM LINE: green, a ball you may hit first; red, a ball you\n"
        "may not; yellow, no ball on the line.\n\n"
        "GROUPS: in stripes and solids each player pots their own\n"
        "seven balls, then the 8.\n\n"
        "FOULS: potting the cue ball, hitting first a ball that is\n"
        "not yours, or hitting no ball at all.\n\n"
        "BALL IN HAND: when you pot the cue ball, your rival places\n"
        "it by dragging it, as the second lesson shows.",
        "LÍNEA DE TIRO: verde, una bola que puedes tocar primero;\n"
        "roja, una que no; amarilla, ninguna bola en la línea.\n\n"
        "GRUPOS: en lisas y rayadas cada jugador mete sus siete\n"
        "bolas y después la 8.\n\n"
        "FALTAS: meter la blanca, tocar primero una bola que no es\n"
        "tuya o no tocar ninguna.\n\n"
        "BOLA EN MANO: si metes la blanca, tu rival la coloca\n"
        "arrastrándola, como enseña la segunda lección."};
    static constexpr RuleText kGotIt{"GOT IT", "ENTENDIDO"};
    // The keys that do what the finger shows, under the lessons that have them.
    static constexpr RuleText kCueKeys{"Keys: Left / Right turn the cue, with Shift finely.",
                                       "Teclas: Izquierda / Derecha giran el palo; con Mayús, fino."};
    static constexpr RuleText kPowerKeys{
        "Keys: the wheel or Page Up / Down set the power, Space shoots.",
        "Teclas: la rueda o Re Pág / Av Pág dan la fuerza; Espacio tira."};

    // The object carrying the tutorial player, and the player, taken when this is created.
    platform::Ref<platform::GameObject> DedoTutorial;
    platform::Ref<TutorialControl> scriptDedo;
    // The menu panel with the three lesson buttons and the card's.
    platform::Ref<platform::GameObject> panel;
    // The finger and its looks, taken when this is created.
    platform::Ref<platform::GameObject> dedo;
    platform::Ref<DedoControl> scriptControlDedo;
    platform::Ref<platform::GameObject> skipButton;
    // Where the finger rests.
    platform::Ref<platform::GameObject> pointDedoCentro;
    // The aim (quarter-turn) button and its script, taken when this is created.
    platform::Ref<platform::GameObject> aimButton;
    platform::Ref<ButtonAimScript> scriptButton;
    // The power slider the power lesson sets.
    platform::Ref<platform::Slider> sliderBar;
    // Holds the two points of the power lesson's line, set by the scene: the target ball's
    // centre and a point one unit along the way the ball leaves.
    platform::Ref<CapaFantasma> capaFan;
    // The power lesson's line, made when that lesson starts, with the material `mt`.
    platform::Ref<platform::LineRenderer> lineRenderer;
    std::string mt;
    // The power lesson's message, and the card it shows on.
    platform::Ref<platform::Label> txtPower;
    platform::Ref<platform::GameObject> txtPowerCard;
    // The visible cue model.
    platform::Ref<platform::GameObject> polCue;
    // The captions of the lesson buttons, of the skip button and of the menu panel.
    platform::Ref<platform::Label> txtMenuCue, txtMenuBall, txtMenupower, txtSkip, txtTitulo;
    // The card that reads the table, shown from the menu in its place, and its texts.
    platform::Ref<platform::GameObject> tableCard;
    platform::Ref<platform::Label> txtMenuTable, txtTableTitle, txtTable, txtGotIt;

    // The lesson buttons.
    void CueButton();
    void WhiteBallButton();
    void PowerButton();
    // The card that reads the table, in the menu's place, and back to the menu.
    void TableButton();
    void CloseTableCard();
    // Loads the scene again: the lesson ends and the menu shows.
    void ButtonSkip();
    // Leaves for the main menu.
    void ButtonMenu();
    // A lesson's script alone, without the menu's changes.
    void ActivarTutoCue();
    void ActivarTutoBall();
    // The finger back at rest, the cue model shown.
    void ReiniciarMesa();

    bool isScriptRunning() const { return isSequenceRunning(script_); }

protected:
    void awake() override;

private:
    // Starts one of the tutorial player's glides, when there is a player.
    void glide(void (TutorialControl::*move)());
    platform::Sequence tutorial_Cue();
    platform::Sequence tutorialBall();
    platform::Sequence tutorialPower();

    void showMenu();
    // Hides the menu and lets time run, for `script`, with the lesson's keys shown if it has
    // any.
    void startLesson(platform::Sequence script, const char* name, const RuleText* keys = nullptr);
    void runScript(platform::Sequence script, const char* name);
    void press();
    void release();
    void pressAimButton();
    void setPower(float value);
    // The message card's text: the power lesson's lines, the keys, a lesson's step.
    void showPowerText(const RuleText& text);
    void makePowerLine();
    void showPowerLine();
    void tutorialShot();
    // Ends the running script and the finger's glides at once, before the scene goes at the end
    // of the frame: nothing of the lesson runs after the press.
    void stopLesson();

    platform::SequenceHandle script_;
    // The referee's break flag as it was when the tutorial was entered; the lessons' reloads
    // keep it.
};
