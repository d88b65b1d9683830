/*
 * Loads, copies and alters images pixel by pixel. The operations that change an image fetch its
 * array with GetBits, which may first decode the files, and work from there. Changes made in place
 * end with FlagBitsChanged, while scaling and turning build a new array and pass it to SetBits. A
 * null image is answered without doing any work.
 */
#include "framework/image/ImageOperations.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/image/ZImage.h"
#include "engine/image/ZImageLimits.h"
#include "framework/image/RubaImage.h"
#include "framework/util/Debug.h"
#include "framework/util/StringUtils.h"

using Ruba::RubaImage;

namespace {

// The colour operations read a pixel as 0xAARRGGBB: alpha in bits 24-31, red 16-23, green 8-15,
// blue 0-7. The picture itself keeps the engine's order (red in the low byte), so what they call
// red is the byte shown as blue and the other way round; the colorize and hue settings of the
// resources files are made for this reading, and reading by the screen's order would tint and
// turn every such picture differently from what its author chose.
struct Channels {
    int red, green, blue, alpha;
};

Channels unpack(uint32_t pixel) {
    return {static_cast<int>((pixel >> 16) & 0xFFu), static_cast<int>((pixel >> 8) & 0xFFu),
            static_cast<int>(pixel & 0xFFu), static_cast<int>(pixel >> 24)};
}

int clampByte(int value) {
    return std::clamp(value, 0, 255);
}

// Each channel is clamped before it is shifted, since a value outside 0..255 would spill into the
// neighbouring channels.
uint32_t pack(const Channels& c) {
    return static_cast<uint32_t>(clampByte(c.alpha)) << 24 | static_cast<uint32_t>(clampByte(c.red)) << 16 |
           static_cast<uint32_t>(clampByte(c.green)) << 8 | static_cast<uint32_t>(clampByte(c.blue));
}

size_t pixelCount(RubaImage* image) {
    return static_cast<size_t>(image->GetWidth()) * static_cast<size_t>(image->GetHeight());
}

// Without exact, 200 by 128 gives 25600 >> 8 = 100 and 255 by 255 gives 254. The exact form can
// brighten: 200 by 300 gives 60000 / 255 = 235, and 255 by 300 is held at 255.
int scaleChannel(int channel, int component, bool exact) {
    if (exact)
        return std::min(channel * component / 255, 255);
    return (channel * component) >> 8;
}

// Hue (0..255), saturation and lightness in 0..255 integer terms.
struct Hsl {
    int hue, saturation, lightness;
};

// The hue is built on a circle of six sectors of 256 steps, chosen by the highest and the lowest
// channel, then divided by 6. Orange (255, 128, 0) has red highest and blue lowest: 256 - 127 *
// 256 / 255 = 129, and 129 / 6 = 21. The order of the branches settles ties: pure red matches the
// first one and gives 0, where the last one would give 256, outside the range.
Hsl toHsl(int red, int green, int blue) {
    const int high = std::max({red, green, blue});
    const int low = std::min({red, green, blue});
    const int delta = high - low;
    Hsl out{0, 0, (high + low) / 2};
    // A grey has no hue, and going on would divide by a delta of 0. With delta above 0 neither
    // divisor of the saturation can be 0.
    if (delta == 0)
        return out;
    out.saturation = out.lightness < 129 ? delta * 256 / (high + low) : delta * 256 / (512 - high - low);
    int hue;
    if (red == high && blue == low)
        hue = 256 - (high - green) * 256 / delta;
    else if (green == high && blue == low)
        hue = 256 + (high - red) * 256 / delta;
    else if (green == high && red == low)
        hue = 512 + (blue - low) * 256 / delta;
    else if (blue == high && red == low)
        hue = 768 + (high - green) * 256 / delta;
    else if (blue == high && green == low)
        hue = 1024 + (red - low) * 256 / delta;
    else
        hue = 1280 + (high - blue) * 256 / delta;
    out.hue = hue / 6;
    return out;
}

// q is the strongest channel and p the weakest; the third moves between them within a sector. A
// grey has saturation 0, so p and q both equal the lightness and the hue makes no difference.
Channels fromHsl(const Hsl& hsl, int alpha) {
    const int l = hsl.lightness;
    const int s = hsl.saturation;
    const int q = l < 128 ? (s + 255) * l / 255 : l + s - l * s / 255;
    const int p = 2 * l - q;
    // Hue 85 lies in sector 1 (510 / 256), which starts at 256 / 6 = 42, so f is 43 * 6 = 258.
    // Because f can pass 255, rising and falling are limited: with q 254 and p 0, falling would be
    // 254 - 256 = -2 and is held at 0.
    const int sector = std::clamp(hsl.hue * 6 / 256, 0, 5);
    const int f = (hsl.hue - sector * 256 / 6) * 6;
    const int rising = std::min(p + f * (q - p) / 255, 255);
    const int falling = std::max(q - f * (q - p) / 255, 0);
    switch (sector) {
    case 0:
        return {q, rising, p, alpha};
    case 1:
        return {falling, q, p, alpha};
    case 2:
        return {p, q, rising, alpha};
    case 3:
        return {p, falling, q, alpha};
    case 4:
        return {rising, p, q, alpha};
    default:
        return {q, p, falling, alpha};
    }
}

} // namespace

RubaImage* LoadImageFile(const std::string& path, bool withAlpha) {
    return LoadImageFileWide(ToWide(path), withAlpha);
}

// The unique_ptr owns the image until the load has succeeded, so a failed one is deleted here and
// the caller gets null.
RubaImage* LoadImageFileWide(const std::u16string& path, bool withAlpha) {
    auto image = std::make_unique<RubaImage>();
    if (!image->LoadFromFile(path, withAlpha))
        return nullptr;
    return image.release();
}

RubaImage* CloneImage(RubaImage* image) {
    if (!image)
        return nullptr;
    return new RubaImage(*image);
}

void MultiplyImageColor(RubaImage* image, const Color& color) {
    if (!image)
        return;
    uint32_t* pixels = image->GetBits();
    if (!pixels)
        return;
    // Decided once for the whole colour: one component above 255 switches the other channels to
    // the exact division too, where a component of 255 leaves a channel as it is.
    const bool exact = color.red > 255 || color.green > 255 || color.blue > 255 || color.alpha > 255;
    // Counted after GetBits, because decoding gives the image the size of the picture in its
    // files.
    const size_t count = pixelCount(image);
    for (size_t i = 0; i < count; ++i) {
        Channels c = unpack(pixels[i]);
        c.red = scaleChannel(c.red, color.red, exact);
        c.green = scaleChannel(c.green, color.green, exact);
        c.blue = scaleChannel(c.blue, color.blue, exact);
        c.alpha = scaleChannel(c.alpha, color.alpha, exact);
        pixels[i] = pack(c);
    }
    // Besides asking for a new upload, this marks the pixels as no longer equal to the files, so
    // that a purge after the upload does not throw the change away.
    image->FlagBitsChanged();
}

void MirrorImage(RubaImage* image) {
    if (!image)
        return;
    uint32_t* pixels = image->GetBits();
    if (!pixels)
        return;
    const size_t width = static_cast<size_t>(image->GetWidth());
    for (int y = 0; y < image->GetHeight(); ++y) {
        uint32_t* row = pixels + static_cast<size_t>(y) * width;
        std::reverse(row, row + width);
    }
    image->FlagBitsChanged();
}

void FlipImage(RubaImage* image) {
    if (!image)
        return;
    uint32_t* pixels = image->GetBits();
    if (!pixels)
        return;
    const size_t width = static_cast<size_t>(image->GetWidth());
    const int height = image->GetHeight();
    // Five rows swap 0 with 4 and 1 with 3; the middle row stays where it is.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels + static_cast<size_t>(top) * width,
                         pixels + static_cast<size_t>(top + 1) * width,
                         pixels + static_cast<size_t>(bottom) * width);
    image->FlagBitsChanged();
}

void ShiftImageHue(RubaImage* image, int shift) {
    if (!image)
        return;
    uint32_t* pixels = image->GetBits();
    if (!pixels)
        return;
    // Brings the shift into 0..255, for example -20 to 236. The sum with a hue then stays below
    // 512, and one subtraction of 256 is enough.
    shift %= 256;
    if (shift < 0)
        shift += 256;
    const size_t count = pixelCount(image);
    for (size_t i = 0; i < count; ++i) {
        const Channels c = unpack(pixels[i]);
        Hsl hsl = toHsl(c.red, c.green, c.blue);
        hsl.hue += shift;
        if (hsl.hue > 255)
            hsl.hue -= 256;
        pixels[i] = pack(fromHsl(hsl, c.alpha));
    }
    image->FlagBitsChanged();
}

bool ScaleImage(RubaImage* image, float scaleX, float scaleY) {
    if (!image) {
        DebugTrace("Attempting to pass NULL Pointer");
        return false;
    }
    const int width = image->GetWidth();
    const int height = image->GetHeight();
    // GetBits may read and decode files, so it is not called when a factor or a side is 0. The
    // null left here leads to the refusal below.
    uint32_t* pixels = (scaleX != 0 && scaleY != 0 && width != 0 && height != 0) ? image->GetBits() : nullptr;
    // The new size is the single-precision product: a factor of "N pixels" (N / size, rounded
    // to float) times the size then gives N back, where the exact product of the rounded
    // factor often falls just short of it. A size that comes out below one pixel (or beyond
    // what a picture may hold) is refused like a zero scale rather than handed on as an empty
    // or negative picture; the float is bounded before it becomes an integer.
    const float newWidth = std::trunc(static_cast<float>(width) * scaleX);
    const float newHeight = std::trunc(static_cast<float>(height) * scaleY);
    const bool sizeOk = std::isfinite(newWidth) && std::isfinite(newHeight) && newWidth >= 1.0f &&
                        newHeight >= 1.0f &&
                        ZImageLimits::acceptable(static_cast<int64_t>(std::min(newWidth, 1e9f)),
                                                 static_cast<int64_t>(std::min(newHeight, 1e9f)));
    if (!pixels || !sizeOk) {
        DebugTrace("ScaleX: %f ScaleY: %f ImageWidth: %d ImageHeight: %d Bits %X",
                   static_cast<double>(scaleX), static_cast<double>(scaleY), width, height,
                   static_cast<unsigned>(reinterpret_cast<uintptr_t>(pixels)));
        return false;
    }
    // Read again because GetBits may have changed the size while decoding. The copy must cover the
    // array as it is now, whereas the new size was worked out from the size before.
    const int w = image->GetWidth();
    const int h = image->GetHeight();
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    // The buffer takes over the array it is given, and the image still owns its own, so the buffer
    // gets a copy.
    auto copy = std::make_unique<uint32_t[]>(count);
    std::memcpy(copy.get(), pixels, count * sizeof(uint32_t));
    ZImage buffer;
    buffer.setPixels(w, h, true, std::move(copy));
    buffer.resize(static_cast<int>(newWidth), static_cast<int>(newHeight));
    image->SetBits(buffer.getPixels(), buffer.getWidth(), buffer.getHeight());
    return true;
}

bool RotateImage(RubaImage* image, int degrees) {
    if (!image) {
        DebugTrace(" NULL Pointer Passed ");
        return false;
    }
    if (degrees != 90 && degrees != 180 && degrees != 270) {
        DebugTrace("Attempt to call  with invalid rotation: %d", degrees);
        return false;
    }
    const uint32_t* pixels = image->GetBits();
    if (!pixels)
        return false;
    // The size is read only after GetBits, which may have changed it.
    const int width = image->GetWidth();
    const int height = image->GetHeight();
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // A quarter turn changes the row length, and writing into the source would overwrite pixels
    // not yet moved.
    auto turned = std::make_unique<uint32_t[]>(count);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t source =
                static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            size_t target;
            // In a picture 3 wide and 2 high, 90 sends the top right pixel (2, 0) to (3 - 1 - 2) *
            // 2 + 0 = 0, the top left of a picture 2 wide. 270 sends the top left pixel to 0 * 2 +
            // 1 = 1, the top right.
            if (degrees == 90)
                target =
                    static_cast<size_t>(width - 1 - x) * static_cast<size_t>(height) + static_cast<size_t>(y);
            else if (degrees == 270)
                target = static_cast<size_t>(x) * static_cast<size_t>(height) +
                         static_cast<size_t>(height - 1 - y);
            else
                target = count - 1 - source;
            turned[target] = pixels[source];
        }
    }
    if (degrees == 180)
        image->SetBits(turned.get(), width, height);
    else
        image->SetBits(turned.get(), height, width);
    return true;
}
