#pragma once
// The bytes of the UI's TrueType fonts, built into the binary from fonts-dejavu-core by
// cmake/EmbedFont.cmake. They live as long as the program.

#include <span>

namespace platform::embedded_fonts {

std::span<const unsigned char> dejaVuSans();
std::span<const unsigned char> dejaVuSansBold();

}  // namespace platform::embedded_fonts
