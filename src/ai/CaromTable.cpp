#include "ai/CaromTable.h"

#include <string>

#include "table/CushionNose.h"
#include "table/PoolBall.h"
#include "table/RollingResistance.h"

using platform::GameObject;
using platform::Vec3;

namespace {

// The copy's one scene.
constexpr int kCopyScene = 0;

}  // namespace

CaromTable::CaromTable(platform::Engine& real, bool officialRules) : official_(officialRules) {
    const platform::Scene& table = real.activeScene();
    engine_.sceneTable().add(kCopyScene, "CaromCopy",
                             [this, &table](platform::Scene& copy) { build(copy, table); });
    engine_.openScene(kCopyScene);
    step_ = table.settings().fixedDeltaTime;
    // One physics step a frame, whatever the real game's pace.
    engine_.time().maxStepsPerFrame = 1;
}

void CaromTable::build(platform::Scene& copy, const platform::Scene& real) {
    balls_.clear();
    cue_ = -1;
    copy.settings() = real.settings();
    for (const auto& o : real.objects()) {
        if (!o->activeInHierarchy() || o->destroyPending()) continue;
        if (o->getComponent<PoolBall>())
            copyBall(copy, *o);
        else if (const auto* box = o->getComponent<platform::BoxCollider>();
                 box && !box->isTrigger())
            copyBox(copy, *o);
    }
}

void CaromTable::copyBox(platform::Scene& copy, const GameObject& real) {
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
    if (const auto* nose = real.getComponent<CushionNose>()) {
        auto& own = o.addComponent<CushionNose>();
        own.noseAboveCentre = nose->noseAboveCentre;
        own.ballRadius = nose->ballRadius;
        own.restY = nose->restY;
    }
}

void CaromTable::copyBall(platform::Scene& copy, const GameObject& real) {
    const auto* sphere = real.getComponent<platform::SphereCollider>();
    const auto* body = real.getComponent<platform::Rigidbody>();
    if (!sphere || !body) return;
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
        cue_ = int(balls_.size());
        radius_ = sphere->radius();
    }
    auto& trial = o.addComponent<CaromTrialBall>();
    balls_.push_back({&o, &trial, &ownBody});
}

void CaromTable::strike(Vec3 impulse) {
    // Every trial on a copy made afresh from the real table: the bodies' and the contacts' state
    // left over from the last trial would play the next one otherwise than the real table does.
    engine_.openScene(kCopyScene);
    elapsed_ = 0;
    closestMiss_ = -1;
    over_ = cue_ < 0;
    if (over_) return;
    impulse.y = 0;
    balls_[std::size_t(cue_)].body->addForce(impulse, platform::ForceMode::Impulse);
}

bool CaromTable::advance(int steps) {
    for (int i = 0; i < steps && !over_; ++i) {
        engine_.frame(step_);
        ++steps_;
        elapsed_ += step_;
        watchMiss();
        const bool decided =
            cueContacts().ballsTouched().size() >= 2 || (!official_ && bothObjectBallsHit());
        over_ = decided || elapsed_ >= kTrialSeconds || cueStill();
    }
    return over_;
}

const CueBallContacts& CaromTable::cueContacts() const {
    static const CueBallContacts none;
    return cue_ >= 0 ? balls_[std::size_t(cue_)].trial->contacts : none;
}

bool CaromTable::bothObjectBallsHit() const {
    int hit = 0;
    for (std::size_t i = 0; i < balls_.size(); ++i)
        if (int(i) != cue_ && !balls_[i].trial->contacts.ballsTouched().empty()) ++hit;
    return hit >= 2;
}

bool CaromTable::cueStill() const {
    return platform::length(balls_[std::size_t(cue_)].body->velocity()) <= kStillSpeed;
}

void CaromTable::watchMiss() {
    const CueBallContacts& contacts = cueContacts();
    const std::vector<std::string> touched = contacts.ballsTouched();
    if (touched.size() != 1 || contacts.cushions() < CueBallContacts::kThreeCushions) return;
    const Vec3 at = balls_[std::size_t(cue_)].copy->transform().position();
    for (std::size_t i = 0; i < balls_.size(); ++i) {
        if (int(i) == cue_ || balls_[i].copy->name() == touched.front()) continue;
        const float gap =
            platform::distance(at, balls_[i].copy->transform().position()) - 2 * radius_;
        if (closestMiss_ < 0 || gap < closestMiss_) closestMiss_ = gap;
    }
}
