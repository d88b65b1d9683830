/*
 * Unpacks 32-bit colours into int components and packs them again.
 */
#include "framework/math/Color.h"

Color::Color(uint32_t argb)
    : red(static_cast<int>((argb >> 16) & 0xFF)), green(static_cast<int>((argb >> 8) & 0xFF)),
      blue(static_cast<int>(argb & 0xFF)), alpha(argb < 0x01000000u ? 255 : static_cast<int>(argb >> 24)) {}

Color::Color(uint32_t rgb, int a)
    : red(static_cast<int>((rgb >> 16) & 0xFF)), green(static_cast<int>((rgb >> 8) & 0xFF)),
      blue(static_cast<int>(rgb & 0xFF)), alpha(a) {}

uint32_t Color::ToARGB() const {
    // Shifts and ORs of the unmasked components: values outside 0..255 spill over.
    return (static_cast<uint32_t>(alpha) << 24) | (static_cast<uint32_t>(red) << 16) |
           (static_cast<uint32_t>(green) << 8) | static_cast<uint32_t>(blue);
}
