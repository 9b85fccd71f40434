#pragma once
// The one cue of a table scene, shared by every player: it serves aim and fire requests in its
// own next frame, casts the aim from the cue ball, draws the aim guide (a thin line coloured by
// the legality of the ball in line, the ghost ball where the cue ball meets it, the object
// ball's line and the cue ball's run after the contact with the chosen tip), hands the aim to
// the shot preview, and turns the chosen power into one impulse on the cue ball. Legality per game comes from the subclasses' isBallOkay.
// The scene sets cf, lineRenderer, poolCueGO and onHitCueAC before the cue's object wakes:
// creation reads them (the reflected segment hangs under the model, with the line's material).

#include <cstdint>
#include <memory>
#include <string>

#include "common/GameTraits.h"
#include "cue/AimGuide.h"
#include "cue/CueTip.h"
#include "platform/platform.h"

class CapaFantasma;
class PoolBall;
class WhiteBall;

class PoolCue : public platform::Component {
public:
    enum class State { ROTATE = 0, ROLL = 1 };

    // The table's shot-preview controller; set by the scene.
    platform::Ref<CapaFantasma> cf;
    // The aim line, from the cue ball to the ghost ball's edge; set by the scene.
    platform::Ref<platform::LineRenderer> lineRenderer;
    // The cue ball the cue hangs under.
    platform::Ref<WhiteBall> m_whiteBall;
    // Cast radius = the cue ball's sphere-collider radius × this factor (scale not applied).
    float ballScalarRadius = 25;
    // Length of the reflected segment, world units.
    float reflectDistance = 2;
    // The reflected-segment line, made with the cue; never shown.
    platform::Ref<platform::LineRenderer> m_lr2;
    // The ghost ball's outline and the cue ball's run after the contact, made with the cue in
    // the aim line's material; shown with a ball in line.
    platform::Ref<platform::LineRenderer> m_ghostRing;
    platform::Ref<platform::LineRenderer> m_cuePath;
    // How far the cue ball's run after the contact is drawn, units.
    float cuePathLength = 1.6f;
    // The cloth's brakes on the cue ball: what bends and ends its run after the contact.
    AimGuide::Cloth cloth;
    // Degrees the reflected direction is turned about the world's vertical axis.
    float angleReflect = 180;
    // The game of the scene, read before the first frame.
    GameTraits game;
    State m_state = State::ROTATE;
    // Impulse factor of a real shot.
    float power = 10;
    // Impulse magnitude of the preview, copied from power when the cue is made.
    float powerGhost = 10;
    // The visible cue model, a child of the cue; its local z shows the chosen power.
    platform::Ref<platform::GameObject> poolCueGO;
    // Sound of the strike, played once on the cue object's audio source.
    std::shared_ptr<const platform::AudioClip> onHitCueAC;
    // Rest pose under the cue ball, captured when the cue is made.
    platform::Quat m_initalRot{1, 0, 0, 0};
    platform::Vec3 m_initalPos{0};
    // Chosen power as a fraction of power (1 = full).
    float m_powerScalar = 1;
    // Lowest fraction the power sliders offer.
    float minPowerScalar = 0.125f;
    // Where the next stroke meets the cue ball; back at the centre after each shot.
    CueTip tip;
    // Ball found by the last aim cast; absent when the cast ended on anything else.
    platform::Ref<PoolBall> m_targetBall;
    // End of the reflected segment of the last aim update.
    platform::Vec3 m_targetPos{0};
    // The ball and point a computer's shot was shown with: the stroke's target, until it is
    // struck or a person aims.
    platform::Ref<PoolBall> m_shownBall;
    platform::Vec3 m_shownPos{0};
    bool m_requestRotate = false;
    bool m_requestFire = false;
    // Written by the player at the start of its turn: its whole group is pocketed.
    bool areAllBallsDown = false;
    // Written by the player at the start of its turn: 0 open, 1 stripes, -1 solids.
    int greaterThen8 = 0;
    // Set by the ghost-layer event; the preview runs only after it.
    bool activarCapaFantasma = false;

    // Aim-line colours (start and end alike), as the game names them; drawn softened.
    static constexpr platform::Color kYellow{1, 0.92f, 0.016f, 1};
    static constexpr platform::Color kGreen{0, 1, 0, 1};
    static constexpr platform::Color kRed{1, 0, 0, 1};
    static constexpr platform::Color kBlue{0, 0, 1, 1};
    static constexpr platform::Color kWhite{1, 1, 1, 1};
    // A pure colour as the guide draws it: a third of the way to a warm white and a little
    // see-through, so that it reads on the green cloth without glaring.
    static constexpr platform::Color softened(platform::Color c) {
        constexpr float mix = 0.35f;
        return {c.r + (1.0f - c.r) * mix, c.g + (0.97f - c.g) * mix, c.b + (0.9f - c.b) * mix,
                0.85f * c.a};
    }

    virtual void ballStopRPC();
    virtual void requestRotateRPC();
    virtual void requestFireRPC();
    // Whether `ball` is a legal first target for the current player.
    virtual bool isBallOkay(PoolBall* ball);

    // Requests, served once by the next per-frame update while aiming.
    void requestRotate();
    void requestFire();

    // Fires now, along the cue ball's current forward direction and the last aim's target.
    void fireBall();
    void fireBallRPC();
    // `percent` of the full power; the cue model does not move.
    void setPower(float percent);
    // `fuerza` is the fraction of full power; draws the cue model back accordingly.
    void PonerFuerzaCue(float fuerza);
    // Shows a chosen shot: aim line to `ball` in green, reflected segment to `p2` in blue.
    void setTarget(PoolBall* ball, platform::Vec3 p2);
    // Switches the aim line's renderer per turn (0 off), and clears the preview outside scene 4.
    void Reiniciar(int i);
    // The tutorial's silent strike: forward × v × power, no state change and no event.
    void DisparTutorial(float v);
    // The aim update: cast, guide, colour, target and preview start.
    void handleRotate();
    // Turns the cue ball towards the nearest ball the player may hit first (isBallOkay) and asks
    // for the aim; keeps the aim when there is none. A person's turn starts so.
    void aimAtNearestLegalBall();

    // Hub handlers.
    void onBallStop();
    void onStartGame();
    void onGameOver(const std::string& results);
    void onGhosLayer();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

private:
    // Hangs the cue under the cue ball (when there is one) in its rest pose.
    void restorePose();
    bool previewAllowed() const;
    void clearPreview();
    void setAimColor(platform::Color c);
    void setAimLineActive(bool active);
    // Shows or hides the ghost ring and the cue ball's run.
    void setGuideActive(bool active);
    // Draws the ghost ring, the object ball's line and the cue ball's run for a contact at
    // `contactDistance` along `aim` from `from`.
    void drawGuide(platform::Vec3 from, platform::Vec3 aim, float contactDistance,
                   const PoolBall& ball, float radius);
};
