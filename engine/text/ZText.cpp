/*
 * Indexes, measures and places the glyphs of a bitmap font from a record table that the caller
 * keeps. Setting the table builds the block index; after that, measuring and placing a character
 * both start at find() and take the pen's step from advance(). Colour and blend mode are stored
 * and passed on to the page graphics, so a page attached later gets the current ones. The default
 * encoding and the switch for the extended record fields are shared by all bitmap fonts.
 */
#include "engine/text/ZText.h"
#include "engine/text/ZTextPageBatch.h"

#include "engine/batch/ZBatch.h"
#include "engine/graphic/ZGraphic.h"
#include "engine/text/ZTextBatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int gDefaultEncoding = ZTextFace::kEncodingAnsi;
// False until setDefaultEncoding() is called, and nothing here turns it off again. While it is
// false, glyphs come from page 0 with no extra advance and no y offset.
bool gExtendedFields = false;

} // namespace

ZText::ZText() = default;

ZText::~ZText() = default;

// The index keeps code points and table positions only. Changed advances or rectangles in the
// records take effect at once, but moving, adding or recoding a record needs another call.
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
    // Sorted code points bring equal blocks together, so a look at the last block number is enough
    // to give each block a single table.
    std::sort(codePoints.begin(), codePoints.end());
    // A negative code point (a 32-bit unit of 0x80000000 or more) has its place in a negative block
    // and is found by the same unit.
    for (int codePoint : codePoints) {
        // Code point 19968 goes to block 19968 >> 11 = 9 and there to slot 19968 & 2047 = 1536.
        const int block = codePoint >> 11;
        if (mBlockNumbers.empty() || mBlockNumbers.back() != block) {
            mBlockNumbers.push_back(block);
            mBlockTables.emplace_back(kBlockSize, 0);
        }
    }
    // Last to first, so that the first of duplicate code points wins.
    for (int i = count - 1; i >= 0; --i) {
        const int codePoint = records[i].codePoint;
        // The search cannot miss: the loop above made a block for each code point in the table.
        const auto at = std::find(mBlockNumbers.begin(), mBlockNumbers.end(), codePoint >> 11);
        mBlockTables[static_cast<size_t>(at - mBlockNumbers.begin())][codePoint & (kBlockSize - 1)] = i + 1;
    }
}

const ZGlyphRecord* ZText::find(int codePoint) const {
    // Code point 0 ends the table: no record holds it.
    if (mRecords == nullptr || codePoint == 0) {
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

// A page number outside 0 to 7 falls back to page 0, so callers index mPages and mPageExtra with
// the result unchecked.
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
    // The first record carries the font's height, also when it is the end record of a table
    // without glyphs.
    return mRecords != nullptr ? mRecords[0].height : 0;
}

float ZText::getStringWidth(const void* text, float spacing, float scale, int encoding) {
    return getPartialStringWidthIn(text, std::numeric_limits<int>::max(), spacing, scale, resolve(encoding));
}

float ZText::getPartialStringWidth(const void* text, int count, float spacing, float scale) {
    // A count of 0 or less covers no character.
    return getPartialStringWidthIn(text, count, spacing, scale, gDefaultEncoding);
}

// index also counts characters without a glyph, so a glyph after a leading unknown character still
// gets its extra advance. With advances 10 and 8, spacing 1, an extra of 2 on both and no page
// spacing, the width is 11 + 2 + 9 = 22, and scale 2 makes it 44.
float ZText::getPartialStringWidthIn(const void* text, int count, float spacing, float scale, int encoding) {
    if (text == nullptr || mRecords == nullptr) {
        return 0.0f;
    }
    float width = 0.0f;
    int position = 0;
    for (int index = 0; index < count; ++index) {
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

// Includes the extra advance, which a string leaves out for its first character;
// getCharExtraAdvance() gives the part to take off there.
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

bool ZText::placeGlyph(int codePoint, float spacing, PlacedGlyph& glyph) {
    const ZGlyphRecord* g = find(codePoint);
    if (g == nullptr) {
        return false;
    }
    glyph.page = mPages[page(*g)];
    glyph.sx1 = g->x1;
    glyph.sy1 = g->y1;
    glyph.sx2 = static_cast<float>(g->x2) + 1.0f; // the record's rectangle includes its right and bottom
    glyph.sy2 = static_cast<float>(g->y2) + 1.0f;
    glyph.advance = g->advance;
    glyph.step = advance(*g, spacing);
    glyph.extraBefore = extra(*g);
    glyph.bearing = 0.0f;
    glyph.yOffset = yOffset(*g);
    return true;
}

// With an advance of 10 and the pen at 0, spacing 2 puts next at 12 and the cell ends there;
// spacing -3 puts next at 7, and the cell still ends at 10.
float ZText::hitCellEnd(const PlacedGlyph& glyph, float pen, float next, float, bool) {
    // The cell runs to where the next character starts, so the cells of a string leave no gap, and
    // covers at least the glyph's advance.
    return std::max(next, pen + glyph.advance);
}
