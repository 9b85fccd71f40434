#pragma once
// The trigger box of one pocket: announces each ball that drops in and takes it off the table.

#include <string>

#include "platform/math.h"
#include "platform/physics.h"
#include "platform/runtime.h"

class PocketTrigger : public platform::Component {
public:
    // Colour of the pocket's box in debug views only.
    platform::Color gizmoColor{1, 0, 0, 0.5f};
    platform::BoxCollider* m_boxCollider = nullptr;
    // Identifier of the pocket, passed with every pocketing; unique per pocket of a scene.
    std::string triggerID = "bowlingPit";

    // Centre of the pocket's box in the box's own coordinates (the computer aims at it).
    platform::Vec3 getPosition() const;

protected:
    void awake() override;
    void onTriggerEnter(platform::Collider& other) override;
};
