// The operations both faces share: integers, centred strings and the multi-line wrappers, all built
// on the faces' own measuring and drawing.
#include "engine/text/ZTextFace.h"

#include <cstdio>

ZTextFace::~ZTextFace() = default;

// Writes the digits in the face's default encoding, so the result must be drawn with
// kEncodingDefault or through a call that takes no encoding. It is returned by value: each caller
// holds it in a local that outlives the draw call.
ZTextFace::IntegerText ZTextFace::formatInteger(long value) {
    // Enough for a 32-bit long: -2147483648 takes 11 characters and the terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%ld", value);
    IntegerText text{};
    const int encoding = resolveEncoding(kEncodingDefault);
    int count = 0;
    // Room for every digit plus the terminator in the widest encoding.
    for (const char* p = digits; *p != '\0'; ++p) {
        encodeChar(encoding, text.units, static_cast<int>(sizeof text.units) / 4 - 1, count, *p);
    }
    return text; // zero-filled: the terminator is already there in every encoding
}

void ZTextFace::drawInteger(long value, int x, int y, float spacing) {
    const IntegerText text = formatInteger(value);
    drawString(text.units, x, y, spacing, kEncodingDefault);
}

void ZTextFace::drawIntegerFromRight(long value, int x, int y, float spacing) {
    const IntegerText text = formatInteger(value);
    drawStringFromRight(text.units, x, y, spacing);
}

void ZTextFace::drawIntegerCentered(long value, int left, int right, int y, float spacing) {
    const IntegerText text = formatInteger(value);
    drawStringCentered(text.units, left, right, y, spacing);
}

// The width loses its fraction before the halving. Between 100 and 200 a width of 41.6 counts as
// 41, (100 - 41) / 2 gives 29 and the text starts at 129. Text wider than the span sticks out on
// both sides: a width of 120 starts at 90.
void ZTextFace::drawStringCentered(const void* text, int left, int right, int y, float spacing) {
    const int width = static_cast<int>(getStringWidth(text, spacing, 1.0f, kEncodingDefault));
    drawString(text, left + (right - left - width) / 2, y, spacing, kEncodingDefault);
}

void ZTextFace::drawIntegerF(long value, float x, float y, float spacing, float scale) {
    const IntegerText text = formatInteger(value);
    drawStringF(text.units, x, y, spacing, scale, kEncodingDefault);
}

void ZTextFace::drawIntegerFromRightF(long value, float x, float y, float spacing) {
    const IntegerText text = formatInteger(value);
    drawStringFromRightF(text.units, x, y, spacing);
}

void ZTextFace::drawIntegerCenteredF(long value, float left, float right, float y, float spacing) {
    const IntegerText text = formatInteger(value);
    drawStringCenteredF(text.units, left, right, y, spacing);
}

// Keeps the fractions that the whole-pixel version drops: a width of 41 between 100 and 200 starts
// at 129.5. Measuring and drawing must use the same scale, here 1, or the text would sit off
// centre.
void ZTextFace::drawStringCenteredF(const void* text, float left, float right, float y, float spacing) {
    const float width = getStringWidth(text, spacing, 1.0f, kEncodingDefault);
    drawStringF(text, left + (right - left - width) * 0.5f, y, spacing, 1.0f, kEncodingDefault);
}

// The multi-line calls below all end here. A negative lineHeight stands for the font's height,
// while 0 is passed on as it is. What the returned float means depends on mode, and the modes that
// look for a character or a point give their answer through query instead.
float ZTextFace::layout(const void* text, float left, float top, float right, float bottom, int alignment,
                        float xOffset, float yOffset, float spacing, float lineHeight, int mode,
                        LayoutQuery* query) {
    if (lineHeight < 0.0f) {
        lineHeight = static_cast<float>(getHeightPix());
    }
    return layoutMultiline(*this, resolveEncoding(kEncodingDefault), text, left, top, right, bottom,
                           alignment, xOffset, yOffset, spacing, lineHeight, getLineSpacing(), mode, query);
}

// Takes left, right, top, whereas layout() wants left, top, right, bottom, so the arguments change
// places here. There is no bottom to give, and top fills that slot too.
void ZTextFace::drawMultiline(const void* text, int left, int right, int top, int alignment, float spacing,
                              float lineHeight) {
    if (!hasGlyphs()) {
        return;
    }
    layout(text, static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
           static_cast<float>(top), alignment, 0.0f, 0.0f, spacing, lineHeight, kLayoutDraw, nullptr);
}

// Passes layout() the same values as drawMultiline() apart from the mode, so both work on the same
// lines. The cast drops the fraction: 57.9 gives 57.
int ZTextFace::getMultilineWidth(const void* text, int left, int right, int top, int alignment, float spacing,
                                 float lineHeight) {
    if (!hasGlyphs()) {
        return 0;
    }
    return static_cast<int>(layout(text, static_cast<float>(left), static_cast<float>(top),
                                   static_cast<float>(right), static_cast<float>(top), alignment, 0.0f, 0.0f,
                                   spacing, lineHeight, kLayoutWidth, nullptr));
}

int ZTextFace::getMultilineHeight(const void* text, int left, int right, int top, int alignment,
                                  float spacing, float lineHeight) {
    if (!hasGlyphs()) {
        return 0;
    }
    // In this mode layout() returns a y coordinate, not a height. With top 20 and a result of 68,
    // the height is 48.
    const float bottom =
        layout(text, static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
               static_cast<float>(top), alignment, 0.0f, 0.0f, spacing, lineHeight, kLayoutHeight, nullptr);
    return static_cast<int>(bottom - static_cast<float>(top));
}

void ZTextFace::drawMultilineWithCallback(const void* text, int left, int top, int right, int bottom,
                                          int alignment, int xOffset, int yOffset, float spacing,
                                          int charIndex, Callback callback, void* user, float lineHeight) {
    if (!hasGlyphs()) {
        return;
    }
    // The callback and its user pointer travel in query, a local that layout() gets by address and
    // that is gone when this returns.
    LayoutQuery query;
    query.charIndex = charIndex;
    query.callback = callback;
    query.user = user;
    layout(text, static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
           static_cast<float>(bottom), alignment, static_cast<float>(xOffset), static_cast<float>(yOffset),
           spacing, lineHeight, kLayoutDrawWithCallback, &query);
}

bool ZTextFace::getMultilineCharPosition(const void* text, int left, int top, int right, int bottom,
                                         int alignment, int xOffset, int yOffset, float spacing,
                                         int charIndex, int& x1, int& y1, int& x2, int& y2,
                                         float lineHeight) {
    if (!hasGlyphs()) {
        return false;
    }
    // Only charIndex goes in; the answer comes back in found and the four coordinates.
    LayoutQuery query;
    query.charIndex = charIndex;
    layout(text, static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
           static_cast<float>(bottom), alignment, static_cast<float>(xOffset), static_cast<float>(yOffset),
           spacing, lineHeight, kLayoutCharPosition, &query);
    // x1, y1, x2 and y2 are written only after a hit, so the caller's values stay as they were
    // when false is returned.
    if (!query.found) {
        return false;
    }
    // The casts cut towards zero: 12.9 becomes 12 and -0.5 becomes 0.
    x1 = static_cast<int>(query.x1);
    y1 = static_cast<int>(query.y1);
    x2 = static_cast<int>(query.x2);
    y2 = static_cast<int>(query.y2);
    return true;
}

int ZTextFace::getMultilineCharIndexAt(const void* text, int left, int top, int right, int bottom,
                                       int alignment, int xOffset, int yOffset, float spacing, int pointX,
                                       int pointY, float lineHeight) {
    if (!hasGlyphs()) {
        return -1;
    }
    // The point goes in and the character index comes out through query; the float that layout()
    // returns is not used here.
    LayoutQuery query;
    query.pointX = static_cast<float>(pointX);
    query.pointY = static_cast<float>(pointY);
    layout(text, static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
           static_cast<float>(bottom), alignment, static_cast<float>(xOffset), static_cast<float>(yOffset),
           spacing, lineHeight, kLayoutCharIndexAt, &query);
    return query.hitIndex;
}
