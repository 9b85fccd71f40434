/*
 * Describes an image for drawing by its override sprite, else its own.
 */
#include "platform/ui/Image.h"

#include "platform/ui/UiDrawItem.h"

namespace platform {

void Image::describe(UiDrawItem& item) const {
    item.kind = UiDrawItem::Kind::Image;
    item.sprite = renderedSprite();
}

}  // namespace platform
