/*
 * Gives the base font's behaviour: metrics worked out from the protected fields, and text calls
 * that measure and draw nothing. CharWidthKern falls back on CharWidth and that on StringWidth, so
 * a derived font overriding only StringWidth gets matching character widths too.
 */
#include "framework/fonts/Font.h"

namespace Ruba {

Font::~Font() = default;

int Font::GetAscent() {
    return mAscent;
}

int Font::GetAscentPadding() {
    return mAscentPadding;
}

int Font::GetDescent() {
    return mHeight - mAscent;
}

int Font::GetHeight() {
    return mHeight;
}

int Font::GetLineSpacingOffset() {
    return mLineSpacingOffset;
}

int Font::GetLineSpacing() {
    return mHeight + mLineSpacingOffset;
}

int Font::StringWidth(const std::u16string&) {
    return 0;
}

int Font::CharWidth(char16_t character) {
    return StringWidth(std::u16string(1, character));
}

int Font::CharWidthKern(char16_t character, char16_t) {
    return CharWidth(character);
}

void Font::DrawStringPlain(Graphics&, int, int, const std::u16string&, const Color&, const IntRect&) {}

void Font::DrawString(Graphics&, float, float, const std::u16string&, const Color&, const IntRect&) {}

} // namespace Ruba
