/*
 * Overwrites pixels in place, either the whole image with one colour or the alpha of one pixel,
 * then flags the change.
 */
#include "game/foundation/ui/ImagePixels.h"

#include "framework/image/RubaImage.h"

void FillImageColor(Ruba::RubaImage* image, int alpha, int red, int green, int blue) {
    if (image == nullptr)
        return;
    uint32_t* bits = image->GetBits();
    if (bits == nullptr && image->GetWidth() > 0 && image->GetHeight() > 0) {
        image->ClearBits(); // sized but without pixels yet: every pixel is written anyway
        bits = image->GetBits();
    }
    // Remains null for an image without size. Below, channels are masked to a byte, so 256 becomes
    // 0; alpha 255, red 255, green 128, blue 0 pack to 0xFF0080FF.
    if (bits == nullptr)
        return;
    // Held in the engine-image layout: red in the low byte, alpha in the top one.
    const uint32_t value = (static_cast<uint32_t>(alpha & 0xFF) << 24) |
                           (static_cast<uint32_t>(blue & 0xFF) << 16) |
                           (static_cast<uint32_t>(green & 0xFF) << 8) | static_cast<uint32_t>(red & 0xFF);
    const size_t count = static_cast<size_t>(image->GetWidth()) * static_cast<size_t>(image->GetHeight());
    for (size_t i = 0; i < count; ++i)
        bits[i] = value;
    image->FlagBitsChanged();
}

void SetPixelAlpha(Ruba::RubaImage* image, int column, int row, int alpha) {
    if (image == nullptr || column < 0 || row < 0 || column >= image->GetWidth() || row >= image->GetHeight())
        return;
    uint32_t* bits = image->GetBits();
    if (bits == nullptr)
        return;
    // Rows lie one after another: in a width of 10, column 3 of row 2 is index 23.
    uint32_t& pixel =
        bits[static_cast<size_t>(row) * static_cast<size_t>(image->GetWidth()) + static_cast<size_t>(column)];
    // Colour bytes survive: 0xFF0080FF with alpha 128 becomes 0x800080FF.
    pixel = (pixel & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha & 0xFF) << 24);
    image->FlagBitsChanged();
}
