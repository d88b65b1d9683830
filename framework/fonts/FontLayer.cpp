/*
 * Keeps a layer's character data in up to 256 blocks, the high byte of a code choosing the block
 * and the low byte the entry. Lookups return null for a missing block and never make one, so code
 * that stores character data calls EnsureBlock first. The height is a stored result, not a live
 * one: RecomputeHeight has to run again after image heights or vertical offsets change.
 */
#include "framework/fonts/FontLayer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Ruba {

FontLayer::FontLayer(FontData* ownerData) : owner(ownerData) {}

// The blocks are held by unique_ptr, so no default copy exists and the members are listed by hand;
// a field added to the class but not here would silently keep its default in copies.
FontLayer::FontLayer(const FontLayer& other)
    : owner(other.owner), requiredTags(other.requiredTags), excludedTags(other.excludedTags),
      colorMult(other.colorMult), colorAdd(other.colorAdd), image(other.image), drawMode(other.drawMode),
      offsetX(other.offsetX), offsetY(other.offsetY), spacing(other.spacing),
      minPointSize(other.minPointSize), maxPointSize(other.maxPointSize), pointSize(other.pointSize),
      ascent(other.ascent), ascentPadding(other.ascentPadding), height(other.height),
      lineSpacingOffset(other.lineSpacingOffset), baseOrder(other.baseOrder) {
    for (size_t i = 0; i < blocks_.size(); ++i)
        if (other.blocks_[i])
            blocks_[i] = std::make_unique<Block>(*other.blocks_[i]);
}

FontLayer::~FontLayer() = default;

const FontLayer::Block* FontLayer::GetBlock(int highByte) const {
    if (highByte < 0 || highByte > 255)
        return nullptr;
    return blocks_[static_cast<size_t>(highByte)].get();
}

FontLayer::Block* FontLayer::GetBlock(int highByte) {
    if (highByte < 0 || highByte > 255)
        return nullptr;
    return blocks_[static_cast<size_t>(highByte)].get();
}

// False means either a code out of range or a block already there, so it is not by itself a
// failure.
bool FontLayer::EnsureBlock(int highByte) {
    if (highByte < 0 || highByte > 255)
        return false;
    auto& block = blocks_[static_cast<size_t>(highByte)];
    if (block)
        return false;
    block = std::make_unique<Block>();
    return true;
}

const CharData* FontLayer::GetChar(char16_t code) const {
    // Code 0x4E2D reads entry 0x2D of block 0x4E.
    const Block* block = GetBlock(code >> 8);
    return block ? &(*block)[code & 0xFF] : nullptr;
}

CharData* FontLayer::GetChar(char16_t code) {
    Block* block = GetBlock(code >> 8);
    return block ? &(*block)[code & 0xFF] : nullptr;
}

size_t FontLayer::Footprint() const {
    size_t bytes = sizeof(FontLayer);
    for (const auto& tag : requiredTags)
        bytes += sizeof(tag) + tag.size() * sizeof(char16_t);
    for (const auto& tag : excludedTags)
        bytes += sizeof(tag) + tag.size() * sizeof(char16_t);
    for (const auto& block : blocks_) {
        if (!block)
            continue;
        bytes += sizeof(Block);
        for (const CharData& data : *block)
            bytes += data.KerningFootprint();
    }
    return bytes;
}

void FontLayer::RecomputeHeight() {
    // Summed in 64 bits: a large offset must not wrap the height around.
    int64_t tallest = 0;
    for (const auto& block : blocks_) {
        if (!block)
            continue;
        // Height 20 with offset -5 counts as 15; a negative sum loses to the starting 0, so only
        // the upper end needs a limit below.
        for (const CharData& data : *block)
            tallest = std::max(tallest, int64_t(data.imageHeight) + int64_t(data.offsetY));
    }
    height = static_cast<int>(std::min<int64_t>(tallest, INT_MAX));
}

} // namespace Ruba
