/*
 * Describes an image for drawing: its kind and the sprite from renderedSprite().
 */
#include "platform/Image.h"

#include "platform/UiDrawItem.h"

namespace platform {

void Image::describe(UiDrawItem& item) const {
    item.kind = UiDrawItem::Kind::Image;
    item.sprite = renderedSprite();
}

}  // namespace platform
