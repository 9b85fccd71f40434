/*
 * Draws the cue through an object of its own, posed afresh from the model each frame. `build` sets
 * up that object; `lateUpdate` then asks `pose` where the cue lies and either moves the object
 * there or hides it. The mesh has its tip at the origin, so the pose's tip serves directly as the
 * object's position.
 */
#include "look/CueLook.h"

#include <cmath>

#include "look/LookAssets.h"

using platform::Vec3;

namespace {

// The cue ball's radius when the model hangs under no ball.
constexpr float kDefaultBallRadius = 0.125f;

}  // namespace

CueLook& CueLook::build(platform::Scene& scene, platform::GameObject& model) {
    platform::GameObject& o = scene.createObject("CueLook");
    auto& renderer = o.addComponent<platform::MeshRenderer>();
    renderer.sharedMesh = LookAssets::cueMesh();
    renderer.material = LookAssets::cue();
    auto& look = o.addComponent<CueLook>();
    look.model = &model;
    return look;
}

std::optional<CueLook::Pose> CueLook::pose() const {
    const platform::GameObject* m = model.get();
    if (!m || !m->activeInHierarchy()) return std::nullopt;
    const platform::Transform& t = m->transform();
    const platform::Transform* parent = t.parent();
    // The parent stays put while the model slides along its local z, so the draw-back is counted
    // once, below.
    const Vec3 anchor = parent ? parent->position() : t.position();
    const auto* ball = m->getComponentInParent<platform::SphereCollider>();
    const float r = ball ? ball->radius() * ball->transform().maxWorldScale() : kDefaultBallRadius;
    Vec3 aim = t.forward();
    aim.y = 0;
    // An aim straight up or down has no horizontal direction to normalise.
    if (glm::dot(aim, aim) <= 1e-8f) return std::nullopt;
    aim = glm::normalize(aim);
    const float e = glm::radians(kElevation);
    const Vec3 back = -aim * std::cos(e) + Vec3(0, std::sin(e), 0);
    const float drawBack = std::max(-t.localPosition().z, 0.0f);
    Pose p;
    // With r = 0.125 and a draw-back of 0.1, the tip stands 0.125 + 0.04 + 12 × 0.1 = 1.365 from
    // the anchor.
    p.tip = anchor + back * (r + kGap + kDrawBack * drawBack);
    p.butt = p.tip + back * kLength;
    p.rotation = platform::lookRotation(-back);
    return p;
}

void CueLook::lateUpdate() {
    auto* renderer = getComponent<platform::MeshRenderer>();
    if (!renderer) return;
    const std::optional<Pose> p = pose();
    // Only the renderer is switched off, so this method keeps running and can show the cue again.
    renderer->setEnabled(p.has_value());
    if (!p) return;
    transform().setPosition(p->tip);
    transform().setRotation(p->rotation);
}
