/*
 * Plays the tutorial's demonstrating player through two paths that meet in the cue and the ball.
 * Each frame update handles the Space key, the interface flag and the turning flags. The glide
 * members go through glideFinger or glideCueBall to glide, which reads both end positions once and
 * starts Movement as a sequence; Movement then steps the object frame by frame. Some finger glides
 * also set or clear activarCueIzk and activarCueDer, and update turns the ball for as long as one
 * of them stays set.
 */
#include "tutorial/TutorialControl.h"

#include <algorithm>
#include <string>

#include "cue/PoolCue.h"
#include "table/WhiteBall.h"
#include "tutorial/TableAnchor.h"

using platform::GameObject;
using platform::Ref;
using platform::Vec3;

namespace {

// The shown drags turn at this share of rotationSpeed.
constexpr float kDragTurn = 0.8f;

}  // namespace

// ---------------------------------------------------------------- the player

void TutorialControl::onMyTurn() {
    BasePlayer::onMyTurn();
    if (PoolCue* cue = m_cue.get()) cue->requestRotate();
}

void TutorialControl::onDisable() {
    stopSequence(lastGlide);
    BasePlayer::onDisable();
}

void TutorialControl::update() {
    // Out of turn or after the game's end, Space, the interface flag and the shown drags are all
    // left alone.
    if (!m_myTurn || m_gameOver) return;
    const float timeScale = engine().time().timeScale;
    // Behind the lessons' menu (time scale 0) the fire button is hidden too, and a shot asked
    // for there would go off as the next lesson starts.
    if (timeScale != 0 && engine().input().getKeyDown(platform::Key::Space))
        if (PoolCue* cue = m_cue.get()) cue->requestFire();
    if (hubActivado) {
        // Only the exact scales 0 and 1 change the flag; a slowed game, say at 0.5, keeps the last
        // value.
        if (timeScale == 0)
            InterfazVisible = false;
        else if (timeScale == 1)
            InterfazVisible = true;
    }
    if (activarCueDer)
        RotarCueDer();
    else if (activarCueIzk)
        RotarCueIzk();
}

void TutorialControl::Disparar() {
    InterfazVisible = false;
    // Cleared together with InterfazVisible, as update would otherwise set that flag again in the
    // next frame at time scale 1.
    hubActivado = false;
    if (PoolCue* cue = m_cue.get()) cue->requestFire();
}

void TutorialControl::DispararTuto(float v) {
    if (PoolCue* cue = m_cue.get()) cue->DisparTutorial(v);
}

void TutorialControl::Mover90GradosCue() {
    if (WhiteBall* ball = m_ball.get()) ball->transform().rotate(Vec3(0, 1, 0), 90);
}

void TutorialControl::turn(float sign) {
    // With rotationSpeed at 5, a frame of 0.02 s turns the ball by 0.8 × 5 × 0.02 = 0.08 degrees,
    // which makes 4 degrees a second at any frame rate.
    if (WhiteBall* ball = m_ball.get())
        ball->transform().rotate(Vec3(0, 1, 0),
                                 sign * kDragTurn * rotationSpeed * engine().time().deltaTime());
    if (PoolCue* cue = m_cue.get()) cue->requestRotate();
}

void TutorialControl::RotarCueIzk() {
    turn(1);
}

void TutorialControl::RotarCueDer() {
    turn(-1);
}

// ---------------------------------------------------------------- glides

void TutorialControl::moveTo(GameObject& o, Vec3 position) {
    // A UI object is laid out by its rectangle, which takes the move over.
    if (auto* rect = o.getComponent<platform::RectTransform>())
        rect->setScreenPosition(platform::Vec2(position));
    else
        o.transform().setPosition(position);
}

Vec3 TutorialControl::anchorPosition(GameObject& anchor) {
    // The order matters: place first puts the rectangle where the camera now shows the table
    // point, sync then lays it out, and only after that is the transform's position up to date. An
    // anchor with neither component is read as it stands.
    if (auto* overTable = anchor.getComponent<TableAnchor>()) overTable->place();
    if (auto* rect = anchor.getComponent<platform::RectTransform>()) rect->sync();
    return anchor.transform().position();
}

platform::Sequence TutorialControl::Movement(Ref<GameObject> what, Vec3 inicioPos, Vec3 finPos,
                                             float timer) {
    const bool cueBall = what && what->getComponent<WhiteBall>();
    // A time of zero or less gives rate 0 and a start at 1, so the first pass puts the object on
    // finPos and ends, with no division by zero.
    const float rate = timer > 0 ? 1 / timer : 0;
    float i = timer > 0 ? 0 : 1;
    for (;;) {
        // The share grows before the first move: a glide of 2 s at 0.02 s a frame adds 0.01 a pass
        // and is already at 0.01 after the first. At time scale 0 nothing is added and the glide
        // waits where it is.
        i += engine().time().deltaTime() * rate;
        // Looked up again on every pass, since the object may go away between two frames; the
        // glide then simply ends.
        GameObject* o = what.get();
        if (!o) co_return;
        // The end is put as it is, not as start + span, which may miss it by a rounding.
        moveTo(*o, i >= 1 ? finPos : inicioPos + (finPos - inicioPos) * std::max(i, 0.0f));
        // The cue hangs under the ball and goes with it; its aim line is drawn in the world and
        // would stay behind, so it is drawn again from where the ball now is.
        if (cueBall)
            if (PoolCue* cue = m_cue.get()) cue->requestRotate();
        if (i >= 1) co_return;
        co_await platform::NextFrame{};
    }
}

bool TutorialControl::glide(GameObject* what, const Ref<GameObject>& to, float seconds) {
    GameObject* target = to.get();
    if (!what || !target) {
        engine().log().warning("TutorialControl: a glide without " +
                               std::string(what ? "its anchor" : "the object to move") +
                               "; nothing moved");
        return false;
    }
    // Handles of finished glides are dropped before each new start, which keeps the list from
    // growing through a long tutorial.
    std::erase_if(glides_, [this](platform::SequenceHandle h) { return !isSequenceRunning(h); });
    // Both ends are read here, once. An anchor that moves later, or a camera that changes its fit
    // during the glide, does not bend the path.
    lastGlide = startSequence(
        Movement(what, anchorPosition(*what), anchorPosition(*target), seconds), "glide");
    glides_.push_back(lastGlide);
    return true;
}

bool TutorialControl::glideFinger(const Ref<GameObject>& to, float seconds) {
    return glide(dedo.get(), to, seconds);
}

bool TutorialControl::glideCueBall(const Ref<GameObject>& to, float seconds) {
    WhiteBall* ball = m_ball.get();
    // A missing ball is passed on as null, so that glide gives its warning instead of a null
    // pointer being followed here.
    return glide(ball ? &ball->gameObject() : nullptr, to, seconds);
}

int TutorialControl::glidesRunning() const {
    // Each handle is asked, because the list can still hold glides that ended after the last
    // start.
    return int(std::count_if(glides_.begin(), glides_.end(),
                             [this](platform::SequenceHandle h) { return isSequenceRunning(h); }));
}

void TutorialControl::MoverDedoAlButton() {
    glideFinger(puntoButton, 2);
}

void TutorialControl::MoverDedoAlCentro() {
    // The jump has to come before the glide, which takes the finger's position at that moment as
    // its start. Without the button's anchor the finger glides from where it is.
    if (GameObject* finger = dedo.get(); finger && puntoButton)
        moveTo(*finger, anchorPosition(*puntoButton));
    glideFinger(puntoB, 2);
}

void TutorialControl::MoverDedoIzkCentro() {
    // The end of the glide does not clear this flag: the ball goes on turning after the 2 seconds
    // until MoverDedoIzkArriba, MoverDedoIzkAbajo or other code clears it.
    activarCueIzk = true;
    glideFinger(pointDedoIzkCentro, 2);
}

void TutorialControl::MoverDedoIzkArriba() {
    activarCueIzk = false;
    glideFinger(pointDedoIzkArriba, 1);
}

void TutorialControl::MoverDedoIzkAbajo() {
    activarCueIzk = false;
    glideFinger(pointDedoIzkAbajo, 1.5f);
}

void TutorialControl::MoverDedoDerCentro() {
    // Set before the glide is tried, so the ball turns even when the finger or the anchor is
    // missing and nothing glides.
    activarCueDer = true;
    glideFinger(pointDedoDerCentro, 3);
}

void TutorialControl::MoverDedoDerArriba() {
    // Clears its own direction only; a turn started by MoverDedoIzkCentro goes on.
    activarCueDer = false;
    glideFinger(pointDedoDerArriba, 1);
}

void TutorialControl::MoverDedoDerAbajo() {
    activarCueDer = false;
    glideFinger(pointDedoDerAbajo, 1);
}

void TutorialControl::MoverDedoPowerArriba() {
    glideFinger(pointPowerArriba, 1.2f);
}

void TutorialControl::MoverDedoPowerAbajo() {
    glideFinger(pointPowerAbajo, 2);
}

void TutorialControl::MoverDedoPowerCentro() {
    glideFinger(pointPowerCentro, 1.6f);
}

void TutorialControl::MoverDedoPowerButton() {
    glideFinger(pointPowerButton, 1);
}

void TutorialControl::MoverDedoDerCentroBall() {
    glideFinger(pointDedoCentroBall, 1.2f);
}

void TutorialControl::MoverDedoDerArribaBall() {
    glideFinger(pointDedoArribaBall, 1.5f);
}

void TutorialControl::MoverDedoDerAbajoBall() {
    glideFinger(pointDedoAbajoBall, 2.1f);
}

void TutorialControl::MoverWhiteBallArriba() {
    glideCueBall(pointWhitePosArriba, 1.6f);
}

void TutorialControl::MoverWhiteBallAbajo() {
    glideCueBall(pointWhitePosAbajo, 2);
}

// ---------------------------------------------------------------- starters

void TutorialControl::startOf(std::initializer_list<void (TutorialControl::*)()> members,
                              int orden) {
    // The list's own length is the limit: with three members, orders 0 to 2 each start one, while
    // -1 and 3 start nothing.
    if (orden >= 0 && orden < int(members.size())) (this->*members.begin()[orden])();
}

void TutorialControl::MoverDedoIzk(int orden) {
    startOf({&TutorialControl::MoverDedoIzkCentro, &TutorialControl::MoverDedoIzkArriba,
             &TutorialControl::MoverDedoIzkAbajo},
            orden);
}

void TutorialControl::MoverDedoDer(int orden) {
    startOf({&TutorialControl::MoverDedoDerCentro, &TutorialControl::MoverDedoDerArriba,
             &TutorialControl::MoverDedoDerAbajo},
            orden);
}

void TutorialControl::MoverDedoPower(int orden) {
    // Callers pass bare positions in this list, which differ from the order of the definitions
    // above: 0 is Centro, 1 Arriba, 2 Abajo and 3 Button. A member put in between would renumber
    // those after it.
    startOf({&TutorialControl::MoverDedoPowerCentro, &TutorialControl::MoverDedoPowerArriba,
             &TutorialControl::MoverDedoPowerAbajo, &TutorialControl::MoverDedoPowerButton},
            orden);
}

void TutorialControl::MoverWhiteBall(int orden) {
    startOf({&TutorialControl::MoverWhiteBallArriba, &TutorialControl::MoverWhiteBallAbajo}, orden);
}

void TutorialControl::MoverDedoBall(int orden) {
    startOf({&TutorialControl::MoverDedoDerCentroBall, &TutorialControl::MoverDedoDerArribaBall,
             &TutorialControl::MoverDedoDerAbajoBall},
            orden);
}

void TutorialControl::DedoHaciaButton() {
    MoverDedoAlButton();
}

void TutorialControl::DedoHaciaCentro() {
    MoverDedoAlCentro();
}
