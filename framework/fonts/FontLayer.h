#pragma once
// One layer of an image font: glyphs cut from one image, with the tags and point sizes that
// select the layer, its colour transform, draw mode, offset, spacing, metrics and base draw
// order. Characters are kept in blocks of 256 by the high byte of their 16-bit code; a block
// is made whole when a character of it first gets data.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/fonts/CharData.h"
#include "framework/math/Color.h"

namespace Ruba {

class FontData;
class RubaImage;

class FontLayer {
public:
    using Block = std::array<CharData, 256>;

    explicit FontLayer(FontData* owner);
    // A deep copy: tags, every field and every character block with its kerning; the image
    // is shared (the font data owns it).
    FontLayer(const FontLayer& other);
    FontLayer& operator=(const FontLayer&) = delete;
    virtual ~FontLayer();

    const Block* GetBlock(int highByte) const;
    Block* GetBlock(int highByte);
    bool HasBlock(int highByte) const { return GetBlock(highByte) != nullptr; }
    // Makes the block when missing; returns whether it was made.
    bool EnsureBlock(int highByte);
    // The character's data, or null when its block is missing.
    const CharData* GetChar(char16_t code) const;
    CharData* GetChar(char16_t code);
    // Bytes this layer and its characters take, as counted against the font data's limit.
    size_t Footprint() const;
    // The largest glyph height plus vertical offset over every character, at least 0.
    void RecomputeHeight();

    FontData* owner = nullptr;
    std::vector<std::u16string> requiredTags;
    std::vector<std::u16string> excludedTags;
    Color colorMult{255, 255, 255, 255};
    Color colorAdd{0, 0, 0, 0};
    RubaImage* image = nullptr;
    // -1 leaves the drawing context's mode as it is.
    int drawMode = -1;
    int offsetX = 0;
    int offsetY = 0;
    int spacing = 0;
    int minPointSize = -1;
    int maxPointSize = -1;
    // 0: the glyphs are used at their own size.
    int pointSize = 0;
    int ascent = 0;
    int ascentPadding = 0;
    int height = 0;
    int lineSpacingOffset = 0;
    int baseOrder = 0;

private:
    std::array<std::unique_ptr<Block>, 256> blocks_;
};

} // namespace Ruba
