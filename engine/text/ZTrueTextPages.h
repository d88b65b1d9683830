#pragma once
// The glyph pages of an outline font at one size: every character of the character set rendered once,
// packed in rows onto at most eight square pages of white pixels whose alpha is the glyph's coverage,
// with an index from code point to glyph. Characters the set does not hold fall back to the
// replacement character's glyph. Lives in plain memory; the font face hands the pages to the renderer.
#include "engine/text/ZTrueTextGlyph.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ZTrueTextFont;
class ZTrueTextCharacterSet;

class ZTrueTextPages {
public:
    static constexpr int kMaxPages = 8;

    // Lays out and renders every character of the set with the font at its current size; an empty
    // result when no font is open. Pages are at most 256 pixels a side while the font's line height
    // with the rise of the previous build is below 20 pixels, else 512. Issues a warning (once) when
    // the characters need more than eight pages; the characters that did not fit fall back to the
    // replacement glyph.
    void build(ZTrueTextFont& font, const ZTrueTextCharacterSet& set);
    void clear();

    const std::vector<ZTrueTextGlyph>& glyphs() const { return mGlyphs; }
    int pageCount() const { return static_cast<int>(mPages.size()); }
    // Side of every page in pixels (a power of two), 0 without pages.
    int pageSide() const { return mPageSide; }
    // pageSide() * pageSide() pixels 0xAARRGGBB, rows from the top.
    const std::vector<uint32_t>& pagePixels(int page) const { return mPages[static_cast<size_t>(page)]; }
    // How far the tallest glyph rises above the font's ascender, in pixels.
    int rise() const { return mRise; }
    // The glyph index of the replacement character (0 when the font has none).
    int fallback() const { return mFallback; }

    // The glyph of a character: its own, else the replacement glyph; -1 for U+FEFF or without glyphs.
    int lookup(int codePoint) const;
    // advance + spacing; 0 for code point 0 or a character without a glyph.
    float charWidth(int codePoint, float spacing) const;
    // The sum of (advance + spacing) over the characters that have a glyph, times scale.
    float stringWidth(const void* text, float spacing, float scale, int encoding) const;

private:
    void buildIndex();
    void renderPages(ZTrueTextFont& font);

    std::vector<ZTrueTextGlyph> mGlyphs;
    std::vector<std::vector<uint32_t>> mPages;
    int mPageSide = 0;
    int mRise = 0;
    int mFallback = 0;
    std::vector<int> mBlockNumbers;
    std::vector<std::vector<int>> mBlockTables; // per block: glyph index + 1 by code point & 2047
};
