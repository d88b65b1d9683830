/*
 * Manages a layer's image pointer and its tables of glyph rectangles and metrics, whose 256-entry
 * blocks are made on demand and indexed by a character's high byte. GetImage returns image_ in
 * either case; ownedImage_ is set only when the image belongs to this object, and then both point
 * to the same one. The copy constructor keeps that rule by cloning an owned image and sharing a
 * borrowed one.
 */
#include "framework/fonts/ActiveFontLayer.h"

#include "framework/fonts/CharData.h"
#include "framework/fonts/FontLayer.h"
#include "framework/fonts/ImageFontMath.h"
#include "framework/image/ImageOperations.h"
#include "framework/image/RubaImage.h"

namespace Ruba {

ActiveFontLayer::ActiveFontLayer(const FontLayer* baseLayer) : base(baseLayer) {}

ActiveFontLayer::ActiveFontLayer(const ActiveFontLayer& other) : base(other.base), factor(other.factor) {
    if (other.ownedImage_)
        OwnImage(std::unique_ptr<RubaImage>(CloneImage(other.ownedImage_.get())));
    else
        image_ = other.image_;
    for (size_t i = 0; i < rects_.size(); ++i) {
        if (other.rects_[i])
            rects_[i] = std::make_unique<RectBlock>(*other.rects_[i]);
        if (other.glyphs_[i])
            glyphs_[i] = std::make_unique<GlyphBlock>(*other.glyphs_[i]);
    }
}

ActiveFontLayer::~ActiveFontLayer() = default;

ActiveFontLayer::RectBlock& ActiveFontLayer::MakeBlock(int highByte) {
    auto& block = rects_[static_cast<size_t>(highByte & 0xFF)];
    if (!block)
        block = std::make_unique<RectBlock>();
    return *block;
}

ActiveFontLayer::GlyphBlock& ActiveFontLayer::MakeGlyphs(int highByte) {
    auto& block = glyphs_[static_cast<size_t>(highByte & 0xFF)];
    if (!block)
        block = std::make_unique<GlyphBlock>();
    return *block;
}

int ActiveFontLayer::kernedSpacing(const Glyph& glyph, char16_t next) const {
    // Spacing and kerning are added before scaling, so fractions are not cut twice: 1 and 1 at
    // factor 0.5 give 1, not 0 and 0.
    return TruncInt((static_cast<double>(base->spacing) + glyph.kerning->GetKerning(next)) * factor);
}

void ActiveFontLayer::UseImage(RubaImage* image) {
    // The owned image is freed here, so the argument must not be that image.
    ownedImage_.reset();
    image_ = image;
}

void ActiveFontLayer::OwnImage(std::unique_ptr<RubaImage> image) {
    ownedImage_ = std::move(image);
    image_ = ownedImage_.get();
}

} // namespace Ruba
