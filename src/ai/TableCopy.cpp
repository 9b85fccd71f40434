/*
 * Builds a second scene from the real one and plays trial shots in it one physics step at a time.
 * The constructor registers build() as the scene's builder, and reset() opens that scene again, so
 * the copy is taken anew from the real table. A trial then goes reset(), placeCueBall() for a ball
 * in hand, strike(), and repeated step(). The ball list points into the current copy, so its
 * entries must not be kept across a reset().
 */
#include "ai/TableCopy.h"

#include <string>

#include "ai/TrialPocket.h"
#include "cue/CueStroke.h"
#include "table/CushionNose.h"
#include "table/PocketTrigger.h"
#include "table/PoolBall.h"
#include "table/RollingResistance.h"

using platform::GameObject;
using platform::Vec3;

namespace {

// The copy's one scene.
constexpr int kCopyScene = 0;

}  // namespace

TableCopy::TableCopy(platform::Engine& real) {
    const platform::Scene& table = real.activeScene();
    // The builder holds `this` and the real scene by reference and uses them again at each
    // reset(), so this object must not be copied or moved and that scene must stay alive.
    engine_.sceneTable().add(kCopyScene, "TableCopy",
                             [this, &table](platform::Scene& copy) { build(copy, table); });
    engine_.openScene(kCopyScene);
    step_ = table.settings().fixedDeltaTime;
    // One physics step a frame, whatever the real game's pace.
    engine_.time().maxStepsPerFrame = 1;
}

void TableCopy::build(platform::Scene& copy, const platform::Scene& real) {
    // The old entries point at objects of the copy being replaced.
    balls_.clear();
    cue_ = -1;
    copy.settings() = real.settings();
    for (const auto& o : real.objects()) {
        if (!o->activeInHierarchy() || o->destroyPending()) continue;
        // A ball is never copied as a box. Of the other objects only solid boxes and pocket
        // triggers are taken over.
        if (o->getComponent<PoolBall>())
            copyBall(copy, *o);
        else if (const auto* box = o->getComponent<platform::BoxCollider>();
                 box && (!box->isTrigger() || o->getComponent<PocketTrigger>()))
            copyBox(copy, *o);
    }
}

void TableCopy::copyBox(platform::Scene& copy, const GameObject& real) {
    const auto& box = *real.getComponent<platform::BoxCollider>();
    GameObject& o = copy.createObject(real.name());
    o.setLayer(real.layer());
    o.transform().setPosition(real.transform().position());
    o.transform().setRotation(real.transform().rotation());
    o.transform().setLocalScale(real.transform().localScale());
    auto& collider = o.addComponent<platform::BoxCollider>();
    collider.setSize(box.size());
    collider.setCenter(box.center());
    collider.setMaterial(box.material());
    if (box.isTrigger()) {
        // build() lets through no trigger but a pocket, so this box is one; it gets a TrialPocket
        // in place of the real table's PocketTrigger.
        collider.setTrigger(true);
        o.addComponent<TrialPocket>();
    }
    if (const auto* nose = real.getComponent<CushionNose>()) {
        // The fields are copied one by one, so a new one in CushionNose has to be added here, or
        // trials will run with its default.
        auto& own = o.addComponent<CushionNose>();
        own.noseAboveCentre = nose->noseAboveCentre;
        own.ballRadius = nose->ballRadius;
        own.restY = nose->restY;
    }
}

void TableCopy::copyBall(platform::Scene& copy, const GameObject& real) {
    const auto* sphere = real.getComponent<platform::SphereCollider>();
    const auto* body = real.getComponent<platform::Rigidbody>();
    const auto* ball = real.getComponent<PoolBall>();
    if (!sphere || !body) return;
    // A pocketed ball kept in the scene is off the table; the cue ball in hand is on it, where
    // it is being placed.
    if (!ball->isCueBall() && (ball->pocketed || !sphere->enabled())) return;
    GameObject& o = copy.createObject(real.name());
    o.setLayer(real.layer());
    o.transform().setPosition(real.transform().position());
    o.transform().setRotation(real.transform().rotation());
    auto& ownBody = o.addComponent<platform::Rigidbody>();
    ownBody.setMass(body->mass());
    ownBody.setDrag(body->drag());
    ownBody.setAngularDrag(body->angularDrag());
    ownBody.setContinuousCollision(body->continuousCollision());
    auto& ownSphere = o.addComponent<platform::SphereCollider>();
    ownSphere.setRadius(sphere->radius());
    ownSphere.setMaterial(sphere->material());
    if (const auto* resistance = real.getComponent<RollingResistance>()) {
        auto& own = o.addComponent<RollingResistance>();
        own.rollingDeceleration = resistance->rollingDeceleration;
        own.spinDeceleration = resistance->spinDeceleration;
        own.radius = resistance->radius;
        own.restY = resistance->restY;
    }
    if (real.name().find("White") != std::string::npos) {
        // Taken before the push_back below, the size is the index this ball is about to get.
        cue_ = int(balls_.size());
        radius_ = sphere->radius();
    }
    auto& trial = o.addComponent<CaromTrialBall>();
    balls_.push_back({&o, &trial, &ownBody});
}

void TableCopy::reset() {
    engine_.openScene(kCopyScene);
}

void TableCopy::placeCueBall(Vec3 at) {
    if (cue_ < 0) return;
    const Ball& cue = cueBall();
    cue.copy->transform().setPosition(at);
    cue.body->setVelocity(Vec3(0));
    cue.body->setAngularVelocity(Vec3(0));
}

void TableCopy::strike(Vec3 impulse, const CueTip& tip) {
    if (cue_ < 0) return;
    impulse.y = 0;
    const Ball& cue = cueBall();
    // The real cue's own stroke, so that a trial's spin and squirt are the ones the real cue
    // ball will take.
    const CueStroke stroke = CueStroke::through(tip, impulse, radius_);
    cue.body->addForce(stroke.impulse, platform::ForceMode::Impulse);
    if (stroke.angularImpulse != Vec3(0))
        cue.body->addTorque(stroke.angularImpulse, platform::ForceMode::Impulse);
}

void TableCopy::step() {
    // The frame lasts one fixed step of the real table, and the limit set in the constructor keeps
    // it from running more.
    engine_.frame(step_);
    ++steps_;
}

bool TableCopy::allStill(float speed) const {
    // Only linear speed counts, so a ball spinning on the spot is still, and so is one moving at
    // exactly `speed`.
    for (const Ball& ball : balls_)
        if (!ball.trial->pocketed && platform::length(ball.body->velocity()) > speed) return false;
    return true;
}
