#pragma once
// Small helpers the world objects' info panels share: an alpha of 0..1 as a colour byte, a
// number as panel text, and a text's width in a font that may be missing.
#include <string>

#include "framework/fonts/ImageFont.h"
#include "game/foundation/geometry/GameMath.h"

namespace paneltext {

inline int AlphaByte(float alpha) {
    return TruncateToInt(ClampToRange(alpha, 0.0f, 1.0f) * 255.0f);
}

inline std::u16string Number(int value) {
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

// 0 without a font, so a panel still lays itself out.
inline int Width(Ruba::ImageFont* font, const std::u16string& text) {
    return font ? font->StringWidth(text) : 0;
}

} // namespace paneltext
