#pragma once
// Text from outside (a flag's value, a word of a script, a path) made safe to show in a one-line
// message: control bytes, bytes that are not UTF-8 and invisible marks are written as \xHH, a
// backslash as \\, and a long value is cut short with "...".

#include <cstddef>
#include <string>
#include <string_view>

// No cut: for a path, which a cut would leave naming some other file.
inline constexpr std::size_t kWhole = std::string_view::npos;

// `limit` counts the bytes of `text` shown before the cut.
std::string printable(std::string_view text, std::size_t limit = 64);
