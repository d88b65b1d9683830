#include "engine/text/ZText.h"
#include "engine/text/ZTextPageBatch.h"

#include "engine/batch/ZBatch.h"
#include "engine/graphic/ZGraphic.h"
#include "engine/text/ZTextBatch.h"

#include <algorithm>
#include <cmath>

namespace {

int gDefaultEncoding = ZTextFace::kEncodingAnsi;
bool gExtendedFields = false;

float roundHalfUp(float value) {
    return std::floor(value + 0.5f);
}


} // namespace

ZText::ZText() = default;

ZText::~ZText() = default;

void ZText::setGlyphTable(const ZGlyphRecord* records) {
    mBlockNumbers.clear();
    mBlockTables.clear();
    mRecords = records;
    if (records == nullptr) {
        return;
    }
    int count = 0;
    std::vector<int> codePoints;
    while (records[count].codePoint != 0) {
        codePoints.push_back(records[count].codePoint);
        ++count;
    }
    std::sort(codePoints.begin(), codePoints.end());
    for (int codePoint : codePoints) {
        if (codePoint < 0) {
            continue; // no character to look up
        }
        const int block = codePoint >> 11;
        if (mBlockNumbers.empty() || mBlockNumbers.back() != block) {
            mBlockNumbers.push_back(block);
            mBlockTables.emplace_back(kBlockSize, 0);
        }
    }
    // Last to first, so that the first of duplicate code points wins.
    for (int i = count - 1; i >= 0; --i) {
        const int codePoint = records[i].codePoint;
        if (codePoint < 0) {
            continue;
        }
        const auto at = std::find(mBlockNumbers.begin(), mBlockNumbers.end(), codePoint >> 11);
        mBlockTables[static_cast<size_t>(at - mBlockNumbers.begin())][codePoint & (kBlockSize - 1)] = i + 1;
    }
}

const ZGlyphRecord* ZText::find(int codePoint) const {
    if (mRecords == nullptr || codePoint <= 0) {
        return nullptr;
    }
    const int block = codePoint >> 11;
    for (size_t i = 0; i < mBlockNumbers.size(); ++i) {
        if (mBlockNumbers[i] == block) {
            const int entry = mBlockTables[i][static_cast<size_t>(codePoint & (kBlockSize - 1))];
            return entry == 0 ? nullptr : &mRecords[entry - 1];
        }
    }
    return nullptr;
}

void ZText::setPageGraphic(ZGraphic* graphic, int index) {
    if (index < 0 || index >= kMaxPages) {
        return;
    }
    mPages[index] = graphic;
    if (graphic != nullptr) {
        graphic->setBlitColor(mColor[0], mColor[1], mColor[2], mColor[3]);
        graphic->setBlendMode(mBlendMode);
    }
    ZTextBatch::acquire();
}

void ZText::setPageSpacing(int index, float extra) {
    if (index >= 0 && index < kMaxPages) {
        mPageExtra[index] = extra;
    }
}

void ZText::setDefaultEncoding(int encoding) {
    gDefaultEncoding = encoding;
    gExtendedFields = true;
}

int ZText::getDefaultEncoding() {
    return gDefaultEncoding;
}

int ZText::resolve(int encoding) const {
    return encoding < 0 ? gDefaultEncoding : encoding;
}

int ZText::page(const ZGlyphRecord& g) const {
    return gExtendedFields && g.page >= 0 && g.page < kMaxPages ? g.page : 0;
}

float ZText::extra(const ZGlyphRecord& g) const {
    return gExtendedFields ? static_cast<float>(g.extraAdvance) : 0.0f;
}

float ZText::yOffset(const ZGlyphRecord& g) const {
    return gExtendedFields ? static_cast<float>(g.yOffset) : 0.0f;
}

float ZText::advance(const ZGlyphRecord& g, float spacing) const {
    return static_cast<float>(g.advance) + spacing + mPageExtra[page(g)];
}

int ZText::getHeightPix() {
    return mRecords != nullptr && mRecords[0].codePoint != 0 ? mRecords[0].height : 0;
}

float ZText::getStringWidth(const void* text, float spacing, float scale, int encoding) {
    return getPartialStringWidthIn(text, -1, spacing, scale, resolve(encoding));
}

float ZText::getPartialStringWidth(const void* text, int count, float spacing, float scale) {
    return getPartialStringWidthIn(text, count, spacing, scale, gDefaultEncoding);
}

float ZText::getPartialStringWidthIn(const void* text, int count, float spacing, float scale, int encoding) {
    if (text == nullptr || mRecords == nullptr) {
        return 0.0f;
    }
    float width = 0.0f;
    int position = 0;
    for (int index = 0; count < 0 || index < count; ++index) {
        const int c = decodeChar(encoding, text, position, true);
        if (c == 0) {
            break;
        }
        const ZGlyphRecord* g = find(c);
        if (g == nullptr) {
            continue;
        }
        if (index > 0) {
            width += extra(*g);
        }
        width += advance(*g, spacing);
    }
    return width * scale;
}

float ZText::getCharWidth(int codePoint, float spacing) {
    const ZGlyphRecord* g = find(codePoint);
    return g == nullptr ? 0.0f : advance(*g, spacing) + extra(*g);
}

float ZText::getCharExtraAdvance(int codePoint) {
    const ZGlyphRecord* g = find(codePoint);
    return g == nullptr ? 0.0f : extra(*g);
}

void ZText::setColor(float r, float g, float b, float a) {
    mColor[0] = r;
    mColor[1] = g;
    mColor[2] = b;
    mColor[3] = a;
    for (ZGraphic* page : mPages) {
        if (page != nullptr) {
            page->setBlitColor(r, g, b, a);
        }
    }
}

void ZText::setBlendMode(int mode) {
    mBlendMode = mode;
    for (ZGraphic* page : mPages) {
        if (page != nullptr) {
            page->setBlendMode(mode);
        }
    }
}

void ZText::drawLine(const void* text, float x, float y, float spacing, float scale, int encoding,
                     bool whole) {
    if (text == nullptr || mRecords == nullptr) {
        return;
    }
    encoding = resolve(encoding);
    ZTextPageBatch pages(ZTextBatch::acquire());
    float pen = x;
    int position = 0;
    for (int index = 0;; ++index) {
        const int c = decodeChar(encoding, text, position, true);
        if (c == 0) {
            break;
        }
        const ZGlyphRecord* g = find(c);
        if (g == nullptr) {
            continue;
        }
        if (index > 0) {
            pen += extra(*g) * scale;
        }
        if (pages.use(mPages[page(*g)])) {
            const float sx1 = g->x1;
            const float sy1 = g->y1;
            const float sx2 = static_cast<float>(g->x2) + 1.0f;
            const float sy2 = static_cast<float>(g->y2) + 1.0f;
            if (whole) {
                pages.batch()->blitRectScaled(sx1, sy1, sx2, sy2, roundHalfUp(pen), y + yOffset(*g), 1.0f,
                                              mOpacity, 0.0f, 0.0f);
            } else {
                pages.batch()->blitRectScaled(sx1, sy1, sx2, sy2, pen, y + yOffset(*g) * scale, scale,
                                              mOpacity, -(sx2 - sx1) / 2.0f, -(sy2 - sy1) / 2.0f);
            }
        }
        pen += advance(*g, spacing) * scale;
        if (c == 32) {
            pen += mWordSpacing * scale;
        }
    }
}

void ZText::drawString(const void* text, int x, int y, float spacing, int encoding) {
    drawLine(text, static_cast<float>(x), static_cast<float>(y), spacing, 1.0f, encoding, true);
}

void ZText::drawStringF(const void* text, float x, float y, float spacing, float scale, int encoding) {
    drawLine(text, x, y, spacing, scale, encoding, false);
}

void ZText::drawFromRight(const void* text, float x, float y, float spacing, bool whole) {
    if (text == nullptr || mRecords == nullptr) {
        return;
    }
    const int encoding = gDefaultEncoding;
    int end = 0;
    while (decodeChar(encoding, text, end, true) != 0) {
    }
    ZTextPageBatch pages(ZTextBatch::acquire());
    float pen = x;
    int position = end;
    while (position > 0) {
        const int c = decodeChar(encoding, text, position, false);
        if (c == 0) {
            break;
        }
        const ZGlyphRecord* g = find(c);
        if (g == nullptr) {
            continue;
        }
        pen -= advance(*g, spacing);
        if (pages.use(mPages[page(*g)])) {
            pages.batch()->blitRectScaled(g->x1, g->y1, static_cast<float>(g->x2) + 1.0f,
                                          static_cast<float>(g->y2) + 1.0f, whole ? std::floor(pen) : pen,
                                          y + yOffset(*g), 1.0f, mOpacity, 0.0f, 0.0f);
        }
        pen -= extra(*g);
    }
}

void ZText::drawStringFromRight(const void* text, int x, int y, float spacing) {
    drawFromRight(text, static_cast<float>(x), static_cast<float>(y), spacing, true);
}

void ZText::drawStringFromRightF(const void* text, float x, float y, float spacing) {
    drawFromRight(text, x, y, spacing, false);
}

void ZText::drawClipped(const void* text, float clipLeft, float clipTop, float clipRight, float clipBottom,
                        float xOffset, float yOffsetArg, float spacing, int charIndex, Callback callback,
                        void* user, int encoding, bool whole) {
    if (text == nullptr || mRecords == nullptr) {
        return;
    }
    encoding = resolve(encoding);
    const float right = std::max(clipLeft, clipRight);
    const float top = clipTop + yOffsetArg;
    const float height = static_cast<float>(getHeightPix());
    ZTextPageBatch pages(ZTextBatch::acquire());
    float pen = clipLeft + xOffset;
    float cell[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int position = 0;
    for (int index = 0;; ++index) {
        int c = decodeChar(encoding, text, position, true);
        const bool pastEnd = c == 0;
        if (pastEnd) {
            c = 32; // the end of the string counts as one more character, a space
        }
        const ZGlyphRecord* g = find(c);
        if (g != nullptr) {
            if (index > 0) {
                pen += extra(*g);
            }
            const float x = whole ? roundHalfUp(pen) : pen;
            if (x >= right) {
                break;
            }
            const float y = top + yOffset(*g);
            const float w = static_cast<float>(g->x2 - g->x1 + 1);
            const float h = static_cast<float>(g->y2 - g->y1 + 1);
            const bool marked = index == charIndex && callback != nullptr;
            if (marked) {
                cell[0] = std::max(x, clipLeft);
                cell[1] = std::max(top, clipTop);
                cell[2] = std::min(x + std::max(static_cast<float>(g->advance), w), right);
                cell[3] = std::min(top + height, clipBottom);
                pages.end();
                callback(this, user, 0, cell[0], cell[1], cell[2], cell[3]);
            }
            // The part of the glyph inside the clip rectangle.
            const float cutLeft = std::max(0.0f, clipLeft - x);
            const float cutTop = std::max(0.0f, clipTop - y);
            const float cutRight = std::max(0.0f, x + w - right);
            const float cutBottom = std::max(0.0f, y + h - clipBottom);
            if (!pastEnd && cutLeft + cutRight < w && cutTop + cutBottom < h && pages.use(mPages[page(*g)])) {
                pages.batch()->blitRectScaled(g->x1 + cutLeft, g->y1 + cutTop, g->x2 + 1.0f - cutRight,
                                              g->y2 + 1.0f - cutBottom, x + cutLeft, y + cutTop, 1.0f,
                                              mOpacity, 0.0f, 0.0f);
            }
            if (marked) {
                pages.end();
                callback(this, user, 1, cell[0], cell[1], cell[2], cell[3]);
            }
            pen += advance(*g, spacing);
            if (c == 32) {
                pen += mWordSpacing;
            }
        }
        if (pastEnd) {
            break;
        }
    }
    pages.end();
    if (callback != nullptr) {
        callback(this, user, 2, cell[0], cell[1], cell[2], cell[3]);
    }
}

void ZText::drawStringWithCallback(const void* text, int clipLeft, int clipTop, int clipRight, int clipBottom,
                                   int xOffset, int yOffset, float spacing, int charIndex, Callback callback,
                                   void* user, int encoding) {
    drawClipped(text, static_cast<float>(clipLeft), static_cast<float>(clipTop),
                static_cast<float>(clipRight), static_cast<float>(clipBottom), static_cast<float>(xOffset),
                static_cast<float>(yOffset), spacing, charIndex, callback, user, encoding, true);
}

void ZText::drawStringWithCallbackF(const void* text, float clipLeft, float clipTop, float clipRight,
                                    float clipBottom, float xOffset, float yOffset, float spacing,
                                    int charIndex, Callback callback, void* user, int encoding) {
    drawClipped(text, clipLeft, clipTop, clipRight, clipBottom, xOffset, yOffset, spacing, charIndex,
                callback, user, encoding, false);
}

bool ZText::charPosition(const void* text, float x, float xOffset, float spacing, int charIndex,
                         float& startX, float& endX, int encoding, bool whole) {
    startX = endX = x;
    if (text == nullptr || mRecords == nullptr || charIndex < 0) {
        return false;
    }
    encoding = resolve(encoding);
    float pen = x + xOffset;
    int position = 0;
    for (int index = 0;; ++index) {
        int c = decodeChar(encoding, text, position, true);
        const bool pastEnd = c == 0;
        if (pastEnd) {
            c = 32;
        }
        const ZGlyphRecord* g = find(c);
        if (g != nullptr && index > 0) {
            pen += extra(*g);
        }
        if (index == charIndex) {
            startX = whole ? roundHalfUp(pen) : pen;
            endX = startX + (g != nullptr ? static_cast<float>(g->advance) : 0.0f);
            return true;
        }
        if (pastEnd) {
            return false;
        }
        if (g != nullptr) {
            pen += advance(*g, spacing);
            if (c == 32) {
                pen += mWordSpacing;
            }
        }
    }
}

bool ZText::getCharPosition(const void* text, int x, int, int xOffset, float spacing, int charIndex,
                            int& startX, int& endX, int encoding) {
    float x1 = 0.0f;
    float x2 = 0.0f;
    const bool found = charPosition(text, static_cast<float>(x), static_cast<float>(xOffset), spacing,
                                    charIndex, x1, x2, encoding, true);
    startX = static_cast<int>(x1);
    endX = static_cast<int>(x2);
    return found;
}

bool ZText::getCharPositionF(const void* text, float x, float, float xOffset, float spacing, int charIndex,
                             float& startX, float& endX, int encoding) {
    return charPosition(text, x, xOffset, spacing, charIndex, startX, endX, encoding, false);
}

int ZText::charIndexAt(const void* text, float x, float xOffset, float spacing, float pointX, bool clamp,
                       int encoding) {
    if (text == nullptr || mRecords == nullptr) {
        return clamp ? 0 : -1;
    }
    encoding = resolve(encoding);
    float pen = x + xOffset;
    if (pointX < pen) {
        return clamp ? 0 : -1;
    }
    int position = 0;
    int index = 0;
    for (;; ++index) {
        int c = decodeChar(encoding, text, position, true);
        const bool pastEnd = c == 0;
        if (pastEnd) {
            c = 32;
        }
        const ZGlyphRecord* g = find(c);
        if (g != nullptr) {
            if (index > 0) {
                pen += extra(*g);
            }
            // The cell runs to where the next character starts, so the cells of a string leave no gap.
            float next = pen + advance(*g, spacing) + (c == 32 ? mWordSpacing : 0.0f);
            next = std::max(next, pen + static_cast<float>(g->advance));
            if (pointX >= pen && pointX < next) {
                return index;
            }
            pen = next;
        }
        if (pastEnd) {
            break;
        }
    }
    return clamp ? index : -1;
}

int ZText::getCharIndexAt(const void* text, int x, int, int xOffset, float spacing, int pointX, bool clamp,
                          int encoding) {
    return charIndexAt(text, static_cast<float>(x), static_cast<float>(xOffset), spacing,
                       static_cast<float>(pointX), clamp, encoding);
}

int ZText::getCharIndexAtF(const void* text, float x, float, float xOffset, float spacing, float pointX,
                           bool clamp, int encoding) {
    return charIndexAt(text, x, xOffset, spacing, pointX, clamp, encoding);
}
