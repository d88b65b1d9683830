#pragma once
// Bitmap-font text: glyphs are rectangles on up to eight page graphics, described by a glyph table
// that stays its owner's. Glyphs are found through an index of 2048-code-point blocks and drawn
// through the text faces' shared batch.
#include "engine/text/ZGlyphFace.h"
#include "engine/text/ZGlyphRecord.h"

#include <vector>

class ZGraphic;

class ZText : public ZGlyphFace {
public:
    static constexpr int kMaxPages = 8;
    static constexpr int kBlockSize = 2048;

    ZText();
    ~ZText() override;

    // Keeps the pointer (the records must outlive the face) and builds the index; null empties the face.
    void setGlyphTable(const ZGlyphRecord* records);
    // Stores the page (not owned) with the face's colour and blend mode; index above 7 is ignored.
    void setPageGraphic(ZGraphic* graphic, int index);
    void setPageSpacing(int index, float extra);
    // For every bitmap font: the default encoding, and from now on the glyphs' page, extra advance and
    // y offset are read.
    static void setDefaultEncoding(int encoding);

    int getDefaultEncoding() override;
    int getHeightPix() override;
    float getStringWidth(const void* text, float spacing, float scale, int encoding) override;
    float getPartialStringWidth(const void* text, int count, float spacing, float scale) override;
    float getCharWidth(int codePoint, float spacing) override;
    float getCharExtraAdvance(int codePoint) override;
    void setColor(float r, float g, float b, float a) override;
    void setTextColor(float r, float g, float b, float a) override { setColor(r, g, b, a); }
    void setBlendMode(int mode) override;
    bool hasCharacter(int codePoint) override { return find(codePoint) != nullptr; }

    // The record of a code point, null when the font has none.
    const ZGlyphRecord* find(int codePoint) const;
    // Number of 2048-code-point blocks the index holds.
    int blockCount() const { return static_cast<int>(mBlockNumbers.size()); }

protected:
    bool placeGlyph(int codePoint, float spacing, PlacedGlyph& glyph) override;
    float hitCellEnd(const PlacedGlyph& glyph, float pen, float next, float spacing, bool space) override;
    bool hasGlyphs() override { return mRecords != nullptr; }

private:
    int page(const ZGlyphRecord& g) const;
    float extra(const ZGlyphRecord& g) const;
    float yOffset(const ZGlyphRecord& g) const;
    float advance(const ZGlyphRecord& g, float spacing) const;
    int resolve(int encoding) const;
    // The first count characters (the whole string when it is shorter).
    float getPartialStringWidthIn(const void* text, int count, float spacing, float scale, int encoding);

    const ZGlyphRecord* mRecords = nullptr;
    std::vector<int> mBlockNumbers;
    std::vector<std::vector<int>> mBlockTables; // record index + 1 by code point & 2047, 0 for none
    int mBlendMode = 1;
    float mColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    ZGraphic* mPages[kMaxPages] = {};
    float mPageExtra[kMaxPages] = {};
};
