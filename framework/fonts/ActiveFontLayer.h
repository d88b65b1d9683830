#pragma once
// One layer of a font data made ready for an image font's point size, scale and tags: the
// glyph image to draw from (the layer's own, or a scaled copy made for it) and, for every
// character block the layer has, the rectangle of each glyph in that image. The layer's
// placements, advances and draw orders are scaled to the font's size here once, so drawing
// only adds them up.
#include <array>
#include <memory>

#include "framework/math/Color.h"
#include "framework/math/IntRect.h"

namespace Ruba {

class CharData;
class FontLayer;
class RubaImage;

class ActiveFontLayer {
public:
    using RectBlock = std::array<IntRect, 256>;

    // One character of the layer at the font's size.
    struct Glyph {
        int offsetX = 0;  // from the pen to the glyph's left edge
        int rise = 0;     // from the glyph's top up to the line's y
        int advance = 0;  // the pen's move
        int spacing = 0;  // the extra move before a following character, without kerning
        int bucket = 128; // draw order, as one of the 256 order buckets
        // The character's data when it kerns against following characters, else null.
        const CharData* kerning = nullptr;
    };
    using GlyphBlock = std::array<Glyph, 256>;

    explicit ActiveFontLayer(const FontLayer* base);
    // Copies the rectangles; an image made for the source is copied too.
    ActiveFontLayer(const ActiveFontLayer& other);
    ActiveFontLayer& operator=(const ActiveFontLayer&) = delete;
    virtual ~ActiveFontLayer();

    // The rectangles of a block, null when the base layer has no such block.
    const RectBlock* GetBlock(int highByte) const {
        return rects_[static_cast<size_t>(highByte & 0xFF)].get();
    }
    RectBlock& MakeBlock(int highByte);
    // The scaled metrics of a block, null when the base layer has no such block.
    const GlyphBlock* GetGlyphs(int highByte) const {
        return glyphs_[static_cast<size_t>(highByte & 0xFF)].get();
    }
    GlyphBlock& MakeGlyphs(int highByte);
    // The extra move from a glyph to the character that follows it: the layer's spacing and
    // the pair's kerning, at the font's size.
    int SpacingAfter(const Glyph& glyph, char16_t next) const {
        return glyph.kerning == nullptr ? glyph.spacing : kernedSpacing(glyph, next);
    }
    // The glyph image: the layer's own (not owned) or one made for this active layer.
    RubaImage* GetImage() const { return image_; }
    void UseImage(RubaImage* image);
    void OwnImage(std::unique_ptr<RubaImage> image);
    bool OwnsImage() const { return ownedImage_ != nullptr; }

    const FontLayer* base = nullptr;
    // Layer pixels to font pixels: the font's point size times its scale over the layer's
    // point size, or the scale alone for a layer without a point size.
    double factor = 1.0;
    // The layer's colour for the draw in progress (set under the image-font lock).
    Color drawColor;

private:
    int kernedSpacing(const Glyph& glyph, char16_t next) const;

    RubaImage* image_ = nullptr;
    std::unique_ptr<RubaImage> ownedImage_;
    std::array<std::unique_ptr<RectBlock>, 256> rects_;
    std::array<std::unique_ptr<GlyphBlock>, 256> glyphs_;
};

} // namespace Ruba
