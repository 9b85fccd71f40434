#pragma once
// What the computer's shot searches ask of the table: its pocket markers, rays along the cloth
// to the rails, ball-sized casts, and the pair of invisible ghost balls a trial is struck with.
// It keeps count of the casts of each frame, so that no frame of a search does more than its
// share.

#include <string>
#include <vector>

#include "platform/platform.h"

class PoolGhostBall;
class WhiteBall;

class TableProbe {
public:
    static constexpr int kPockets = 6;
    // From a ball's centre to the ghost-ball point: one ball diameter, in table units.
    static constexpr float kGhostBallOffset = 0.25f;
    // Radius of every ball cast over the cue ball's own: a hair under 1. A factor of 12.5 would
    // fit a collider drawn at another scale; here the collider is the ball itself. A sweep of the
    // full radius level with the cloth grazes it at once (Bullet reports the cloth at distance 0
    // unless the ball has sunk into it), so it is a hundredth smaller.
    static constexpr float kCastRadiusFactor = 0.99f;

    // What the searches did in one frame: trial steps, rail rays and ball casts.
    struct FrameWork {
        int trialSteps = 0;
        int railRays = 0;
        int ballCasts = 0;
    };

    // `owner` makes the ghosts and casts in its engine's physics.
    explicit TableProbe(platform::Component& owner) : owner_(owner) {}

    // The active children of `group`, in order, become the pocket markers.
    void gatherPockets(const platform::GameObject* group);
    int pocketCount() const { return int(pockets_.size()); }
    platform::GameObject* pocket(int k) const;
    // Where marker k stands; the origin for a marker that is gone or out of range.
    platform::Vec3 pocketAt(int k) const;
    // The last marker named `name`, which is how a hit names its pocket; -1 for none.
    int lastPocketNamed(const std::string& name) const;

    // Makes the ghost pair from its two templates; the searches run from then on.
    void makeGhosts(const std::string& cueTemplate, const std::string& objectTemplate);
    bool ghostsMade() const { return ghostsMade_; }
    PoolGhostBall* cueGhost() const { return cueGhost_.get(); }
    PoolGhostBall* objectGhost() const { return objectGhost_.get(); }
    platform::Vec3 cueGhostAt(platform::Vec3 absent) const;
    platform::Vec3 objectGhostAt(platform::Vec3 absent) const;
    void placeGhosts(platform::Vec3 cue, platform::Vec3 object);
    // The cue ghost awake and still, and neither ghost touched, for the next trial.
    void readyForTrial();
    // The object ghost struck by the last trial may still be flying: it must wait where it is put.
    void stillObjectGhost();
    // The ghosts still, untouched and off the table.
    void parkGhosts();

    // The axis the searches turn their directions about.
    platform::Vec3 up() const { return owner_.transform().up(); }
    // A ray level with the cloth on the rails' layer, which the pocket bodies are on too.
    bool railRay(platform::Vec3 origin, platform::Vec3 direction, platform::RaycastHit& hit);
    // A sweep level with the cloth of a ball the size of `cueBall`, meeting no ghost.
    bool ballCast(const WhiteBall* cueBall, platform::Vec3 origin, platform::Vec3 direction,
                  float distance, platform::RaycastHit& hit);
    // Casts run level with the cloth.
    static platform::Vec3 alongTheCloth(platform::Vec3 direction);
    // The ghost-ball point for sending a ball at `ball` to `pocket`: one ball diameter (0.25
    // table units) from its centre, level, on the side away from the pocket.
    static platform::Vec3 ghostBallPoint(platform::Vec3 ball, platform::Vec3 pocket);
    // The cut, in degrees, of a cue ball at `cue` running to that ghost-ball point: the angle
    // between its run and the ball's line to the pocket (0 full, 90 a graze).
    static float cutDegrees(platform::Vec3 cue, platform::Vec3 ball, platform::Vec3 pocket);

    void beginFrame() { frameWork_ = {}; }
    void countTrialStep() { ++frameWork_.trialSteps; }
    const FrameWork& lastFrameWork() const { return frameWork_; }

private:
    // A ghost unseen, on the search's layer, with the mass and drag of the preview's.
    static void readyBody(platform::GameObject& ghost, float mass, float drag);
    static void still(PoolGhostBall* ghost);

    platform::Component& owner_;
    std::vector<platform::Ref<platform::GameObject>> pockets_;
    bool ghostsMade_ = false;
    platform::Ref<platform::GameObject> cueGhostObject_;
    platform::Ref<platform::GameObject> objectGhostObject_;
    platform::Ref<PoolGhostBall> cueGhost_;
    platform::Ref<PoolGhostBall> objectGhost_;
    FrameWork frameWork_;
};
