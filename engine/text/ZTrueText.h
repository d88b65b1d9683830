#pragma once
// Outline-font text: a font read through the resource layer by FreeType, with the shared character
// set rendered once at the face's size into glyph pages on the renderer, then measured and drawn glyph
// by glyph through the text faces' shared batch. Characters outside the set draw as the replacement
// glyph. A font that cannot be opened gives a face that measures nothing and draws nothing.
#include "engine/text/ZGlyphFace.h"
#include "engine/text/ZTrueTextFont.h"
#include "engine/text/ZTrueTextPages.h"

#include <memory>

class ZGraphic;

class ZTrueText : public ZGlyphFace {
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
    void setBlendMode(int mode) override;
    bool hasCharacter(int codePoint) override;

    // The glyph pages (built when needed), for inspection.
    const ZTrueTextPages& pages();
    ZGraphic* pageGraphic(int index) const;

protected:
    bool placeGlyph(int codePoint, float spacing, PlacedGlyph& glyph) override;
    float hitCellEnd(const PlacedGlyph& glyph, float pen, float next, float spacing, bool space) override;
    bool hasGlyphs() override { return ready(); }

private:
    bool ready();
    void rebuild();
    const ZTrueTextGlyph* glyph(int codePoint) const;

    ZTrueTextFont mFont;
    ZTrueTextPages mPages;
    std::unique_ptr<ZGraphic> mGraphics[ZTrueTextPages::kMaxPages];
    int mBlendMode = 1;
    float mColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    bool mSizeSet = false;
    bool mDirty = true;
};
