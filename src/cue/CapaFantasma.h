#pragma once
// The shot preview: the object ball's line, drawn at once from the ghost-ball geometry of the
// contact, then put right by two ghost balls, made once, that replay the aimed shot in the
// physics world beside the real balls: once the ghost object ball has been struck, the line
// shows the direction in which the real target ball will leave, throw and all.

#include <string>

#include "cue/PoolCue.h"
#include "platform/platform.h"

class PoolGhostBall;

class CapaFantasma : public platform::Component {
public:
    // Template names of the ghost cue ball and the ghost object ball; set by the scene.
    std::string bolaBlanca;
    std::string bolaChoque;
    platform::Ref<platform::GameObject> objBlanca;
    platform::Ref<platform::GameObject> objChoque;
    platform::Ref<PoolGhostBall> ghostBlanca;
    platform::Ref<PoolGhostBall> ghostChoque;
    // The real target ball's position at the last start; where the line starts.
    platform::Vec3 posRealChoque{0};
    // Material name of the preview line; set by the scene.
    std::string mt;
    // The preview line, made before the first frame; disabled until a result is drawn.
    platform::Ref<platform::LineRenderer> lineRenderer;
    // x and z of the impulse of the last start: a start with the same pair changes nothing.
    float posAntVecX = 0;
    float posAntVecZ = 0;
    bool primeraVez = true;
    // End of the line last drawn.
    platform::Vec3 fin{0};

    // Ghost masses and drags, and the line's look.
    static constexpr float kCueGhostMass = 7, kCueGhostDrag = 0.6f;
    static constexpr float kObjectGhostMass = 6.5f, kObjectGhostDrag = 1;
    static constexpr float kLineWidth = 0.035f;
    static constexpr float kLineLength = 1.6f;
    static constexpr platform::Color kLineColor = PoolCue::softened(PoolCue::kGreen);
    // How far the ghost object ball must move before its direction counts.
    static constexpr float kMinMove = 0.1f;

    // A line as the preview draws it: green, kLineWidth wide, two points, with `material`; made
    // disabled, on a new object of `scene` under `parent`.
    static platform::LineRenderer& makeLine(platform::Scene& scene, std::string name,
                                            platform::GameObject* parent,
                                            const std::string& material);

    // Makes the two ghost balls (once).
    void Iniciar();
    // Starts a preview for the impulse `vec` from `whiteball` at the ball at `targetBall`,
    // unless the impulse's x and z equal those of the last start.
    void InitiateCapaFantasma(platform::Vec3 vec, platform::Vec3 targetBall,
                              platform::Vec3 whiteball);
    // Draws the line from the object ball at `object` away from a contact with the cue ball's
    // centre at `ghost`; the same contact again keeps the line the ghosts may have put right.
    void showContact(platform::Vec3 ghost, platform::Vec3 object);
    // Clears the preview; the argument has no effect.
    void Limpiar(bool i);
    // Makes the next start simulate whatever its impulse: after a real shot the balls stand
    // elsewhere, so the same aim direction is a new shot.
    void forgetLastStart() { primeraVez = true; }
    void DibujarRayo();

    // Previews simulated since the scene began (each start that struck the ghost cue ball).
    long simulationCount() const { return simulations_; }

protected:
    void start() override;
    void update() override;

private:
    void setLineEnabled(bool on);
    void drawFrom(platform::Vec3 from, platform::Vec3 direction);

    // The contact the line was last drawn for.
    platform::Vec3 shownGhost_{0}, shownObject_{0};

    long simulations_ = 0;
};
