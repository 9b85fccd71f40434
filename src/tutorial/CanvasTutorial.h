#pragma once
// The tutorial scene's menu and its three lessons. The scene opens paused (time scale 0) behind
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
    static constexpr RuleText kSkipCaption{"SKIP", "QUITAR"};
    static constexpr RuleText kTitle{"HOW TO PLAY", "CÓMO JUGAR"};
    // As the game gives them: the misspelling and the two blanks after the Spanish "=" too.
    static constexpr RuleText kFullPowerText{
        "Full Power = 100% Acuracy with Line Help.",
        "Fuerza Máxima =  100% Precisión de la línea de trayectoria."};
    static constexpr RuleText kLessPowerText{
        "Less Power = Less Acuracy with Line Help.",
        "Menos Fuerza = Menos precisión de la línea de trayectoria."};
    // The keys that do what the finger shows, under the lessons that have them.
    static constexpr RuleText kCueKeys{"Keys: Left / Right turn the cue, with Shift finely.",
                                       "Teclas: Izquierda / Derecha giran el palo; con Mayús, fino."};
    static constexpr RuleText kPowerKeys{
        "Keys: the wheel or Page Up / Down set the power, Space shoots.",
        "Teclas: la rueda o Re Pág / Av Pág dan la fuerza; Espacio tira."};

    // The object carrying the tutorial player, and the player, taken when this is created.
    platform::Ref<platform::GameObject> DedoTutorial;
    platform::Ref<TutorialControl> scriptDedo;
    // The menu panel with the three lesson buttons.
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

    // The lesson buttons.
    void CueButton();
    void WhiteBallButton();
    void PowerButton();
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
