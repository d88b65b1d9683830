/*
 * Draws, measures and hit-tests single lines of text by walking a pen along them. For each
 * character decodeChar advances the position, placeGlyph fills a PlacedGlyph, and the pen moves by
 * its extraBefore and step. The public methods convert their arguments and forward to shared
 * private walks, one for each kind of work. Drawing, charPosition and charIndexAt must move the
 * pen alike, or reported positions drift away from the glyphs on screen.
 */
#include "engine/text/ZGlyphFace.h"

#include "engine/batch/ZBatch.h"
#include "engine/text/ZPenRounding.h"
#include "engine/text/ZTextBatch.h"
#include "engine/text/ZTextPageBatch.h"

#include <algorithm>
#include <cmath>

// Draws from left to right. With whole set, only the blit position is rounded and the pen keeps
// its fraction: from 10.4 with a step of 7.3, glyphs land at 10 and 18 (17.7 rounded), where
// adding to the rounded pen would give 17. That branch blits at scale 1, which is also the scale
// its caller passes.
void ZGlyphFace::drawLine(const void* text, float x, float y, float spacing, float scale, int encoding,
                          bool whole) {
    if (text == nullptr || !hasGlyphs()) {
        return;
    }
    encoding = resolve(encoding);
    ZTextPageBatch pages(ZTextBatch::acquire());
    float pen = x;
    int position = 0;
    PlacedGlyph g;
    for (int index = 0;; ++index) {
        const int c = decodeChar(encoding, text, position, true);
        if (c == 0) {
            break;
        }
        // A character that cannot be placed takes no width, but index still counts it, so a glyph
        // after it gets its extraBefore.
        if (!placeGlyph(c, spacing, g)) {
            continue;
        }
        if (index > 0) {
            pen += g.extraBefore * scale;
        }
        // When the page cannot be used only the blit is skipped; the pen still advances, so later
        // glyphs keep their places.
        if (pages.use(g.page)) {
            if (whole) {
                pages.batch()->blitRectScaled(g.sx1, g.sy1, g.sx2, g.sy2,
                                              ZPenRounding::halfUp(pen) + g.bearing, y + g.yOffset, 1.0f,
                                              mOpacity, 0.0f, 0.0f);
            } else {
                // Zoomed about the glyph's top-left corner.
                pages.batch()->blitRectScaled(g.sx1, g.sy1, g.sx2, g.sy2, pen + g.bearing * scale,
                                              y + g.yOffset * scale, scale, mOpacity, -(g.sx2 - g.sx1) / 2.0f,
                                              -(g.sy2 - g.sy1) / 2.0f);
            }
        }
        pen += g.step * scale;
        if (c == 32) {
            pen += mWordSpacing * scale;
        }
    }
}

void ZGlyphFace::drawString(const void* text, int x, int y, float spacing, int encoding) {
    drawLine(text, static_cast<float>(x), static_cast<float>(y), spacing, 1.0f, encoding, true);
}

void ZGlyphFace::drawStringF(const void* text, float x, float y, float spacing, float scale, int encoding) {
    drawLine(text, x, y, spacing, scale, encoding, false);
}

// Draws backwards so that the text ends at x. The first loop only moves position to the end of the
// string; the second decodes back from there.
void ZGlyphFace::drawFromRight(const void* text, float x, float y, float spacing, bool whole) {
    if (text == nullptr || !hasGlyphs()) {
        return;
    }
    const int encoding = getDefaultEncoding();
    int position = 0;
    while (decodeChar(encoding, text, position, true) != 0) {
    }
    ZTextPageBatch pages(ZTextBatch::acquire());
    float pen = x;
    PlacedGlyph g;
    while (position > 0) {
        const int c = decodeChar(encoding, text, position, false);
        if (c == 0) {
            break;
        }
        if (!placeGlyph(c, spacing, g)) {
            continue;
        }
        // The forward order is mirrored: step comes off before the blit, extraBefore after it.
        // With x 100, step 8 and extraBefore 1, the last glyph's pen is 92 and the one before it
        // starts from 91, giving 83.
        pen -= g.step;
        if (pages.use(g.page)) {
            pages.batch()->blitRectScaled(g.sx1, g.sy1, g.sx2, g.sy2,
                                          (whole ? std::floor(pen) : pen) + g.bearing, y + g.yOffset, 1.0f,
                                          mOpacity, 0.0f, 0.0f);
        }
        pen -= g.extraBefore;
    }
}

void ZGlyphFace::drawStringFromRight(const void* text, int x, int y, float spacing) {
    drawFromRight(text, static_cast<float>(x), static_cast<float>(y), spacing, true);
}

void ZGlyphFace::drawStringFromRightF(const void* text, float x, float y, float spacing) {
    drawFromRight(text, x, y, spacing, false);
}

// Draws the part of a line inside the clip rectangle and reports on the character at charIndex.
// The callback's third argument is 0 just before that character is drawn, 1 just after, and 2 when
// the line is over. The last call comes even if no character was marked, with a cell of zeros, but
// null text or a face without glyphs returns before any call.
void ZGlyphFace::drawClipped(const void* text, float clipLeft, float clipTop, float clipRight,
                             float clipBottom, float xOffset, float yOffsetArg, float spacing, int charIndex,
                             Callback callback, void* user, int encoding, bool whole) {
    if (text == nullptr || !hasGlyphs()) {
        return;
    }
    encoding = resolve(encoding);
    // A right edge lying left of clipLeft becomes clipLeft, which leaves an empty width where
    // nothing is drawn.
    const float right = std::max(clipLeft, clipRight);
    const float top = clipTop + yOffsetArg;
    const float height = static_cast<float>(getHeightPix());
    ZTextPageBatch pages(ZTextBatch::acquire());
    float pen = clipLeft + xOffset;
    float cell[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int position = 0;
    PlacedGlyph g;
    for (int index = 0;; ++index) {
        int c = decodeChar(encoding, text, position, true);
        const bool pastEnd = c == 0;
        if (pastEnd) {
            c = 32; // the end of the string counts as one more character, a space
        }
        if (placeGlyph(c, spacing, g)) {
            if (index > 0) {
                pen += g.extraBefore;
            }
            // The glyph's x: the pen (whole pixels: rounded half up) plus its bearing. The line
            // ends at the first glyph whose x reaches the right edge, and the marked character's
            // cell starts there.
            const float x = (whole ? ZPenRounding::halfUp(pen) : pen) + g.bearing;
            // Leaving here also skips calls 0 and 1 for a marked character at or beyond the edge;
            // only the final call follows.
            if (x >= right) {
                break;
            }
            const float y = top + g.yOffset;
            const float w = g.sx2 - g.sx1;
            const float h = g.sy2 - g.sy1;
            const bool marked = index == charIndex && callback != nullptr;
            if (marked) {
                cell[0] = std::max(x, clipLeft);
                cell[1] = std::max(top, clipTop);
                // The cell covers the wider of advance and bitmap, then is cut at the edge: x 95,
                // advance 8, width 10 and right 100 give 95 to 100.
                cell[2] = std::min(x + std::max(g.advance, w), right);
                cell[3] = std::min(top + height, clipBottom);
                // The page batch is ended before control passes to the callback, and pages.use is
                // asked again before the glyph's own blit.
                pages.end();
                callback(this, user, 0, cell[0], cell[1], cell[2], cell[3]);
            }
            // The part of the glyph inside the clip rectangle.
            const float cutLeft = std::max(0.0f, clipLeft - x);
            const float cutTop = std::max(0.0f, clipTop - y);
            const float cutRight = std::max(0.0f, x + w - right);
            const float cutBottom = std::max(0.0f, y + h - clipBottom);
            // The end of the string is drawn as the space it stands for.
            if (cutLeft + cutRight < w && cutTop + cutBottom < h && pages.use(g.page)) {
                // Source and destination move by the same cut, so the visible part stays where the
                // full glyph would have put it. With x -3, width 10 and clipLeft 0, the first 3
                // columns are dropped and the rest is drawn at 0.
                pages.batch()->blitRectScaled(g.sx1 + cutLeft, g.sy1 + cutTop, g.sx2 - cutRight,
                                              g.sy2 - cutBottom, x + cutLeft, y + cutTop, 1.0f, mOpacity,
                                              0.0f, 0.0f);
            }
            // Sent even when the glyph was cut away entirely, so every call 0 is paired with a
            // call 1.
            if (marked) {
                pages.end();
                callback(this, user, 1, cell[0], cell[1], cell[2], cell[3]);
            }
            pen += g.step;
            if (c == 32) {
                pen += mWordSpacing;
            }
        }
        // Tested after placement, so that the closing space is marked and drawn like any other
        // character.
        if (pastEnd) {
            break;
        }
    }
    pages.end();
    if (callback != nullptr) {
        callback(this, user, 2, cell[0], cell[1], cell[2], cell[3]);
    }
}

void ZGlyphFace::drawStringWithCallback(const void* text, int clipLeft, int clipTop, int clipRight,
                                        int clipBottom, int xOffset, int yOffset, float spacing,
                                        int charIndex, Callback callback, void* user, int encoding) {
    drawClipped(text, static_cast<float>(clipLeft), static_cast<float>(clipTop),
                static_cast<float>(clipRight), static_cast<float>(clipBottom), static_cast<float>(xOffset),
                static_cast<float>(yOffset), spacing, charIndex, callback, user, encoding, true);
}

void ZGlyphFace::drawStringWithCallbackF(const void* text, float clipLeft, float clipTop, float clipRight,
                                         float clipBottom, float xOffset, float yOffset, float spacing,
                                         int charIndex, Callback callback, void* user, int encoding) {
    drawClipped(text, clipLeft, clipTop, clipRight, clipBottom, xOffset, yOffset, spacing, charIndex,
                callback, user, encoding, false);
}

// Walks the line as unscaled drawing does and stops at charIndex. In "ab", index 2 finds the
// closing space, while 3 returns false with both results left at x.
bool ZGlyphFace::charPosition(const void* text, float x, float xOffset, float spacing, int charIndex,
                              float& startX, float& endX, int encoding, bool whole) {
    startX = endX = x;
    if (text == nullptr || charIndex < 0 || !hasGlyphs()) {
        return false;
    }
    encoding = resolve(encoding);
    float pen = x + xOffset;
    int position = 0;
    PlacedGlyph g;
    for (int index = 0;; ++index) {
        int c = decodeChar(encoding, text, position, true);
        const bool pastEnd = c == 0;
        if (pastEnd) {
            c = 32;
        }
        const bool found = placeGlyph(c, spacing, g);
        if (found && index > 0) {
            pen += g.extraBefore;
        }
        if (index == charIndex) {
            startX = whole ? ZPenRounding::halfUp(pen) : pen;
            // The advance loses its fraction whether or not whole is set: a pen of 20.5 and an
            // advance of 7.9 give 21 to 28 when whole, 20.5 to 27.5 otherwise. A character without
            // a glyph gives an empty range and still counts as found.
            endX = startX + (found ? std::trunc(g.advance) : 0.0f);
            return true;
        }
        if (pastEnd) {
            return false;
        }
        if (found) {
            pen += g.step + (c == 32 ? mWordSpacing : 0.0f);
        }
    }
}

bool ZGlyphFace::getCharPosition(const void* text, int x, int, int xOffset, float spacing, int charIndex,
                                 int& startX, int& endX, int encoding) {
    float x1 = 0.0f;
    float x2 = 0.0f;
    const bool found = charPosition(text, static_cast<float>(x), static_cast<float>(xOffset), spacing,
                                    charIndex, x1, x2, encoding, true);
    // Both values are whole already, so the casts drop nothing.
    startX = static_cast<int>(x1);
    endX = static_cast<int>(x2);
    return found;
}

bool ZGlyphFace::getCharPositionF(const void* text, float x, float, float xOffset, float spacing,
                                  int charIndex, float& startX, float& endX, int encoding) {
    return charPosition(text, x, xOffset, spacing, charIndex, startX, endX, encoding, false);
}

// Finds the character whose cell holds pointX. A miss gives -1, or with clamp an end of the line:
// 0 when the point lies before the start, otherwise the index of the closing space.
int ZGlyphFace::charIndexAt(const void* text, float x, float xOffset, float spacing, float pointX, bool clamp,
                            int encoding) {
    if (text == nullptr || !hasGlyphs()) {
        return clamp ? 0 : -1;
    }
    encoding = resolve(encoding);
    float pen = x + xOffset;
    if (pointX < pen) {
        return clamp ? 0 : -1;
    }
    int position = 0;
    int index = 0;
    PlacedGlyph g;
    for (;; ++index) {
        int c = decodeChar(encoding, text, position, true);
        const bool pastEnd = c == 0;
        if (pastEnd) {
            c = 32;
        }
        if (placeGlyph(c, spacing, g)) {
            if (index > 0) {
                pen += g.extraBefore;
            }
            // The next character starts where drawing puts it, whatever the cell's size.
            const float next = pen + g.step + (c == 32 ? mWordSpacing : 0.0f);
            // The start is inclusive and the end exclusive, so a point exactly on the end is left
            // to the characters after it.
            if (pointX >= pen && pointX < hitCellEnd(g, pen, next, spacing, c == 32)) {
                return index;
            }
            pen = next;
        }
        if (pastEnd) {
            break;
        }
    }
    // The break skips the increment, so for "ab" index is 2 here, the string's length in
    // characters.
    return clamp ? index : -1;
}

int ZGlyphFace::getCharIndexAt(const void* text, int x, int, int xOffset, float spacing, int pointX,
                               bool clamp, int encoding) {
    // The pen is not rounded here as it is in getCharPosition: a character starting at 17.7 is
    // first hit at pointX 18.
    return charIndexAt(text, static_cast<float>(x), static_cast<float>(xOffset), spacing,
                       static_cast<float>(pointX), clamp, encoding);
}

int ZGlyphFace::getCharIndexAtF(const void* text, float x, float, float xOffset, float spacing, float pointX,
                                bool clamp, int encoding) {
    return charIndexAt(text, x, xOffset, spacing, pointX, clamp, encoding);
}
