/*
 * Projects a world point, or a followed object's position, through the main camera and moves its
 * own rectangle there; without a camera or a rectangle nothing moves.
 */
#include "tutorial/TableAnchor.h"

void TableAnchor::place() {
    const platform::Camera* camera = engine().mainCamera();
    auto* rect = getComponent<platform::RectTransform>();
    if (!camera || !rect) return;
    const platform::GameObject* followed = follow.get();
    const platform::Vec3 world = followed ? followed->transform().position() : worldPoint;
    rect->setScreenPosition(platform::Vec2(camera->worldToScreenPoint(world)));
}
