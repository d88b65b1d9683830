/*
 * Loads one font face through FreeType, renders its glyphs on demand and lays a line of them into
 * a Mask. The constructor sets up library, face and size in turn, and a failure at any step leaves
 * face_ null, which the glyph methods check first. Line sizes its mask with Width and then steps
 * through the same advances, kerning and tracking, so the two must change together. Rendering
 * reuses the face's one glyph slot, so a setter must not be shared between threads, even through
 * its const methods.
 */
#include "sampledata/raster/TextSetter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace sampledata {

// Released after the TextSetter destructor body has run. That order matters: closing the library
// also discards its faces, so the face has to be freed first.
struct TextSetter::Library {
    FT_Library handle = nullptr;
    ~Library() {
        if (handle)
            FT_Done_FreeType(handle);
    }
};

namespace {

FT_Face FaceOf(void* face) {
    return static_cast<FT_Face>(face);
}

} // namespace

std::string LiberationFont(const std::string& fileName) {
    return "/usr/share/fonts/truetype/liberation/" + fileName;
}

TextSetter::TextSetter(const std::string& fontFile, int pixelSize)
    : library_(std::make_unique<Library>()), pixelSize_(pixelSize) {
    if (FT_Init_FreeType(&library_->handle) != 0) {
        library_->handle = nullptr;
        return;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library_->handle, fontFile.c_str(), 0, &face) != 0)
        return;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        // The destructor frees only face_, which is not set yet, so the face is released here.
        FT_Done_Face(face);
        return;
    }
    face_ = face;
    // FreeType metrics count 64 units to a pixel, and adding 63 rounds up: 705 units become 12
    // pixels. The descender is negative below the baseline, hence the changed sign.
    ascent_ = static_cast<int>((face->size->metrics.ascender + 63) / 64);
    descent_ = static_cast<int>((-face->size->metrics.descender + 63) / 64);
    lineHeight_ = static_cast<int>((face->size->metrics.height + 63) / 64);
}

TextSetter::~TextSetter() {
    if (face_)
        FT_Done_Face(FaceOf(face_));
}

bool TextSetter::HasGlyph(char32_t c) const {
    // Index 0 stands for the font's missing-glyph shape.
    return face_ && FT_Get_Char_Index(FaceOf(face_), c) != 0;
}

TextSetter::Glyph TextSetter::Render(char32_t c) const {
    Glyph glyph;
    if (!face_)
        return glyph;
    FT_Face face = FaceOf(face_);
    if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return glyph;
    const FT_GlyphSlot slot = face->glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.height = static_cast<int>(slot->bitmap.rows);
    // Rounds to the nearest pixel: 352 units, or 5.5 pixels, become 6.
    glyph.advance = static_cast<int>((slot->advance.x + 32) / 64);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
    // Source rows are pitch bytes apart, which may be more than the width; the copy is packed
    // without padding.
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            glyph.coverage[static_cast<size_t>(y) * glyph.width + x] =
                slot->bitmap.buffer[static_cast<ptrdiff_t>(y) * slot->bitmap.pitch + x];
    return glyph;
}

int TextSetter::Kerning(char32_t left, char32_t right) const {
    if (!face_ || !FT_HAS_KERNING(FaceOf(face_)))
        return 0;
    FT_Face face = FaceOf(face_);
    FT_Vector delta{};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                       FT_KERNING_DEFAULT, &delta) != 0)
        return 0;
    return static_cast<int>(std::lround(static_cast<double>(delta.x) / 64.0));
}

float TextSetter::Width(const std::u16string& text, float tracking) const {
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        width += static_cast<float>(Render(text[i]).advance);
        if (i + 1 < text.size())
            width += static_cast<float>(Kerning(text[i], text[i + 1])) + tracking;
    }
    return width;
}

Mask TextSetter::Line(const std::u16string& text, float x, float baseline, float tracking) const {
    // The margins leave room for glyphs that reach left of the pen or beyond their advance.
    // Baseline 100 with ascent 20 puts the top at 78.
    const int top = static_cast<int>(std::floor(baseline)) - ascent_ - 2;
    const int height = ascent_ + descent_ + 4;
    const int left = static_cast<int>(std::floor(x)) - pixelSize_;
    const int width = static_cast<int>(std::ceil(Width(text, tracking))) + 2 * pixelSize_;
    Mask mask(left, top, width, height);
    float pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph g = Render(text[i]);
        // The pen itself stays fractional and is rounded for each glyph, so fractional tracking
        // does not build up an error along the line.
        const int gx = static_cast<int>(std::lround(pen)) + g.left;
        const int gy = static_cast<int>(std::lround(baseline)) - g.top;
        for (int y = 0; y < g.height; ++y)
            for (int xx = 0; xx < g.width; ++xx) {
                const int mx = gx + xx - left, my = gy + y - top;
                if (mx < 0 || my < 0 || mx >= width || my >= height)
                    continue;
                float& v = mask.Ref(mx, my);
                // Keeping the larger value lets neighbouring glyph boxes overlap without erasing
                // each other or exceeding 1.
                v = std::max(v,
                             static_cast<float>(g.coverage[static_cast<size_t>(y) * g.width + xx]) / 255.0f);
            }
        pen += static_cast<float>(g.advance);
        if (i + 1 < text.size())
            pen += static_cast<float>(Kerning(text[i], text[i + 1])) + tracking;
    }
    return mask;
}

} // namespace sampledata
