#pragma once
// Outline-font text: a font read through the resource layer by FreeType, with the shared character
// set rendered once at the face's size into glyph pages on the renderer, then measured and drawn glyph
// by glyph through the text faces' shared batch. Characters outside the set draw as the replacement
// glyph. A font that cannot be opened gives a face that measures nothing and draws nothing.
#include "engine/text/ZTextFace.h"
#include "engine/text/ZTrueTextFont.h"
#include "engine/text/ZTrueTextPages.h"

#include <memory>

class ZGraphic;

class ZTrueText : public ZTextFace {
public:
    // Opens the font when a path is given.
    explicit ZTrueText(const char* path = nullptr);
    ~ZTrueText() override;

    // The characters every outline font renders, for the whole process; encoding becomes the outline
    // fonts' default encoding. False when some characters did not fit. Faces already built keep their
    // pages until they are rebuilt.
    static bool setCharacterSet(int count, const void* const* strings, int encoding);

    bool loadFont(const char* path);
    // h points at 96 dots per inch; the pages are rebuilt at once when the height changes.
    void setPixelHeight(int h);

    int getDefaultEncoding() override;
    int getHeightPix() override;
    float getStringWidth(const void* text, float spacing, float scale, int encoding) override;
    float getPartialStringWidth(const void* text, int count, float spacing, float scale) override;
    float getCharWidth(int codePoint, float spacing) override;
    float getCharExtraAdvance(int) override { return 0.0f; }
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
    bool hasCharacter(int codePoint) override;
    float getLineSpacing() override { return mLineSpacing; }
    void setLineSpacing(float spacing) override { mLineSpacing = spacing; }
    void setWordSpacing(float spacing) override { mWordSpacing = spacing; }

    // The glyph pages (built when needed), for inspection.
    const ZTrueTextPages& pages();
    ZGraphic* pageGraphic(int index) const;

protected:
    bool hasGlyphs() override { return ready(); }

private:
    bool ready();
    void rebuild();
    const ZTrueTextGlyph* glyph(int codePoint) const;
    void drawLine(const void* text, float x, float y, float spacing, float scale, int encoding, bool whole);
    void drawFromRight(const void* text, float x, float y, float spacing, bool whole);
    void drawClipped(const void* text, float clipLeft, float clipTop, float clipRight, float clipBottom,
                     float xOffset, float yOffset, float spacing, int charIndex, Callback callback,
                     void* user, int encoding, bool whole);
    bool charPosition(const void* text, float x, float xOffset, float spacing, int charIndex, float& startX,
                      float& endX, int encoding, bool whole);
    int charIndexAt(const void* text, float x, float xOffset, float spacing, float pointX, bool clamp,
                    int encoding);

    ZTrueTextFont mFont;
    ZTrueTextPages mPages;
    std::unique_ptr<ZGraphic> mGraphics[ZTrueTextPages::kMaxPages];
    float mOpacity = 1.0f;
    int mBlendMode = 1;
    float mColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float mWordSpacing = 0.0f;
    float mLineSpacing = 0.0f;
    bool mSizeSet = false;
    bool mDirty = true;
};
