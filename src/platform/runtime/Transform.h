#pragma once
// Position, rotation and scale of an object, local to its parent, with the world view derived.
// Forward is +z of the object, right +x, up +y.

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    Quat rotation() const;
    // Largest absolute world scale on any axis; colliders scale by it.
    float maxWorldScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 target, Vec3 worldUp = Vec3(0, 1, 0));
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Mat4 localToWorld() const;

    Transform* parent() const { return parent_; }
    // Re-parents, keeping the world pose when `keepWorldPose` is set. Parenting under itself or
    // one of its descendants is refused with a log line.
    void setParent(Transform* parent, bool keepWorldPose = true);
    const std::vector<Transform*>& children() const { return children_; }

    // Changes whenever this transform or an ancestor is moved by a setter; the physics world
    // compares it to know which bodies game code has moved.
    std::uint64_t version() const;

private:
    friend class Scene;
    void touch();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    std::uint64_t version_ = 1;
};

}  // namespace platform
