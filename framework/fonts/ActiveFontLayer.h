#pragma once
// One layer of a font data made ready for an image font's point size, scale and tags: the
// glyph image to draw from (the layer's own, or a scaled copy made for it) and, for every
// character block the layer has, the rectangle of each glyph in that image.
#include <array>
#include <memory>

#include "framework/math/IntRect.h"

namespace Ruba {

class FontLayer;
class RubaImage;

class ActiveFontLayer {
public:
    using RectBlock = std::array<IntRect, 256>;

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
    // The glyph image: the layer's own (not owned) or one made for this active layer.
    RubaImage* GetImage() const { return image_; }
    void UseImage(RubaImage* image);
    void OwnImage(std::unique_ptr<RubaImage> image);
    bool OwnsImage() const { return ownedImage_ != nullptr; }

    const FontLayer* base = nullptr;
    // Layer pixels to font pixels: the font's point size times its scale over the layer's
    // point size, or the scale alone for a layer without a point size.
    double factor = 1.0;

private:
    RubaImage* image_ = nullptr;
    std::unique_ptr<RubaImage> ownedImage_;
    std::array<std::unique_ptr<RectBlock>, 256> rects_;
};

} // namespace Ruba
