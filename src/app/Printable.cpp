#include "app/Printable.h"

#include <cstdint>

namespace {

// The length of the UTF-8 sequence at `at` when it is a well-formed, visible character; 0 when
// its bytes must be written out.
std::size_t visibleSequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
    const std::uint8_t lead = byte(at);
    if (lead >= 0x20 && lead < 0x7F) return lead == '\\' ? 0 : 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    // C1 controls, and marks a terminal shows as nothing or uses to reorder the line: zero-width
    // spaces and joiners, direction marks and overrides, line separators, the byte-order mark;
    // and spaces that would pass for a plain one (no-break, ideographic, the typographic ones).
    const bool hidden = code <= 0xA0 || code == 0xAD || code == 0x1680 ||
                        (code >= 0x2000 && code <= 0x200F) || code == 0x202F || code == 0x205F ||
                        code == 0x3000 || (code >= 0x2028 && code <= 0x202E) ||
                        (code >= 0x2060 && code <= 0x206F) || code == 0xFEFF;
    return hidden ? 0 : length;
}

}  // namespace

std::string printable(std::string_view text, std::size_t limit) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    std::size_t at = 0;
    while (at < text.size() && at < limit) {
        if (const std::size_t n = visibleSequence(text, at)) {
            shown.append(text.substr(at, n));
            at += n;
        } else if (text[at] == '\\') {
            shown += "\\\\";
            ++at;
        } else {
            const auto b = std::uint8_t(text[at++]);
            shown += {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
        }
    }
    if (at < text.size()) shown += "...";
    return shown;
}
