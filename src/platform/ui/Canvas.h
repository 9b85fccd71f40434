#pragma once
// The root of a screen-space UI: it covers the whole screen, drawn over the 3D view. Its object
// is placed at the screen's centre and scaled by the scale factor (from a CanvasScaler on the
// same object, 1 without), so that its descendants' world positions are screen pixels.
// A canvas nested under another one is laid out and drawn as part of its parent.

#include <vector>

#include "platform/math/Math.h"
#include "platform/runtime/Component.h"

namespace platform {

class UiElement;

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    // Root canvases draw in ascending order; ties keep the order they were made in.
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The screen in canvas units, for a root canvas.
    Vec2 size() const;
    bool isRootCanvas() const;

    // Positions its object over the screen and lays out every active rect beneath it.
    void layout();
    // The active and enabled elements beneath it, in draw order: depth first in hierarchy
    // order, so later siblings draw (and take the pointer) on top of earlier ones.
    std::vector<UiElement*> elementsInDrawOrder() const;

    // The active, enabled root canvases of the loaded scenes in draw order. They come from the
    // canvases' own list of the running ones, not a search of every component: the event
    // system and the picture ask for them every frame.
    static std::vector<Canvas*> roots(Engine& engine);

protected:
    // Gives its object a RectTransform, the rectangle its children are laid out in.
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class RectTransform;
    // Puts its object at the screen's centre, scaled by the scale factor.
    void drive();
    // Depth first over active objects; rects of inactive ones are laid out when asked for.
    static void layoutTree(GameObject& o);

    // Made-in order, for ties of sortingOrder.
    unsigned long long serial_;
};

}  // namespace platform
