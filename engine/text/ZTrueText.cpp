#include "engine/text/ZTrueText.h"
#include "engine/text/ZTextPageBatch.h"

#include "engine/batch/ZBatch.h"
#include "engine/graphic/ZGraphic.h"
#include "engine/system/ZSystem.h"
#include "engine/text/ZTextBatch.h"
#include "engine/text/ZTrueTextCharacterSet.h"

#include <algorithm>
#include <cmath>

namespace {

float roundHalfUp(float value) {
    return std::floor(value + 0.5f);
}


} // namespace

ZTrueText::ZTrueText(const char* path) {
    ZTextBatch::acquire();
    ZTrueTextCharacterSet& set = ZTrueTextCharacterSet::shared();
    if (!set.isSet()) {
        set.setDefault();
    }
    if (path != nullptr) {
        loadFont(path);
    }
}

ZTrueText::~ZTrueText() = default;

bool ZTrueText::setCharacterSet(int count, const void* const* strings, int encoding) {
    return ZTrueTextCharacterSet::shared().set(count, strings, encoding);
}

bool ZTrueText::loadFont(const char* path) {
    mDirty = true;
    mSizeSet = false;
    return mFont.open(path);
}

void ZTrueText::setPixelHeight(int h) {
    if (!mFont.isOpen()) {
        return;
    }
    const int before = mFont.lineHeight();
    if (mFont.setPixelHeight(h)) {
        mSizeSet = true;
        if (mFont.lineHeight() != before || mDirty) {
            rebuild();
        }
    }
}

int ZTrueText::getDefaultEncoding() {
    return ZTrueTextCharacterSet::shared().defaultEncoding();
}

bool ZTrueText::ready() {
    if (!mFont.isOpen()) {
        return false;
    }
    if (mDirty) {
        rebuild();
    }
    return true;
}

void ZTrueText::rebuild() {
    mDirty = false;
    for (std::unique_ptr<ZGraphic>& graphic : mGraphics) {
        graphic.reset();
    }
    if (!mSizeSet) {
        mFont.requestNominalSize(ZTrueTextFont::kDefaultNominalSize);
    }
    mPages.build(mFont, ZTrueTextCharacterSet::shared());
    const int side = mPages.pageSide();
    for (int page = 0; page < mPages.pageCount() && page < ZTrueTextPages::kMaxPages; ++page) {
        std::unique_ptr<ZGraphic> graphic(ZSystem::createGraphic());
        if (graphic == nullptr) {
            break; // no renderer: the face measures but draws nothing
        }
        graphic->makePictureFromArray(mPages.pagePixels(page).data(), side, side, true, true, false, nullptr);
        graphic->setTextureQuality(true);
        // Pages made by a later rebuild keep the colour and blend mode set before it, so that a colour
        // chosen before the first draw is not lost.
        graphic->setBlitColor(mColor[0], mColor[1], mColor[2], mColor[3]);
        graphic->setBlendMode(mBlendMode);
        mGraphics[page] = std::move(graphic);
    }
}

const ZTrueTextPages& ZTrueText::pages() {
    ready();
    return mPages;
}

ZGraphic* ZTrueText::pageGraphic(int index) const {
    return index >= 0 && index < ZTrueTextPages::kMaxPages ? mGraphics[index].get() : nullptr;
}

const ZTrueTextGlyph* ZTrueText::glyph(int codePoint) const {
    if (codePoint == 0) {
        return nullptr;
    }
    const int index = mPages.lookup(codePoint);
    return index < 0 ? nullptr : &mPages.glyphs()[static_cast<size_t>(index)];
}

int ZTrueText::getHeightPix() {
    if (!ready()) {
        return 0;
    }
    return mFont.lineHeight() + mPages.rise();
}

float ZTrueText::getStringWidth(const void* text, float spacing, float scale, int encoding) {
    if (text == nullptr || !ready()) {
        return 0.0f;
    }
    return mPages.stringWidth(text, spacing, scale, encoding < 0 ? getDefaultEncoding() : encoding);
}

float ZTrueText::getPartialStringWidth(const void* text, int count, float spacing, float scale) {
    if (text == nullptr || !ready()) {
        return 0.0f;
    }
    float width = 0.0f;
    int position = 0;
    for (int index = 0; index < count; ++index) {
        const int c = decodeChar(getDefaultEncoding(), text, position, true);
        if (c == 0) {
            break;
        }
        if (const ZTrueTextGlyph* g = glyph(c)) {
            width += g->advance + spacing;
        }
    }
    return width * scale;
}

float ZTrueText::getCharWidth(int codePoint, float spacing) {
    return ready() ? mPages.charWidth(codePoint, spacing) : 0.0f;
}

bool ZTrueText::hasCharacter(int codePoint) {
    return ready() && glyph(codePoint) != nullptr;
}

void ZTrueText::setColor(float r, float g, float b, float a) {
    mColor[0] = r;
    mColor[1] = g;
    mColor[2] = b;
    mColor[3] = a;
    for (std::unique_ptr<ZGraphic>& page : mGraphics) {
        if (page) {
            page->setBlitColor(r, g, b, a);
        }
    }
}

void ZTrueText::setBlendMode(int mode) {
    mBlendMode = mode;
    for (std::unique_ptr<ZGraphic>& page : mGraphics) {
        if (page) {
            page->setBlendMode(mode);
        }
    }
}

void ZTrueText::drawLine(const void* text, float x, float y, float spacing, float scale, int encoding,
                         bool whole) {
    if (text == nullptr || !ready()) {
        return;
    }
    encoding = encoding < 0 ? getDefaultEncoding() : encoding;
    ZTextPageBatch pages(ZTextBatch::acquire());
    float pen = x;
    int position = 0;
    for (int c; (c = decodeChar(encoding, text, position, true)) != 0;) {
        const ZTrueTextGlyph* g = glyph(c);
        if (g == nullptr) {
            continue;
        }
        if (pages.use(pageGraphic(g->page))) {
            const float w = g->x2 + 1.0f - g->x;
            const float h = g->y2 + 1.0f - g->y;
            if (whole) {
                pages.batch()->blitRectScaled(g->x, g->y, g->x2 + 1.0f, g->y2 + 1.0f,
                                              roundHalfUp(pen) + g->bearing, y + g->yOffset, 1.0f, mOpacity,
                                              0.0f, 0.0f);
            } else {
                pages.batch()->blitRectScaled(g->x, g->y, g->x2 + 1.0f, g->y2 + 1.0f,
                                              pen + g->bearing * scale, y + g->yOffset * scale, scale,
                                              mOpacity, -w / 2.0f, -h / 2.0f);
            }
        }
        pen += (g->advance + spacing) * scale;
        if (c == 32) {
            pen += mWordSpacing * scale;
        }
    }
}

void ZTrueText::drawString(const void* text, int x, int y, float spacing, int encoding) {
    drawLine(text, static_cast<float>(x), static_cast<float>(y), spacing, 1.0f, encoding, true);
}

void ZTrueText::drawStringF(const void* text, float x, float y, float spacing, float scale, int encoding) {
    drawLine(text, x, y, spacing, scale, encoding, false);
}

void ZTrueText::drawFromRight(const void* text, float x, float y, float spacing, bool whole) {
    if (text == nullptr || !ready()) {
        return;
    }
    const int encoding = getDefaultEncoding();
    int position = 0;
    while (decodeChar(encoding, text, position, true) != 0) {
    }
    ZTextPageBatch pages(ZTextBatch::acquire());
    float pen = x;
    while (position > 0) {
        const int c = decodeChar(encoding, text, position, false);
        if (c == 0) {
            break;
        }
        const ZTrueTextGlyph* g = glyph(c);
        if (g == nullptr) {
            continue;
        }
        pen -= g->advance + spacing;
        if (pages.use(pageGraphic(g->page))) {
            pages.batch()->blitRectScaled(g->x, g->y, g->x2 + 1.0f, g->y2 + 1.0f,
                                          (whole ? std::floor(pen) : pen) + g->bearing, y + g->yOffset, 1.0f,
                                          mOpacity, 0.0f, 0.0f);
        }
    }
}

void ZTrueText::drawStringFromRight(const void* text, int x, int y, float spacing) {
    drawFromRight(text, static_cast<float>(x), static_cast<float>(y), spacing, true);
}

void ZTrueText::drawStringFromRightF(const void* text, float x, float y, float spacing) {
    drawFromRight(text, x, y, spacing, false);
}

void ZTrueText::drawClipped(const void* text, float clipLeft, float clipTop, float clipRight,
                            float clipBottom, float xOffset, float yOffsetArg, float spacing, int charIndex,
                            Callback callback, void* user, int encoding, bool whole) {
    if (text == nullptr || !ready()) {
        return;
    }
    encoding = encoding < 0 ? getDefaultEncoding() : encoding;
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
        if (const ZTrueTextGlyph* g = glyph(c)) {
            const float cellX = whole ? roundHalfUp(pen) : pen;
            if (cellX >= right) {
                break;
            }
            const float x = cellX + g->bearing;
            const float y = top + g->yOffset;
            const float w = g->x2 - g->x;
            const float h = g->y2 - g->y;
            const bool marked = index == charIndex && callback != nullptr;
            if (marked) {
                cell[0] = std::max(cellX, clipLeft);
                cell[1] = std::max(top, clipTop);
                cell[2] = std::min(cellX + std::max(g->advance, w), right);
                cell[3] = std::min(top + height, clipBottom);
                pages.end();
                callback(this, user, 0, cell[0], cell[1], cell[2], cell[3]);
            }
            const float cutLeft = std::max(0.0f, clipLeft - x);
            const float cutTop = std::max(0.0f, clipTop - y);
            const float cutRight = std::max(0.0f, x + w - right);
            const float cutBottom = std::max(0.0f, y + h - clipBottom);
            if (!pastEnd && cutLeft + cutRight < w && cutTop + cutBottom < h &&
                pages.use(pageGraphic(g->page))) {
                pages.batch()->blitRectScaled(g->x + cutLeft, g->y + cutTop, g->x2 - cutRight,
                                              g->y2 - cutBottom, x + cutLeft, y + cutTop, 1.0f, mOpacity,
                                              0.0f, 0.0f);
            }
            if (marked) {
                pages.end();
                callback(this, user, 1, cell[0], cell[1], cell[2], cell[3]);
            }
            pen += g->advance + spacing;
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

void ZTrueText::drawStringWithCallback(const void* text, int clipLeft, int clipTop, int clipRight,
                                       int clipBottom, int xOffset, int yOffset, float spacing, int charIndex,
                                       Callback callback, void* user, int encoding) {
    drawClipped(text, static_cast<float>(clipLeft), static_cast<float>(clipTop),
                static_cast<float>(clipRight), static_cast<float>(clipBottom), static_cast<float>(xOffset),
                static_cast<float>(yOffset), spacing, charIndex, callback, user, encoding, true);
}

void ZTrueText::drawStringWithCallbackF(const void* text, float clipLeft, float clipTop, float clipRight,
                                        float clipBottom, float xOffset, float yOffset, float spacing,
                                        int charIndex, Callback callback, void* user, int encoding) {
    drawClipped(text, clipLeft, clipTop, clipRight, clipBottom, xOffset, yOffset, spacing, charIndex,
                callback, user, encoding, false);
}

bool ZTrueText::charPosition(const void* text, float x, float xOffset, float spacing, int charIndex,
                             float& startX, float& endX, int encoding, bool whole) {
    startX = endX = x;
    if (text == nullptr || charIndex < 0 || !ready()) {
        return false;
    }
    encoding = encoding < 0 ? getDefaultEncoding() : encoding;
    float pen = x + xOffset;
    int position = 0;
    for (int index = 0;; ++index) {
        int c = decodeChar(encoding, text, position, true);
        const bool pastEnd = c == 0;
        if (pastEnd) {
            c = 32;
        }
        const ZTrueTextGlyph* g = glyph(c);
        if (index == charIndex) {
            startX = whole ? roundHalfUp(pen) : pen;
            endX = startX + (g != nullptr ? std::trunc(g->advance) : 0.0f);
            return true;
        }
        if (pastEnd) {
            return false;
        }
        if (g != nullptr) {
            pen += g->advance + spacing + (c == 32 ? mWordSpacing : 0.0f);
        }
    }
}

bool ZTrueText::getCharPosition(const void* text, int x, int, int xOffset, float spacing, int charIndex,
                                int& startX, int& endX, int encoding) {
    float x1 = 0.0f;
    float x2 = 0.0f;
    const bool found = charPosition(text, static_cast<float>(x), static_cast<float>(xOffset), spacing,
                                    charIndex, x1, x2, encoding, true);
    startX = static_cast<int>(x1);
    endX = static_cast<int>(x2);
    return found;
}

bool ZTrueText::getCharPositionF(const void* text, float x, float, float xOffset, float spacing,
                                 int charIndex, float& startX, float& endX, int encoding) {
    return charPosition(text, x, xOffset, spacing, charIndex, startX, endX, encoding, false);
}

int ZTrueText::charIndexAt(const void* text, float x, float xOffset, float spacing, float pointX, bool clamp,
                           int encoding) {
    if (text == nullptr || !ready()) {
        return clamp ? 0 : -1;
    }
    encoding = encoding < 0 ? getDefaultEncoding() : encoding;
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
        if (const ZTrueTextGlyph* g = glyph(c)) {
            const float next =
                pen + g->advance + std::max(spacing, 0.0f) + (c == 32 ? std::max(mWordSpacing, 0.0f) : 0.0f);
            if (pointX >= pen && pointX < next) {
                return index;
            }
            pen += g->advance + spacing + (c == 32 ? mWordSpacing : 0.0f);
        }
        if (pastEnd) {
            break;
        }
    }
    return clamp ? index : -1;
}

int ZTrueText::getCharIndexAt(const void* text, int x, int, int xOffset, float spacing, int pointX,
                              bool clamp, int encoding) {
    return charIndexAt(text, static_cast<float>(x), static_cast<float>(xOffset), spacing,
                       static_cast<float>(pointX), clamp, encoding);
}

int ZTrueText::getCharIndexAtF(const void* text, float x, float, float xOffset, float spacing, float pointX,
                               bool clamp, int encoding) {
    return charIndexAt(text, x, xOffset, spacing, pointX, clamp, encoding);
}
