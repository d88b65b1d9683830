#pragma once
// One outline font opened through FreeType, reading its bytes through a font stream as FreeType asks
// for them. Gives the size metrics and renders single glyphs; the FreeType library itself is created
// on first use and kept for the whole run.
#include "engine/text/ZFontStream.h"

#include <memory>
#include <string>

struct FT_FaceRec_;
struct FT_StreamRec_;

class ZTrueTextFont {
public:
    // One rendered glyph. The bitmap stays valid until the next render of this font.
    struct Glyph {
        int width = 0;   // bitmap columns
        int rows = 0;    // bitmap rows
        int left = 0;    // left bearing of the bitmap in pixels
        int top = 0;     // rise of the bitmap's top above the baseline in pixels
        int advance = 0; // horizontal advance in whole pixels
        const unsigned char* buffer = nullptr;
        int pitch = 0;     // bytes from one row to the next (negative: rows stored bottom up)
        bool mono = false; // one bit per pixel, most significant bit first; else one byte of coverage
    };

    // How a glyph is rendered: the packing pass uses light hinting, the copy into the pages the default.
    static constexpr int kRenderLight = 0x10004;
    static constexpr int kRenderDefault = 0x4;
    // The size a font is rendered at until one is asked for: 12 points.
    static constexpr long kDefaultNominalSize = 12 * 64;

    ZTrueTextFont();
    ~ZTrueTextFont();
    ZTrueTextFont(const ZTrueTextFont&) = delete;
    ZTrueTextFont& operator=(const ZTrueTextFont&) = delete;

    // Closes the font that was open and opens the one behind path (a file on disk) or the stream.
    // False, with nothing open, when the file is missing or FreeType refuses it.
    bool open(const char* path);
    bool open(std::unique_ptr<ZFontStream> stream, const char* name);
    void close();
    bool isOpen() const { return mFace != nullptr; }
    // The path the font was opened from (at most 259 characters), for messages.
    const std::string& name() const { return mName; }

    // Requests the nominal size in 26.6 units at 96 dots per inch. False without a font or when
    // FreeType refuses the size.
    bool requestNominalSize(long size26_6);
    // h points at 96 dots per inch (at least 1).
    bool setPixelHeight(int h) { return requestNominalSize(h * 64L < 64 ? 64 : h * 64L); }

    // Metrics of the current size in whole pixels; 0 without a font.
    int lineHeight() const;
    int ascender() const;
    int pixelsPerEm() const;

    // Renders the glyph of a code point (the font's missing-glyph shape when it has none) with the
    // given load flags. False without a font or when FreeType cannot load it.
    bool render(int codePoint, int loadFlags, Glyph& glyph);

private:
    static unsigned long readStream(FT_StreamRec_* stream, unsigned long offset, unsigned char* buffer,
                                    unsigned long count);
    static void closeStream(FT_StreamRec_* stream);

    std::unique_ptr<FT_StreamRec_> mStreamRecord;
    FT_FaceRec_* mFace = nullptr;
    std::unique_ptr<ZFontStream> mStream;
    std::string mName;
};
