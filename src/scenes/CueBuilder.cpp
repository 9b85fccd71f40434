#include "scenes/CueBuilder.h"

#include "cue/CapaFantasma.h"
#include "cue/PoolCue8Ball.h"
#include "cue/PoolCue9Ball.h"
#include "look/CueLook.h"
#include "scenes/GhostBallTemplates.h"
#include "scenes/SoundBank.h"
#include "scenes/TableDef.h"
#include "table/WhiteBall.h"

using platform::Vec3;

namespace {

PoolCue& addCue(platform::GameObject& o, CueBuilder::Kind kind) {
    switch (kind) {
        case CueBuilder::Kind::EightBall:
            return o.addComponent<PoolCue8Ball>();
        case CueBuilder::Kind::NineBall:
            return o.addComponent<PoolCue9Ball>();
        case CueBuilder::Kind::Any:
            break;
    }
    return o.addComponent<PoolCue>();
}

}  // namespace

PoolCue* CueBuilder::build(platform::Scene& scene, Kind kind) {
    platform::GameObject* cueBall = nullptr;
    for (const auto& o : scene.objects())
        if (o->getComponent<WhiteBall>()) {
            cueBall = o.get();
            break;
        }
    if (!cueBall) {
        scene.engine().log().warning("CueBuilder.build: the scene has no cue ball; no cue made");
        return nullptr;
    }

    platform::GameObject& preview = scene.createObject("CapaFantasma");
    auto& capa = preview.addComponent<CapaFantasma>();
    capa.bolaBlanca = GhostBallTemplates::kCueGhost;
    capa.bolaChoque = GhostBallTemplates::kObjectGhost;
    capa.mt = "PreviewLine";

    // The cue's rest pose is the cue ball's own frame: it turns with the ball, and its forward
    // is the aim.
    platform::GameObject& cueObject = scene.createObject("PoolCue", cueBall);
    platform::GameObject& model = scene.createObject("CueModel", &cueObject);
    // At full power, the cue's default.
    model.transform().setLocalPosition(Vec3(0, 0, -0.065f));
    CueLook::build(scene, model);
    platform::GameObject& aim = scene.createObject("AimLine", &cueObject);
    auto& line = aim.addComponent<platform::LineRenderer>();
    line.setMaterial("AimLine");

    auto& source = cueObject.addComponent<platform::AudioSource>();
    PoolCue& cue = addCue(cueObject, kind);
    cue.cf = &capa;
    cue.lineRenderer = &line;
    cue.poolCueGO = &model;
    cue.onHitCueAC = SoundBank::get().cueStrike;
    source.setClip(cue.onHitCueAC);
    // The cast is the cue ball's own size: the factor multiplies the collider's radius, so 1
    // whatever the radius (the construction default of 25 would sweep a sphere wider than
    // the table).
    cue.ballScalarRadius = 1;
    // Full power sends the cue ball off at the table's full-power speed; set as a scene sets
    // it, before the cue is made, so that the preview's impulse is a copy of it too.
    cue.power = cue.powerGhost = TableDef{}.fullPowerImpulse();
    return &cue;
}
