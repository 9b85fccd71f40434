/*
 * Decodes a label's text and describes it for drawing.
 */
#include "platform/ui/Label.h"

#include "platform/runtime/Utf8.h"
#include "platform/ui/UiDrawItem.h"

namespace platform {

std::u32string Label::codepoints() const {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(Utf8::decode(text, i));
    return out;
}

void Label::describe(UiDrawItem& item) const {
    item.kind = UiDrawItem::Kind::Label;
    item.text = text;
    item.bold = bold;
    // Reads item.scale, so that must be set before this call: size 14 at scale 2 gives 28.
    item.fontSize = float(fontSize) * item.scale;
    item.alignment = alignment;
}

}  // namespace platform
