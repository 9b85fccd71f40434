#pragma once
// Reading UTF-8 text one code point at a time, the way every reader of the game's texts does:
// a byte that does not start a well-formed sequence (a bad lead, a short or overlong sequence, a
// surrogate, a value past U+10FFFF) reads as U+FFFD and costs that one byte.

#include <string_view>

namespace platform {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point at `i`, moving `i` past it.
    static char32_t decode(std::string_view s, std::size_t& i);
};

}  // namespace platform
