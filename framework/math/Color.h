#pragma once
// An RGBA colour of four ints (0..255 by convention; nothing clamps them), convertible to
// and from a packed 0xAARRGGBB value.
#include <cstdint>

class Color {
public:
    Color() = default;
    Color(int r, int g, int b) : red(r), green(g), blue(b), alpha(255) {}
    Color(int r, int g, int b, int a) : red(r), green(g), blue(b), alpha(a) {}
    // 0xAARRGGBB; a value whose top byte is 0 is opaque.
    explicit Color(uint32_t argb);
    // 0xRRGGBB with its own alpha, taken unchanged.
    Color(uint32_t rgb, int alpha);
    // The other colour's red, green and blue, opaque.
    static Color Opaque(const Color& other) { return Color(other.red, other.green, other.blue); }

    uint32_t ToARGB() const;
    bool operator==(const Color& other) const {
        return red == other.red && green == other.green && blue == other.blue && alpha == other.alpha;
    }
    bool operator!=(const Color& other) const { return !(*this == other); }

    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 255;
};
