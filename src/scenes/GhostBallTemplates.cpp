#include "scenes/GhostBallTemplates.h"

#include "common/TableLayers.h"
#include "cue/PoolGhostBall.h"
#include "scenes/TableDef.h"

namespace {

platform::GameObject& previewGhost(platform::Scene& scene, const char* name, int layer) {
    platform::GameObject& o = GhostBallTemplates::body(scene, name, layer);
    o.addComponent<PoolGhostBall>();
    return o;
}

}  // namespace

void GhostBallTemplates::registerAll(platform::Engine& engine) {
    engine.templates().add(kCueGhost, [](platform::Scene& s) -> platform::GameObject& {
        return previewGhost(s, kCueGhost, TableLayers::GhostWhite);
    });
    engine.templates().add(kObjectGhost, [](platform::Scene& s) -> platform::GameObject& {
        return previewGhost(s, kObjectGhost, TableLayers::GhostBall);
    });
}

platform::GameObject& GhostBallTemplates::body(platform::Scene& scene, const char* name,
                                               int layer) {
    const TableDef table;
    // The name carries "Ghost" (pockets leave it alone) and "Ball" (its contacts sound like a
    // ball's), never "White": that would make it a cue ball.
    platform::GameObject& o = scene.createObject(name);
    o.setLayer(layer);
    auto& rigidbody = o.addComponent<platform::Rigidbody>();
    // Floating on the cloth instead of resting on it: the preview asks only which way the
    // struck ball leaves, so the ghosts slide without rolling losses and reach farther, and a
    // ghost parked off the table stays where it was put instead of falling forever.
    rigidbody.setUseGravity(false);
    auto& sphere = o.addComponent<platform::SphereCollider>();
    sphere.setRadius(table.ballRadius);
    platform::PhysicsMaterial m;
    m.name = "Ball";
    m.friction = table.ballBallFriction;
    m.restitution = table.ballBallRestitution;
    sphere.setMaterial(m);
    return o;
}
