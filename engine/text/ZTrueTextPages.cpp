/*
 * Packs the characters of a set onto square pages and answers lookups and widths from the result.
 * build() works in two passes: the first renders each glyph to learn its size and assign its cell,
 * the second, renderPages(), renders again and copies the pixels once the common page side is
 * known. buildIndex() then maps code points to positions in mGlyphs, which lookup() and the width
 * methods use. The ascending order of the set carries through to mGlyphs, and the index depends on
 * it.
 */
#include "engine/text/ZTrueTextPages.h"

#include "engine/system/DebugTrace.h"
#include "engine/text/ZTextFace.h"
#include "engine/text/ZTrueTextCharacterSet.h"
#include "engine/text/ZTrueTextFont.h"

#include <algorithm>

namespace {

constexpr int kBlockSize = 2048;
constexpr int kMargin = 2;     // free pixels around every glyph and page edge
constexpr int kRowPadding = 5; // extra height of a row over its tallest glyph
constexpr int kSmallFontHeight = 20;
constexpr int kSmallPageLimit = 256;
constexpr int kPageLimit = 512;
// Colour without alpha; the coverage is put into the top byte when the pixels are copied.
constexpr uint32_t kWhite = 0x00FFFFFFu;

// Doubles from 4 until the value fits: 256 stays 256, while 257 gives 512.
int powerOfTwoAtLeast(int value) {
    int side = 4;
    while (side < value) {
        side *= 2;
    }
    return side;
}

} // namespace

void ZTrueTextPages::clear() {
    mGlyphs.clear();
    mPages.clear();
    mPageSide = 0;
    mRise = 0;
    mFallback = 0;
    mBlockNumbers.clear();
    mBlockTables.clear();
}

void ZTrueTextPages::build(ZTrueTextFont& font, const ZTrueTextCharacterSet& set) {
    // The page limit follows the face's height as it stands when the build starts: this size's line
    // height with the rise of the glyphs built last.
    const int heightBefore = font.lineHeight() + mRise;
    clear();
    if (!font.isOpen()) {
        return;
    }
    const int ascender = font.ascender();
    const int limit = heightBefore < kSmallFontHeight ? kSmallPageLimit : kPageLimit;
    int x = kMargin;
    int y = kMargin;
    int rowHeight = 0;
    int widestRow = 0;
    int page = 0;
    int extentX = 0; // right and bottom edges of every glyph placed, so that every page holds its glyphs
    int extentY = 0;

    for (int codePoint : set.codePoints()) {
        ZTrueTextFont::Glyph glyph;
        // A glyph that cannot be rendered, or that no page could hold, is left out: its character
        // falls back to the replacement glyph.
        if (!font.render(codePoint, ZTrueTextFont::kRenderLight, glyph) ||
            glyph.width > limit - 2 * kMargin || glyph.rows > limit - 2 * kMargin) {
            continue;
        }
        // Starts a new row when the glyph and its margin would cross the limit: at x = 240 with a
        // limit of 256, a width of 14 still fits and 15 wraps.
        if (x + glyph.width + kMargin > limit) {
            // x already includes the margin after the last glyph, so the row's width keeps its
            // right border.
            widestRow = std::max(widestRow, x);
            x = kMargin;
            y += rowHeight + kMargin;
        }
        // rowHeight carries over from the rows above on this page and restarts from 0 only with a
        // new page.
        if (y + rowHeight > limit) {
            if (page == kMaxPages - 1) {
                DebugTrace(
                    "ZTrueText: %s: maximum graphics per font reached, some characters will be missing, "
                    "WARNING.",
                    font.name().c_str());
                break;
            }
            ++page;
            x = kMargin;
            y = kMargin;
            rowHeight = 0;
        }
        ZTrueTextGlyph entry;
        entry.codePoint = codePoint;
        entry.x = static_cast<float>(x);
        entry.y = static_cast<float>(y);
        entry.x2 = static_cast<float>(x + glyph.width);
        entry.y2 = static_cast<float>(y + glyph.rows);
        entry.advance = static_cast<float>(glyph.advance);
        entry.page = page;
        entry.bearing = static_cast<float>(glyph.left);
        // Measured from the line's top: an ascender of 14 and a bitmap top of 11 give 3. A top of
        // 16 gives -2 until the rise is added below.
        entry.yOffset = static_cast<float>(ascender - glyph.top);
        mGlyphs.push_back(entry);
        extentX = std::max(extentX, x + glyph.width);
        extentY = std::max(extentY, y + glyph.rows);

        // The padding is part of the stored height: 10 rows give 15, a later glyph of 13 rows
        // changes nothing, and one of 16 raises it to 21.
        if (glyph.rows > rowHeight) {
            rowHeight = glyph.rows + kRowPadding;
        }
        x += glyph.width + kMargin;
        if (glyph.top > ascender) {
            mRise = std::max(mRise, glyph.top - ascender);
        }
    }
    // Applied after the loop because the final rise is known only then. With a rise of 2, the
    // glyph at -2 moves to 0 and the one at 3 to 5, so they keep their common baseline.
    if (mRise > 0) {
        for (ZTrueTextGlyph& entry : mGlyphs) {
            entry.yOffset += static_cast<float>(mRise);
        }
    }
    if (!mGlyphs.empty()) {
        const int lastPageBottom = y + rowHeight;
        // One side serves all pages, so it covers the widest row and the glyph extents of earlier
        // pages as well as the last page's bottom.
        mPageSide = powerOfTwoAtLeast(std::max({widestRow, x, lastPageBottom, extentX, extentY}));
        renderPages(font);
    }
    buildIndex();
}

void ZTrueTextPages::renderPages(ZTrueTextFont& font) {
    const size_t side = static_cast<size_t>(mPageSide);
    // Page numbers never decrease along mGlyphs, so the last glyph names the highest page. The
    // list must not be empty here.
    mPages.assign(static_cast<size_t>(mGlyphs.back().page) + 1, std::vector<uint32_t>());
    for (std::vector<uint32_t>& pixels : mPages) {
        pixels.assign(side * side, 0);
    }
    for (const ZTrueTextGlyph& entry : mGlyphs) {
        ZTrueTextFont::Glyph glyph;
        // Glyphs without a bitmap leave their cell transparent but keep their entry, and with it
        // their advance.
        if (!font.render(entry.codePoint, ZTrueTextFont::kRenderDefault, glyph) || glyph.buffer == nullptr) {
            continue;
        }
        std::vector<uint32_t>& pixels = mPages[static_cast<size_t>(entry.page)];
        const int left = static_cast<int>(entry.x);
        const int top = static_cast<int>(entry.y);
        // The copy keeps to the cell packed for the glyph, should this rendering come out larger.
        const int columns = std::min(glyph.width, static_cast<int>(entry.x2) - left);
        const int rows = std::min(glyph.rows, static_cast<int>(entry.y2) - top);
        for (int r = 0; r < rows; ++r) {
            // With a negative pitch the rows lie bottom up: for pitch -4 and 3 rows, row 0 is read
            // at offset 8. The full row count is used, not the clipped one, so the top row stays
            // the top.
            const unsigned char* source =
                glyph.buffer + (glyph.pitch >= 0 ? static_cast<long>(r) * glyph.pitch
                                                 : static_cast<long>(glyph.rows - 1 - r) * -glyph.pitch);
            uint32_t* target =
                pixels.data() + static_cast<size_t>(top + r) * side + static_cast<size_t>(left);
            for (int c = 0; c < columns; ++c) {
                uint32_t alpha;
                if (glyph.mono) {
                    // Column 10 is in byte 1, shifted right by 5, as the highest bit is the
                    // leftmost pixel.
                    alpha = (source[c >> 3] >> (7 - (c & 7)) & 1) != 0 ? 0xFFu : 0u;
                } else {
                    alpha = source[c];
                }
                // Coverage 0x80 becomes 0x80FFFFFF.
                target[c] = kWhite | alpha << 24;
            }
        }
    }
}

void ZTrueTextPages::buildIndex() {
    mBlockNumbers.clear();
    mBlockTables.clear();
    mFallback = 0;
    for (size_t i = 0; i < mGlyphs.size(); ++i) {
        const int codePoint = mGlyphs[i].codePoint;
        const int block = codePoint / kBlockSize;
        // Comparing with the last block alone is enough because equal blocks are adjacent in
        // ascending order.
        if (mBlockNumbers.empty() || mBlockNumbers.back() != block) {
            mBlockNumbers.push_back(block);
            mBlockTables.emplace_back(kBlockSize, 0);
        }
        // Stored plus one so that 0 can mean no glyph. U+4E2D, 20013, goes to block 9 at position
        // 1581.
        mBlockTables.back()[static_cast<size_t>(codePoint % kBlockSize)] = static_cast<int>(i) + 1;
        if (codePoint == ZTrueTextCharacterSet::kReplacement) {
            mFallback = static_cast<int>(i);
        }
    }
}

int ZTrueTextPages::lookup(int codePoint) const {
    if (codePoint == 0xFEFF || mGlyphs.empty()) {
        return -1;
    }
    if (codePoint >= 0) {
        const int block = codePoint / kBlockSize;
        for (size_t b = 0; b < mBlockNumbers.size(); ++b) {
            if (mBlockNumbers[b] == block) {
                const int entry = mBlockTables[b][static_cast<size_t>(codePoint % kBlockSize)];
                if (entry != 0) {
                    return entry - 1;
                }
                // Block numbers are unique, so no other table can hold the character and the
                // fallback applies.
                break;
            }
        }
    }
    return mFallback;
}

float ZTrueTextPages::charWidth(int codePoint, float spacing) const {
    if (codePoint == 0) {
        return 0.0f;
    }
    const int glyph = lookup(codePoint);
    return glyph < 0 ? 0.0f : mGlyphs[static_cast<size_t>(glyph)].advance + spacing;
}

float ZTrueTextPages::stringWidth(const void* text, float spacing, float scale, int encoding) const {
    float width = 0.0f;
    int position = 0;
    // Spacing is added after the last character too, and scale multiplies it along with the
    // advances.
    for (int c; (c = ZTextFace::decodeChar(encoding, text, position, true)) != 0;) {
        const int glyph = lookup(c);
        if (glyph >= 0) {
            width += mGlyphs[static_cast<size_t>(glyph)].advance + spacing;
        }
    }
    return width * scale;
}
