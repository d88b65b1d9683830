#pragma once
// A face whose characters are pictures on glyph pages: the bitmap font and the outline font. The
// single-line drawing, clipping and caret operations run here once over the placed glyphs that
// each font describes; the fonts differ only in how they find and measure a glyph.
#include "engine/text/ZTextFace.h"

class ZGraphic;

class ZGlyphFace : public ZTextFace {
public:
    void setOpacity(float opacity) override { mOpacity = opacity; }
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
    float getLineSpacing() override { return mLineSpacing; }
    void setLineSpacing(float spacing) override { mLineSpacing = spacing; }
    void setWordSpacing(float spacing) override { mWordSpacing = spacing; }

protected:
    // What drawing and caret placement need of one character's glyph.
    struct PlacedGlyph {
        ZGraphic* page = nullptr;     // null: measured, but nothing to draw
        float sx1 = 0.0f, sy1 = 0.0f; // its picture on the page,
        float sx2 = 0.0f, sy2 = 0.0f; // right and bottom edges excluded
        float advance = 0.0f;         // the glyph's own advance
        float step = 0.0f;            // the pen's move after it, spacing included
        float extraBefore = 0.0f;     // the pen's move before it, unless it is first
        float bearing = 0.0f;         // the picture's left edge right of the pen
        float yOffset = 0.0f;         // the picture's top below the line's top
    };

    // The glyph of a code point at the given character spacing; false when the face has none.
    virtual bool placeGlyph(int codePoint, float spacing, PlacedGlyph& glyph) = 0;
    // Where the hit cell of a character that starts at pen ends; next is where the next character
    // starts (after word spacing for a space).
    virtual float hitCellEnd(const PlacedGlyph& glyph, float pen, float next, float spacing, bool space) = 0;

    float wordSpacing() const { return mWordSpacing; }

private:
    int resolve(int encoding) { return encoding < 0 ? getDefaultEncoding() : encoding; }
    void drawLine(const void* text, float x, float y, float spacing, float scale, int encoding, bool whole);
    void drawFromRight(const void* text, float x, float y, float spacing, bool whole);
    void drawClipped(const void* text, float clipLeft, float clipTop, float clipRight, float clipBottom,
                     float xOffset, float yOffset, float spacing, int charIndex, Callback callback,
                     void* user, int encoding, bool whole);
    bool charPosition(const void* text, float x, float xOffset, float spacing, int charIndex, float& startX,
                      float& endX, int encoding, bool whole);
    int charIndexAt(const void* text, float x, float xOffset, float spacing, float pointX, bool clamp,
                    int encoding);

    float mOpacity = 1.0f;
    float mWordSpacing = 0.0f;
    float mLineSpacing = 0.0f;
};
