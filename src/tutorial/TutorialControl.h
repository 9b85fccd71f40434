#pragma once
// The player of the tutorial scene: nobody touches the table, a finger on the screen shows how.
// It glides the finger (or the cue ball itself) to the scene's anchors in scaled time, turns the
// cue while a drag is being shown, and fires the tutorial's shots. The tutorial screens script
// its glides one after another.

#include <initializer_list>
#include <vector>

#include "core/BasePlayer.h"
#include "platform/platform.h"

class TutorialControl : public BasePlayer {
public:
    // The shown drags turn the cue ball by 0.8 × this, in degrees per second.
    float rotationSpeed = 5;
    // The glide started last; stopped when the player is disabled.
    platform::SequenceHandle lastGlide;
    // The finger: a UI image whose world position is its fingertip in screen pixels.
    platform::Ref<platform::GameObject> dedo;
    // Anchors: objects whose world position is read as a glide starts. The cue ball's two
    // are points on the table; the finger's are screen points (UI objects).
    platform::Ref<platform::GameObject> pointWhitePosArriba, pointWhitePosAbajo;
    platform::Ref<platform::GameObject> pointPowerCentro, pointPowerArriba, pointPowerAbajo;
    platform::Ref<platform::GameObject> pointPowerButton;
    platform::Ref<platform::GameObject> pointDedoIzkArriba, pointDedoIzkCentro, pointDedoIzkAbajo;
    platform::Ref<platform::GameObject> pointDedoDerArriba, pointDedoDerCentro, pointDedoDerAbajo;
    platform::Ref<platform::GameObject> pointDedoCentroBall, pointDedoArribaBall,
        pointDedoAbajoBall;
    // The middle of the table and the aim button.
    platform::Ref<platform::GameObject> puntoB, puntoButton;
    // While set on this player's turn the cue ball turns every frame, positively for Izk and
    // negatively for Der; Der wins when both are set. The drag glides set and clear them.
    bool activarCueIzk = false;
    bool activarCueDer = false;

    void onMyTurn() override;
    void Disparar();
    // The cue's silent tutorial strike: the aim × v × the cue's power.
    void DispararTuto(float v);
    // A quarter turn of the cue ball about its own vertical axis; no new aim.
    void Mover90GradosCue();
    // One frame of the shown drag: ±0.8 × rotationSpeed × frame time degrees, and a new aim.
    void RotarCueIzk();
    void RotarCueDer();

    // The glide starters: each starts one member of the glide family below (an order out of
    // range starts none).
    void MoverDedoIzk(int orden);
    void MoverDedoDer(int orden);
    void MoverDedoPower(int orden);
    void MoverWhiteBall(int orden);
    void MoverDedoBall(int orden);
    void DedoHaciaButton();
    void DedoHaciaCentro();

    // The glide family: the finger, or the cue ball, from where it is to an anchor over the
    // given seconds; a few set or clear a turning flag as they start.
    void MoverDedoAlButton();
    // From the aim button, wherever the finger was: it jumps there first.
    void MoverDedoAlCentro();
    void MoverDedoIzkCentro();
    void MoverDedoIzkArriba();
    void MoverDedoIzkAbajo();
    void MoverDedoDerCentro();
    void MoverDedoDerArriba();
    void MoverDedoDerAbajo();
    void MoverDedoPowerArriba();
    void MoverDedoPowerAbajo();
    void MoverDedoPowerCentro();
    void MoverDedoPowerButton();
    void MoverDedoDerCentroBall();
    void MoverDedoDerArribaBall();
    void MoverDedoDerAbajoBall();
    void MoverWhiteBallArriba();
    void MoverWhiteBallAbajo();

    // Glides still under way (a glide started while another runs does not stop it).
    int glidesRunning() const;
    // Where an anchor, or what glides, is now: a table point in the world, a UI object by its
    // screen pixel (laid out first, for a screen that changed shape).
    static platform::Vec3 anchorPosition(platform::GameObject& anchor);
    // Puts what glides (a UI object by its screen pixel) at a position of its space.
    static void moveTo(platform::GameObject& o, platform::Vec3 position);

protected:
    void onDisable() override;
    void update() override;

private:
    // The glide primitive: `what` from `inicioPos` to `finPos` over `timer` seconds of scaled
    // time, exactly on `finPos` in its last frame.
    platform::Sequence Movement(platform::Ref<platform::GameObject> what, platform::Vec3 inicioPos,
                                platform::Vec3 finPos, float timer);
    // Starts the primitive from where `what` is now to `to`; false, with a warning, when either
    // is missing.
    bool glide(platform::GameObject* what, const platform::Ref<platform::GameObject>& to,
               float seconds);
    bool glideFinger(const platform::Ref<platform::GameObject>& to, float seconds);
    bool glideCueBall(const platform::Ref<platform::GameObject>& to, float seconds);
    void turn(float sign);
    // Starts the member at `orden` in the list; none for an order out of its range.
    void startOf(std::initializer_list<void (TutorialControl::*)()> members, int orden);

    std::vector<platform::SequenceHandle> glides_;
};
