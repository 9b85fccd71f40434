/*
 * Runs the tutorial as one scene that is loaded afresh after each lesson. A lesson button goes
 * through startLesson, which swaps the menu for the lesson's controls, sets time running and hands
 * a coroutine to runScript; script_ holds the one script that may run. The coroutines start glides
 * on TutorialControl and then wait, so the lengths of the waits set the pace. Each ends in
 * ButtonSkip, whose reload leads back through awake to showMenu. The saved break flag in RunState
 * outlives these reloads until ButtonMenu gives it back.
 */
#include "tutorial/CanvasTutorial.h"

#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "core/PoolGameScript.h"
#include "controls/ButtonAimScript.h"
#include "cue/CapaFantasma.h"
#include "cue/PoolCue.h"
#include "tutorial/DedoControl.h"
#include "tutorial/TutorialControl.h"

using platform::Vec3;
using platform::WaitSeconds;

namespace {

// The power line runs this many times as far as the preview's one-unit line.
constexpr float kLineReach = 3;

void setText(platform::Label* label, const RuleText& text, bool isUk) {
    if (label) label->text = text.shown(isUk);
}

void setActive(const platform::Ref<platform::GameObject>& o, bool active) {
    if (platform::GameObject* object = o.get()) object->setActive(active);
}

}  // namespace

void CanvasTutorial::awake() {
    RunState& run = RunState::of(engine());
    const bool isUk = run.isUk;
    setText(txtMenuCue.get(), kCueCaption, isUk);
    setText(txtMenuBall.get(), kBallCaption, isUk);
    setText(txtMenupower.get(), kPowerCaption, isUk);
    setText(txtSkip.get(), kSkipCaption, isUk);
    setText(txtTitulo.get(), kTitle, isUk);
    setText(txtMenuTable.get(), kTableCaption, isUk);
    setText(txtTableTitle.get(), kTableTitle, isUk);
    setText(txtTable.get(), kTableText, isUk);
    setText(txtGotIt.get(), kGotIt, isUk);

    // An unset object leaves its script Ref null, and the steps that use that script then do
    // nothing.
    scriptDedo = DedoTutorial ? DedoTutorial->getComponent<TutorialControl>() : nullptr;
    scriptControlDedo = dedo ? dedo->getComponent<DedoControl>() : nullptr;
    scriptButton = aimButton ? aimButton->getComponent<ButtonAimScript>() : nullptr;
    // Out of the break's restriction, the aim button turns the cue ball all the way round. The
    // flag is the run's, and the first match after the tutorial still breaks with it: it is
    // given back on the way out.
    if (!run.tutorialBreakFlag) run.tutorialBreakFlag = run.sacarBolaBlanca;
    // Only the first entry saves the flag. If it was true, a reload after a lesson finds the live
    // flag already false, and saving that would lose the true that ButtonMenu has to give back.
    run.sacarBolaBlanca = false;
    showMenu();
}

void CanvasTutorial::showMenu() {
    if (platform::Label* text = txtPower.get()) text->setEnabled(false);
    setActive(txtPowerCard, false);
    ReiniciarMesa();
    // The menu holds the game by the time scale alone; isPause is cleared here, not set.
    engine().time().timeScale = 0;
    RunState::of(engine()).isPause = false;
    setActive(aimButton, false);
    setActive(skipButton, false);
    setActive(dedo, false);
    setActive(tableCard, false);
    setActive(panel, true);
}

void CanvasTutorial::ReiniciarMesa() {
    if (platform::GameObject* finger = dedo.get(); finger && pointDedoCentro)
        TutorialControl::moveTo(*finger, TutorialControl::anchorPosition(*pointDedoCentro));
    setActive(polCue, true);
}

// ---------------------------------------------------------------- buttons

void CanvasTutorial::startLesson(platform::Sequence script, const char* name,
                                 const RuleText* keys) {
    setActive(panel, false);
    // Without keys the card is left alone, because the cue and ball lessons write their own first
    // step on it.
    if (keys) showPowerText(*keys);
    setActive(skipButton, true);
    setActive(dedo, true);
    engine().time().timeScale = 1;
    RunState::of(engine()).isPause = false;
    setActive(aimButton, true);
    // The script starts last, when time already runs and the finger it moves is shown.
    runScript(std::move(script), name);
}

void CanvasTutorial::runScript(platform::Sequence script, const char* name) {
    // Two scripts at once would both move the finger and press. This stops the old script only,
    // not the glides it started; stopLesson ends those too.
    stopSequence(script_);
    script_ = startSequence(std::move(script), name);
}

void CanvasTutorial::CueButton() {
    startLesson(tutorial_Cue(), "tutorial_Cue");
}

void CanvasTutorial::TableButton() {
    setActive(panel, false);
    setActive(tableCard, true);
}

void CanvasTutorial::CloseTableCard() {
    setActive(tableCard, false);
    setActive(panel, true);
}

void CanvasTutorial::WhiteBallButton() {
    startLesson(tutorialBall(), "tutorialBall");
}

void CanvasTutorial::PowerButton() {
    // The line must exist before the script reaches showPowerLine, 2 + 0.4 + 0.5 = 2.9 seconds in;
    // without it that step returns and draws nothing.
    makePowerLine();
    startLesson(tutorialPower(), "tutorialPower", &kPowerKeys);
}

void CanvasTutorial::ActivarTutoCue() {
    runScript(tutorial_Cue(), "tutorial_Cue");
}

void CanvasTutorial::ActivarTutoBall() {
    runScript(tutorialBall(), "tutorialBall");
}

void CanvasTutorial::stopLesson() {
    stopSequence(script_);
    if (TutorialControl* player = scriptDedo.get()) player->stopAllSequences();
}

void CanvasTutorial::ButtonSkip() {
    stopLesson();
    // Loading the active scene again undoes what the lesson moved, so the steps need no undo of
    // their own. The time scale and the run's flags are set again by awake.
    engine().loadScene(engine().activeScene().index());
}

void CanvasTutorial::ButtonMenu() {
    // A scene missing from the build is reported by the engine; the lesson then goes on.
    if (!engine().loadScene(SceneIndex::Menu)) return;
    // Reached only once the load is accepted. Stopping the lesson or giving the flag back earlier
    // would leave the tutorial half closed when the load fails.
    stopLesson();
    RunState& run = RunState::of(engine());
    if (run.tutorialBreakFlag) run.sacarBolaBlanca = *run.tutorialBreakFlag;
    // An empty saved value lets the next visit to the tutorial save the flag afresh.
    run.tutorialBreakFlag.reset();
}

// ---------------------------------------------------------------- steps

void CanvasTutorial::press() {
    if (DedoControl* finger = scriptControlDedo.get()) finger->PonerImagenDedoPush();
}

void CanvasTutorial::release() {
    if (DedoControl* finger = scriptControlDedo.get()) finger->PonerImagenDedoSuelo();
}

void CanvasTutorial::pressAimButton() {
    if (ButtonAimScript* button = scriptButton.get()) button->ButtonMover90GradosCue();
}

void CanvasTutorial::setPower(float value) {
    if (platform::Slider* slider = sliderBar.get()) slider->setValue(value);
}

void CanvasTutorial::showPowerText(const RuleText& text) {
    setText(txtPower.get(), text, RunState::of(engine()).isUk);
    if (platform::Label* label = txtPower.get()) label->setEnabled(true);
    setActive(txtPowerCard, true);
}

void CanvasTutorial::makePowerLine() {
    // The preview's line, only longer.
    lineRenderer = &CapaFantasma::makeLine(scene(), "PowerLine", nullptr, mt);
}

void CanvasTutorial::showPowerLine() {
    platform::LineRenderer* line = lineRenderer.get();
    const CapaFantasma* capa = capaFan.get();
    if (!line || !capa) return;
    // The line is stretched from p through f to kLineReach times their distance. With p.x = 2 and
    // f.x = 3 the end is 3 + (3 - 1) × (3 - 2) = 5, three units from p. The height comes from p at
    // both ends, so the line stays level whatever f.y is.
    const Vec3 p = capa->posRealChoque, f = capa->fin;
    line->setPosition(0, p);
    // At the height of the ball centres, which the target ball's centre is at.
    line->setPosition(
        1, Vec3(f.x + (kLineReach - 1) * (f.x - p.x), p.y, f.z + (kLineReach - 1) * (f.z - p.z)));
    line->setEnabled(true);
}

void CanvasTutorial::tutorialShot() {
    TutorialControl* player = scriptDedo.get();
    // The shot takes what the slider reads at this moment, not kLessonPower itself. At 0.25 the
    // strike is the aim × 0.25 × the cue's power.
    if (player && sliderBar) player->DispararTuto(sliderBar->value());
    setActive(polCue, false);
    // The aim line is drawn in the world: left up, it would point from where the cue ball was
    // while the balls roll.
    if (const PoolCue* cue = player ? player->getCue() : nullptr; cue && cue->lineRenderer)
        cue->lineRenderer->gameObject().setActive(false);
}

// ---------------------------------------------------------------- the lessons

void CanvasTutorial::glide(void (TutorialControl::*move)()) {
    // Returns as soon as the glide is started, so the caller must wait long enough before the next
    // step. Without a player nothing moves, but the script still runs through its waits.
    if (TutorialControl* player = scriptDedo.get()) (player->*move)();
}

platform::Sequence CanvasTutorial::tutorial_Cue() {
    showPowerText(kAimButtonStep);
    glide(&TutorialControl::MoverDedoAlButton);
    co_await WaitSeconds{2};
    co_await WaitSeconds{0.4f};
    // Four presses of the aim button: a full circle.
    for (int i = 0; i < 4; ++i) {
        press();
        co_await WaitSeconds{0.4f};
        release();
        pressAimButton();
        // The last pause is longer, so the four taps take 3 × 0.8 + 1.2 = 3.6 seconds.
        co_await WaitSeconds{i < 3 ? 0.4f : 0.8f};
    }
    showPowerText(kDragStep);
    glide(&TutorialControl::MoverDedoAlCentro);
    co_await WaitSeconds{2};
    co_await WaitSeconds{0.4f};
    // From here the finger stays down: a drag, first to the left, then to the right.
    press();
    // Some of these glides also set or clear the player's turning flags, which make the cue ball
    // turn while the finger moves. Changing their order therefore changes the aim as well as the
    // finger's path.
    glide(&TutorialControl::MoverDedoIzkCentro);
    co_await WaitSeconds{2.2f};
    glide(&TutorialControl::MoverDedoIzkArriba);
    co_await WaitSeconds{1.2f};
    glide(&TutorialControl::MoverDedoIzkAbajo);
    co_await WaitSeconds{2};
    // What the drag does, by the keys.
    showPowerText(kCueKeys);
    glide(&TutorialControl::MoverDedoDerCentro);
    co_await WaitSeconds{3};
    glide(&TutorialControl::MoverDedoDerArriba);
    co_await WaitSeconds{1.2f};
    glide(&TutorialControl::MoverDedoDerAbajo);
    co_await WaitSeconds{0.8f};
    // Keep this as the last step: ButtonSkip stops the very script that calls it, so nothing after
    // it can be counted on to run.
    ButtonSkip();
}

platform::Sequence CanvasTutorial::tutorialBall() {
    showPowerText(kBallPressStep);
    glide(&TutorialControl::MoverDedoDerCentroBall);
    co_await WaitSeconds{1.5f};
    press();
    showPowerText(kBallDragStep);
    if (TutorialControl* p = scriptDedo.get()) {
        // The drag is two separate glides started together, the finger to a screen point and the
        // ball to a table point. They look like one movement only while their anchors and
        // durations agree.
        p->MoverDedoDerArribaBall();
        p->MoverWhiteBallArriba();
    }
    co_await WaitSeconds{2.4f};
    showPowerText(kBallDropStep);
    if (TutorialControl* p = scriptDedo.get()) {
        p->MoverDedoDerAbajoBall();
        p->MoverWhiteBallAbajo();
    }
    co_await WaitSeconds{2.8f};
    ButtonSkip();
}

platform::Sequence CanvasTutorial::tutorialPower() {
    glide(&TutorialControl::MoverDedoPowerArriba);
    co_await WaitSeconds{2};
    press();
    co_await WaitSeconds{0.4f};
    release();
    // The script moves the slider itself once the finger has lifted; the finger only shows where
    // to tap.
    setPower(kFullPower);
    co_await WaitSeconds{0.5f};
    // Nothing in the later steps hides this line, so it stays up through the lower power settings
    // and the shot until the scene is loaded again.
    showPowerLine();
    showPowerText(kFullPowerText);
    co_await WaitSeconds{1.1f};
    glide(&TutorialControl::MoverDedoPowerAbajo);
    co_await WaitSeconds{2.3f};
    showPowerText(kLessPowerText);
    press();
    co_await WaitSeconds{0.4f};
    release();
    setPower(kNoPower);
    co_await WaitSeconds{0.5f};
    glide(&TutorialControl::MoverDedoPowerCentro);
    co_await WaitSeconds{1.9f};
    press();
    co_await WaitSeconds{0.4f};
    release();
    setPower(kLessonPower);
    co_await WaitSeconds{0.5f};
    glide(&TutorialControl::MoverDedoPowerButton);
    co_await WaitSeconds{1.4f};
    press();
    co_await WaitSeconds{0.4f};
    release();
    tutorialShot();
    // Leaves the balls five seconds to roll before the reload sets the table up again.
    co_await WaitSeconds{5};
    ButtonSkip();
}
