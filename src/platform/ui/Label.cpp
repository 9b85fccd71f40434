#include "platform/ui/Label.h"

#include "platform/ui/UiDrawItem.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i`, moving `i` past it; a bad lead byte, a short or overlong
// sequence, a surrogate or a value past U+10FFFF yields the replacement for one byte.
char32_t decodeOne(const std::string& s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, least = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + std::size_t(extra) >= s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + std::size_t(k));
        if ((c & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += std::size_t(extra) + 1;
    return cp;
}

}  // namespace

std::u32string Label::codepoints() const {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(decodeOne(text, i));
    return out;
}

void Label::describe(UiDrawItem& item) const {
    item.kind = UiDrawItem::Kind::Label;
    item.text = text;
    item.bold = bold;
    item.fontSize = float(fontSize) * item.scale;
    item.alignment = alignment;
}

}  // namespace platform
