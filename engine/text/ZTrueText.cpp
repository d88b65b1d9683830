/*
 * Measures and positions text in an outline font, building its glyph pages on demand. Loading a
 * font marks the pages dirty; the next query that passes through ready() runs rebuild(), which
 * packs the shared character set into mPages and turns the pages into graphics. Measuring reads
 * mPages, while placeGlyph() supplies the source rectangles for drawing. A height is accepted only
 * while a font is open, so loadFont() has to come before setPixelHeight().
 */
#include "engine/text/ZTrueText.h"
#include "engine/text/ZTextPageBatch.h"

#include "engine/batch/ZBatch.h"
#include "engine/graphic/ZGraphic.h"
#include "engine/system/ZSystem.h"
#include "engine/text/ZTextBatch.h"
#include "engine/text/ZTrueTextCharacterSet.h"

#include <algorithm>
#include <cmath>

namespace {} // namespace

ZTrueText::ZTrueText(const char* path) {
    ZTextBatch::acquire();
    ZTrueTextCharacterSet& set = ZTrueTextCharacterSet::shared();
    // A set chosen earlier through setCharacterSet() is kept; the default fills in only when there
    // is none.
    if (!set.isSet()) {
        set.setDefault();
    }
    if (path != nullptr) {
        loadFont(path);
    }
}

// Defined here, where ZGraphic is complete, because destroying the unique_ptr members needs the
// full type.
ZTrueText::~ZTrueText() = default;

bool ZTrueText::setCharacterSet(int count, const void* const* strings, int encoding) {
    return ZTrueTextCharacterSet::shared().set(count, strings, encoding);
}

bool ZTrueText::loadFont(const char* path) {
    mDirty = true;
    // The new font forgets the old height, so it is built at the nominal default unless
    // setPixelHeight() is called again.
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
        // The dirty test forces the first build after a load even when the new size leaves the
        // line height unchanged.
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
    // setPixelHeight() raises mSizeSet before it calls rebuild(), so the default request cannot
    // overwrite the size just chosen.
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
    // Code point 0 finds the replacement glyph like any character the set lacks; it is never drawn
    // (it ends every string) and its width is 0.
    const int index = mPages.lookup(codePoint);
    // Points into the vector owned by mPages, so the pointer must not be kept across a rebuild.
    return index < 0 ? nullptr : &mPages.glyphs()[static_cast<size_t>(index)];
}

int ZTrueText::getHeightPix() {
    if (!ready()) {
        return 0;
    }
    // The rise is added because build() moves the glyphs down by that amount: a line height of 16
    // with a rise of 2 gives 18.
    return mFont.lineHeight() + mPages.rise();
}

float ZTrueText::getStringWidth(const void* text, float spacing, float scale, int encoding) {
    if (text == nullptr || !ready()) {
        return 0.0f;
    }
    // A negative encoding stands for the default one of the shared character set.
    return mPages.stringWidth(text, spacing, scale, encoding < 0 ? getDefaultEncoding() : encoding);
}

float ZTrueText::getPartialStringWidth(const void* text, int count, float spacing, float scale) {
    if (text == nullptr || !ready()) {
        return 0.0f;
    }
    float width = 0.0f;
    int position = 0;
    // count is in characters, not bytes, and the terminator ends the loop early. Spacing follows
    // the last character too and is scaled with the rest: advances 7 and 8 with spacing 1 and
    // scale 2 give (8 + 9) * 2 = 34.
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
    // Also true for a character outside the set, since glyph() then finds the fallback glyph;
    // U+FEFF gives false.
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

bool ZTrueText::placeGlyph(int codePoint, float spacing, PlacedGlyph& glyph) {
    const ZTrueTextGlyph* g = this->glyph(codePoint);
    if (g == nullptr) {
        return false;
    }
    // Null when the page has no graphic, although the glyph's metrics are still filled in.
    glyph.page = pageGraphic(g->page);
    glyph.sx1 = g->x;
    glyph.sy1 = g->y;
    // A glyph 10 wide at x = 2 ends at 12 and is drawn up to 13; its right neighbour starts at 14,
    // so the extra column stays clear of it.
    glyph.sx2 = g->x2 + 1.0f; // one clear column and row of the page's padding go with every glyph
    glyph.sy2 = g->y2 + 1.0f;
    glyph.advance = g->advance;
    glyph.step = g->advance + spacing;
    glyph.extraBefore = 0.0f;
    glyph.bearing = g->bearing;
    glyph.yOffset = g->yOffset;
    return true;
}

float ZTrueText::hitCellEnd(const PlacedGlyph& glyph, float pen, float, float spacing, bool space) {
    // Negative spacing does not shrink the cell: with the pen at 100 and an advance of 8, spacing
    // -2 ends a non-space cell at 108 and spacing 2 at 110.
    return pen + glyph.advance + std::max(spacing, 0.0f) + (space ? std::max(wordSpacing(), 0.0f) : 0.0f);
}
