/*
 * Derives world pose from local values by walking up the parent chain, and converts world writes
 * back into local ones. Nothing derived is cached, so a world read recomputes the whole chain. The
 * setters stamp a new version, which lets a reader of version() notice a move here or above. All
 * of this recursion needs a chain without loops, which setParent guards.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>
#include <atomic>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"

namespace platform {

namespace {

// One clock for every transform: a touch takes a number never handed out before, so the
// largest number along the parent chain changes whenever anything on it moves, and a
// re-parented transform can never come back to a version it once had.
std::atomic<std::uint64_t> versionClock{1};

bool isAncestorOrSelf(const Transform* candidate, const Transform* of) {
    for (const Transform* t = of; t; t = t->parent())
        if (t == candidate) return true;
    return false;
}

}  // namespace

void Transform::touch() {
    version_ = ++versionClock;
}

// With this at 7 and its parent at 12 the answer is 12; moving this one next stamps a number above
// 12, so the result still changes.
std::uint64_t Transform::version() const {
    return parent_ ? std::max(version_, parent_->version()) : version_;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    touch();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
}

Mat4 Transform::localToWorld() const {
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Transform::position() const {
    return parent_ ? Vec3(parent_->localToWorld() * Vec4(localPosition_, 1)) : localPosition_;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

float Transform::maxWorldScale() const {
    // The first three columns are the images of the unit axes, so their lengths are the scales: 3
    // under an unrotated parent scaled by 2 gives 6.
    const Mat4 m = localToWorld();
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

void Transform::setPosition(Vec3 p) {
    // The parent's matrix must be invertible, so no scale above this transform may be zero.
    setLocalPosition(parent_ ? Vec3(glm::inverse(parent_->localToWorld()) * Vec4(p, 1)) : p);
}

void Transform::setRotation(Quat q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::forward() const {
    return rotation() * Vec3(0, 0, 1);
}
Vec3 Transform::right() const {
    return rotation() * Vec3(1, 0, 0);
}
Vec3 Transform::up() const {
    return rotation() * Vec3(0, 1, 0);
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    const Quat q = angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat q = angleAxis(degrees, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 dir = target - position();
    // The length is squared, so a target within about a millionth of a unit gives no usable
    // direction and leaves the rotation alone.
    if (glm::dot(dir, dir) > 1e-12f) setRotation(lookRotation(dir, worldUp));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 1));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1));
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // A loop in the chain would make version() and localToWorld() recurse without end.
    if (parent && isAncestorOrSelf(this, parent)) {
        owner_->scene().systems().log().warning("cannot parent " + owner_->name() + " under " +
                                       parent->gameObject().name() + ": that is " + owner_->name() +
                                       " itself or one of its descendants");
        return;
    }
    // Read before the link changes, because both depend on the old parent. Local scale is not
    // converted, so the world size follows the new parent.
    const Vec3 p = position();
    const Quat r = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        setPosition(p);
        setRotation(r);
    }
    // Without keepWorldPose no setter has run, yet the world pose may have changed with the
    // parent.
    touch();
}

}  // namespace platform
