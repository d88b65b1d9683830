#pragma once
// The framework's font for widget text: one engine text face, either an outline font opened
// from any file whose extension is not "xml", or a bitmap font built from a bitmap-font XML
// descriptor and up to eight glyph-page images of the shared-image cache. It gives widgets
// their metrics and hands its face to the drawing context, which draws through it.
//
// The order of the virtual operations is part of the interface and is kept as it stands.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/ZGlyphRecord.h"
#include "framework/image/SharedImageHandle.h"

class ZTextFace;

namespace Ruba {

class RubaFont {
public:
    static constexpr int kPageCount = 8;

    // An empty font without a face.
    RubaFont();
    // An empty font that then opens the file (the result is not kept).
    explicit RubaFont(const std::u16string& path);
    // Metrics, kerning, size and names are copied. A bitmap font shares the page images and
    // copies the glyphs into a new face; any other font opens its file anew, at the face's
    // default height.
    RubaFont(const RubaFont& other);
    RubaFont& operator=(const RubaFont&) = delete;

    // Zeroes the metrics and the kerning, size 12, and lets the face and glyphs go.
    virtual void Reset();
    // Reads a bitmap-font descriptor into this font; false when the file cannot be read or a
    // glyph page cannot be found.
    virtual bool ReadFontDescriptor(const std::u16string& path);
    virtual ~RubaFont();
    virtual bool OpenFontFileNarrow(const std::string& path);
    // "xml" (any case): a bitmap font from the descriptor, false (and no face) when that
    // fails. Anything else: an outline face, true even when the engine cannot load the file.
    virtual bool OpenFontFile(const std::u16string& path);
    virtual bool AcceptNames(const std::string& first, const std::string& second);
    // For an outline face only: the size and the face's pixel height.
    virtual void SetTrueTypeHeight(int pixels);
    // The descriptor's ascent plus 2.
    virtual int GetGlyphData();
    virtual int GetLineGap();
    virtual int GetDescentValue();
    // The font height: the larger of the stored height and the face's pixel height.
    virtual int GetAscent();
    // The kerning: extra advance on every glyph of every page.
    virtual int GetPageValue();
    virtual void SetPageValue(int kerning);
    // The line spacing.
    virtual int GetDescent();
    // The line height.
    virtual int GetHeight();
    // -1 without a face.
    virtual int StringWidth(const std::u16string& text);
    // -1 without a face.
    virtual int CharWidth(char16_t character);
    virtual int GetPageValueFor(int first, int second);
    virtual std::u16string GetFontName();
    virtual std::u16string GetStyle();
    virtual int GetPixelHeight();
    // Stores the size only; the face is left as it is.
    virtual void SetPixelHeight(int pixels);
    virtual void EmptyHook(int a, int b, int c, int d, int e, int f);
    virtual RubaFont* Duplicate();
    // On its first call hands the glyph pages and glyphs to a bitmap face; returns the face,
    // null when the font has none.
    virtual ZTextFace* LoadGlyphPages();

    // The line height under the name the drawing context and the widget layouts use.
    int GetLineHeight() { return GetHeight(); }
    // Always 0: no descriptor of this font kind sets it.
    int GetAscentPadding() { return 0; }

    ZTextFace* GetFace() const { return face_.get(); }
    const std::u16string& GetPath() const { return path_; }
    const std::vector<ZGlyphRecord>& GetGlyphList() const { return glyphs_; }
    // The page image of a bitmap font, or null.
    RubaImage* GetPageImage(int page) const;
    bool ArePagesLoaded() const { return pagesLoaded_; }

private:
    void releasePages();
    // The glyph table for the face: the records up to the first without a code, as listed,
    // then the closing zero record.
    void buildGlyphArray();

    std::unique_ptr<ZTextFace> face_;
    std::array<SharedImageHandle, kPageCount> pages_;
    bool pagesLoaded_ = false;
    int kerning_ = 0;
    std::u16string path_;
    std::u16string name_;
    std::u16string style_;
    int size_ = 12;
    std::vector<ZGlyphRecord> glyphs_;
    std::unique_ptr<ZGlyphRecord[]> glyphArray_;
    int ascent_ = 0;
    int descent_ = 0;
    int lineGap_ = 0;
    int height_ = 0;
    int lineSpacing_ = 0;
};

} // namespace Ruba
