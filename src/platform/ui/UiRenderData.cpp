/*
 * Builds the frame's draw list by walking each root canvas in draw order and keeping the elements
 * that are graphics with some opacity.
 */
#include "platform/ui/UiRenderData.h"

#include "platform/ui/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

UiRenderData UiRenderData::collect(Engine& engine) {
    UiRenderData data;
    for (Canvas* canvas : Canvas::roots(engine)) {
        // Layout must run before the rectangles below are read.
        canvas->layout();
        for (UiElement* e : canvas->elementsInDrawOrder()) {
            const auto* g = dynamic_cast<const Graphic*>(e);
            if (!g) continue;
            UiDrawItem item;
            item.color = g->renderedColor();
            if (item.color.a <= 0) continue;
            item.rect = g->screenRect();
            const Rect local = g->rectTransform().rect();
            // Screen pixels per local unit: 150 pixels for 100 units give 1.5. A zero width cannot
            // be divided by.
            item.scale = local.width > 0 ? item.rect.width / local.width : canvas->scaleFactor();
            item.source = g;
            g->describe(item);
            data.items_.push_back(std::move(item));
        }
    }
    return data;
}

}  // namespace platform
