/*
 * Packs pictures into one fixed-width image and finds sprites by name. add() moves a cursor along
 * a row, opens a new row when needed and grows the image downward. Shapes take no pixels and live
 * only in the name map, so texel() gives transparent for them.
 */
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>

namespace platform {

bool SpriteAtlas::add(std::string name, const TextureImage& picture) {
    const int w = picture.width, h = picture.height;
    if (sprites_.count(name) || picture.channels != 4 || w + 2 * kPadding > kWidth) return false;
    // A rowHeight_ of 0 marks an empty row, which accepts a picture of any height. After a picture
    // 1000 wide x_ is 1008, so one 20 wide wraps: 1008 + 20 + 4 exceeds 1024.
    if (x_ + w + kPadding > kWidth || (rowHeight_ && h != rowHeight_)) {
        x_ = kPadding;
        y_ += rowHeight_ + kPadding;
        rowHeight_ = 0;
    }
    // The image grows downward in powers of two; rows below the pictures stay blank.
    int height = std::max(height_, 1);
    while (height < y_ + h + kPadding) height *= 2;
    if (height != height_) {
        height_ = height;
        // With the width fixed, growing only appends rows, so pixels already placed keep their
        // offsets; the new bytes are zero, which is transparent.
        pixels_.resize(std::size_t(kWidth) * std::size_t(height_) * 4, 0);
    }
    for (int row = 0; row < h; ++row)
        std::copy_n(&picture.pixels[std::size_t(row) * std::size_t(w) * 4], std::size_t(w) * 4,
                    &pixels_[(std::size_t(y_ + row) * kWidth + std::size_t(x_)) * 4]);
    sprites_[std::move(name)] = {Sprite::Kind::Bitmap, x_, y_, w, h, 0};
    x_ += w + kPadding;
    rowHeight_ = h;
    return true;
}

bool SpriteAtlas::addShape(std::string name, Sprite::Kind kind, float cornerRadius) {
    if (sprites_.count(name) || kind == Sprite::Kind::Bitmap) return false;
    sprites_[std::move(name)] = {kind, 0, 0, 0, 0, cornerRadius};
    return true;
}

const SpriteAtlas::Sprite* SpriteAtlas::find(std::string_view name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : sprites_) out.push_back(name);
    // The map has no defined order, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::array<std::uint8_t, 4> SpriteAtlas::texel(const Sprite& sprite, int x, int y) const {
    // Checked against the sprite's own size, so a coordinate past its edge never reads a neighbour
    // in the atlas.
    if (sprite.kind != Sprite::Kind::Bitmap || x < 0 || y < 0 || x >= sprite.width ||
        y >= sprite.height)
        return {0, 0, 0, 0};
    const std::size_t i =
        (std::size_t(sprite.y + y) * std::size_t(kWidth) + std::size_t(sprite.x + x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

}  // namespace platform
