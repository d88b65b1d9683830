#pragma once
// Bitmap-font text: glyphs are rectangles on up to eight page graphics, described by a glyph table
// that stays its owner's. Glyphs are found through an index of 2048-code-point blocks and drawn
// through the text faces' shared batch.
#include "engine/text/ZGlyphRecord.h"
#include "engine/text/ZTextFace.h"

#include <vector>

class ZGraphic;

class ZText : public ZTextFace {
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
    void setOpacity(float opacity) override { mOpacity = opacity; }
    void setBlendMode(int mode) override;
    void drawString(const void* text, int x, int y, float spacing, int encoding) override;
    void drawStringFromRight(const void* text, int x, int y, float spacing) override;
    void drawStringWithCallback(const void* text, int clipLeft, int clipTop, int clipRight, int clipBottom,
                                int xOffset, int yOffset, float spacing, int charIndex, Callback callback,
                                void* user, int encoding) override;
    bool getCharPosition(const void* text, int x, int right, int xOffset, float spacing, int charIndex,
                         int& startX, int& endX, int encoding) override;
    int getCharIndexAt(const void* text, int x, int right, int xOffset, float spacing, int pointX, bool clamp,
                       int encoding) override;
    void drawStringF(const void* text, float x, float y, float spacing, float scale, int encoding) override;
    void drawStringFromRightF(const void* text, float x, float y, float spacing) override;
    void drawStringWithCallbackF(const void* text, float clipLeft, float clipTop, float clipRight,
                                 float clipBottom, float xOffset, float yOffset, float spacing, int charIndex,
                                 Callback callback, void* user, int encoding) override;
    bool getCharPositionF(const void* text, float x, float right, float xOffset, float spacing, int charIndex,
                          float& startX, float& endX, int encoding) override;
    int getCharIndexAtF(const void* text, float x, float right, float xOffset, float spacing, float pointX,
                        bool clamp, int encoding) override;
    bool hasCharacter(int codePoint) override { return find(codePoint) != nullptr; }
    float getLineSpacing() override { return mLineSpacing; }
    void setLineSpacing(float spacing) override { mLineSpacing = spacing; }
    void setWordSpacing(float spacing) override { mWordSpacing = spacing; }

    // The record of a code point, null when the font has none.
    const ZGlyphRecord* find(int codePoint) const;
    // Number of 2048-code-point blocks the index holds.
    int blockCount() const { return static_cast<int>(mBlockNumbers.size()); }

protected:
    bool hasGlyphs() override { return mRecords != nullptr; }

private:
    int page(const ZGlyphRecord& g) const;
    float extra(const ZGlyphRecord& g) const;
    float yOffset(const ZGlyphRecord& g) const;
    float advance(const ZGlyphRecord& g, float spacing) const;
    int resolve(int encoding) const;
    float getPartialStringWidthIn(const void* text, int count, float spacing, float scale, int encoding);
    void drawLine(const void* text, float x, float y, float spacing, float scale, int encoding, bool whole);
    void drawFromRight(const void* text, float x, float y, float spacing, bool whole);
    void drawClipped(const void* text, float clipLeft, float clipTop, float clipRight, float clipBottom,
                     float xOffset, float yOffset, float spacing, int charIndex, Callback callback,
                     void* user, int encoding, bool whole);
    bool charPosition(const void* text, float x, float xOffset, float spacing, int charIndex, float& startX,
                      float& endX, int encoding, bool whole);
    int charIndexAt(const void* text, float x, float xOffset, float spacing, float pointX, bool clamp,
                    int encoding);

    const ZGlyphRecord* mRecords = nullptr;
    std::vector<int> mBlockNumbers;
    std::vector<std::vector<int>> mBlockTables; // record index + 1 by code point & 2047, 0 for none
    float mOpacity = 1.0f;
    int mBlendMode = 1;
    float mColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float mWordSpacing = 0.0f;
    float mLineSpacing = 0.0f;
    ZGraphic* mPages[kMaxPages] = {};
    float mPageExtra[kMaxPages] = {};
};
