/*
 * Decodes a colour part and a mask part and joins them into one new array. Each part is decoded on
 * its own, so either may be missing. The result is empty when neither decodes.
 */
#include "framework/image/PictureComposer.h"

#include "engine/image/ZImage.h"

namespace {

bool decodePart(const char* name, const unsigned char* bytes, int size, ZImage& out) {
    if (!name || !bytes || size <= 0)
        return false;
    return out.decode(ZImage::detectFormat(name), bytes, static_cast<size_t>(size)) && out.getPixels() &&
           out.getWidth() > 0 && out.getHeight() > 0;
}

} // namespace

ComposedPicture ComposePicture(const char* colorName, const unsigned char* colorBytes, int colorSize,
                               const char* alphaName, const unsigned char* alphaBytes, int alphaSize) {
    ZImage color;
    ZImage alpha;
    const bool haveColor = decodePart(colorName, colorBytes, colorSize, color);
    const bool haveAlpha = decodePart(alphaName, alphaBytes, alphaSize, alpha);
    ComposedPicture result;
    if (!haveColor && !haveAlpha)
        return result;
    // The colour picture sets the size when it is there. A mask of another size is not used, and
    // the picture then keeps its own alpha.
    ZImage& base = haveColor ? color : alpha;
    result.width = base.getWidth();
    result.height = base.getHeight();
    const size_t count = static_cast<size_t>(result.width) * static_cast<size_t>(result.height);
    result.pixels = std::make_unique<uint32_t[]>(count);
    const uint32_t* c = color.getPixels();
    const uint32_t* a = alpha.getPixels();
    if (haveColor && haveAlpha && alpha.getWidth() == color.getWidth() &&
        alpha.getHeight() == color.getHeight()) {
        // The mask value is the low byte: mask 0xFF204080 and colour 0xFF112233 give 0x80112233.
        for (size_t i = 0; i < count; ++i)
            result.pixels[i] = ((a[i] & 0xFFu) << 24) | (c[i] & 0x00FFFFFFu);
    } else if (haveColor) {
        for (size_t i = 0; i < count; ++i)
            result.pixels[i] = c[i];
    } else {
        // A mask alone gives white with the mask as its alpha.
        for (size_t i = 0; i < count; ++i)
            result.pixels[i] = ((a[i] & 0xFFu) << 24) | 0x00FFFFFFu;
    }
    return result;
}
