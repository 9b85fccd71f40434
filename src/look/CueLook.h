#pragma once
// The cue as the player sees it: a mesh posed from the cue model that the cue moves (a child of
// the cue under the cue ball, its forward the aim, drawn back along its local -z by the power).
// The drawn cue leans up from the ball and stands back from it by a gap plus the draw-back
// magnified, so the power fraction shows plainly. Hidden while the model is inactive.

#include <optional>

#include "platform/platform.h"

class CueLook : public platform::Component {
public:
    static constexpr float kGap = 0.04f;
    static constexpr float kDrawBack = 12.0f;
    static constexpr float kLength = 6.4f;
    static constexpr float kTipRadius = 0.036f, kButtRadius = 0.075f;
    // Degrees the cue leans up from the ball, high enough to clear the frame.
    static constexpr float kElevation = 12.0f;

    struct Pose {
        platform::Vec3 tip{0}, butt{0};
        // Turns the mesh's -z (tip to butt) onto the cue's lean.
        platform::Quat rotation{1, 0, 0, 0};
    };

    // A root object of `scene` drawing the cue that follows `model`.
    static CueLook& build(platform::Scene& scene, platform::GameObject& model);

    // Where the drawn cue lies now; absent while the model is hidden or aims nowhere.
    std::optional<Pose> pose() const;

    void lateUpdate() override;

    platform::Ref<platform::GameObject> model;
};
