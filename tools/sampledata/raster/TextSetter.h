#pragma once
// Text set with an outline font through FreeType: glyph bitmaps for the image-font pages and
// coverage masks of whole lines for titles on the pictures.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sampledata/raster/Mask.h"

namespace sampledata {

// The folder of the Liberation fonts the artwork is set in (from the Debian package).
std::string LiberationFont(const std::string& fileName);

class TextSetter {
public:
    struct Glyph {
        int left = 0; // from the pen to the bitmap's left edge
        int top = 0;  // from the baseline up to the bitmap's top edge
        int width = 0, height = 0;
        int advance = 0; // whole pixels
        std::vector<uint8_t> coverage;
    };

    // An unusable file leaves the setter empty (Ok false).
    TextSetter(const std::string& fontFile, int pixelSize);
    ~TextSetter();
    TextSetter(const TextSetter&) = delete;
    TextSetter& operator=(const TextSetter&) = delete;

    bool Ok() const { return face_ != nullptr; }
    int PixelSize() const { return pixelSize_; }
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int LineHeight() const { return lineHeight_; }
    bool HasGlyph(char32_t c) const;
    Glyph Render(char32_t c) const;
    // Kerning between two characters in whole pixels (0 when the font has none).
    int Kerning(char32_t left, char32_t right) const;

    // Width of a line: advances, kerning and the extra tracking between letters.
    float Width(const std::u16string& text, float tracking = 0) const;
    // Coverage of a line whose baseline starts at (x, baseline).
    Mask Line(const std::u16string& text, float x, float baseline, float tracking = 0) const;
    // The same, centred on cx.
    Mask Centered(const std::u16string& text, float cx, float baseline, float tracking = 0) const {
        return Line(text, cx - Width(text, tracking) / 2, baseline, tracking);
    }

private:
    struct Library;
    std::unique_ptr<Library> library_;
    void* face_ = nullptr;
    int pixelSize_ = 0;
    int ascent_ = 0, descent_ = 0, lineHeight_ = 0;
};

} // namespace sampledata
