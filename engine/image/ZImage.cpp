/*
 * Holds one picture in memory and passes file formats on to a handler made for each call.
 * detectFormat picks the type from a file name, decode and encode hand this image to the matching
 * handler, and resize replaces the pixels with a filtered copy. Width, height and the pixel array
 * must always agree, since resize computes its indices from them.
 */
#include "engine/image/ZImage.h"

#include "engine/image/ZImageHandlerBmp.h"
#include "engine/image/ZImageHandlerGif.h"
#include "engine/image/ZImageHandlerJpg.h"
#include "engine/image/ZImageHandlerPng.h"
#include "engine/image/ZImageHandlerTga.h"
#include "engine/image/ZImageHandlerWebp.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

std::unique_ptr<ZImageHandler> makeHandler(int type) {
    switch (type) {
    case ZImage::kBmp:
        return std::make_unique<ZImageHandlerBmp>();
    case ZImage::kJpg:
        return std::make_unique<ZImageHandlerJpg>();
    case ZImage::kTga:
        return std::make_unique<ZImageHandlerTga>();
    case ZImage::kPng:
        return std::make_unique<ZImageHandlerPng>();
    case ZImage::kGif:
        return std::make_unique<ZImageHandlerGif>();
    case ZImage::kWebp:
        return std::make_unique<ZImageHandlerWebp>();
    default:
        return nullptr;
    }
}

} // namespace

// Takes ownership of the array and frees the previous one. The size is not checked, so the caller
// must supply width times height pixels.
void ZImage::setPixels(int width, int height, bool hasAlpha, std::unique_ptr<uint32_t[]> pixels) {
    width_ = width;
    height_ = height;
    hasAlpha_ = hasAlpha;
    pixels_ = std::move(pixels);
}

int ZImage::detectFormat(const char* fileName) {
    if (!fileName)
        return kUnknown;
    // Only the first 259 characters are looked at, so a longer name loses its end, and the
    // extension with it.
    std::string name(fileName, strnlen(fileName, 259));
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return kUnknown;
    // Only the text from the last dot counts: "a.b.PNG" gives ".png", while ".jpeg" is not in the
    // table and gives kUnknown.
    std::string extension = name.substr(dot);
    static const struct {
        const char* extension;
        int type;
    } kTable[] = {{".bmp", kBmp}, {".tga", kTga}, {".png", kPng},
                  {".jpg", kJpg}, {".gif", kGif}, {".webp", kWebp}};
    for (const auto& row : kTable)
        if (extension == row.extension)
            return row.type;
    return kUnknown;
}

bool ZImage::decode(int type, const unsigned char* data, size_t size) {
    std::unique_ptr<ZImageHandler> handler = makeHandler(type);
    if (!handler || !data)
        return false;
    // The handler writes into this image directly, so what the image holds after a failure depends
    // on the handler.
    return handler->decode(data, size, *this);
}

bool ZImage::encode(int type, std::unique_ptr<unsigned char[]>& output, int32_t& outputSize,
                    int quality) const {
    std::unique_ptr<ZImageHandler> handler = makeHandler(type);
    // For a type with no handler, output and outputSize are left as they were.
    if (!handler)
        return false;
    return handler->encode(output, outputSize, *this, quality);
}

void ZImage::resize(int newWidth, int newHeight) {
    // An empty image or a size that is not positive leaves the picture unchanged, with no sign to
    // the caller.
    if (width_ <= 0 || height_ <= 0 || !pixels_ || newWidth <= 0 || newHeight <= 0)
        return;
    if (newWidth == width_ && newHeight == height_)
        return;
    // Steps are source pixels per new pixel in 16.16 fixed point; 64-bit arithmetic keeps the
    // product from overflowing. Going from 2 to 4 pixels gives 32768, half a pixel.
    const int64_t stepX = (int64_t{width_} * 65536) / newWidth;
    const int64_t stepY = (int64_t{height_} * 65536) / newHeight;
    auto result =
        std::make_unique<uint32_t[]>(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight));
    const uint32_t* src = pixels_.get();
    auto at = [&](int64_t x, int64_t y) { return src[static_cast<size_t>(y * width_ + x)]; };
    for (int j = 0; j < newHeight; ++j) {
        const int64_t sy = 32768 + j * stepY;
        // y1 and y2 are the rows half a pixel before and after the position, rounded down, and fy
        // is the row at the position itself. For row 0, y1 is -1.
        const int64_t y1 = (sy - 65536) >> 16;
        const int64_t y2 = sy >> 16;
        const int64_t fy = (sy - 32768) >> 16;
        for (int i = 0; i < newWidth; ++i) {
            const int64_t sx = 32768 + i * stepX;
            const int64_t x1 = (sx - 65536) >> 16;
            const int64_t x2 = sx >> 16;
            // The step is rounded down, so this sample is always inside the picture and can stand
            // in for those past an edge. Going from 2 to 4 pixels, column 3 sits at 1.5: x1 is 1,
            // x2 is 2 and outside, so column 1 is used.
            const uint32_t fallback = at((sx - 32768) >> 16, fy);
            const uint32_t samples[4] = {
                (x1 >= 0 && y1 >= 0) ? at(x1, y1) : fallback,
                (x2 < width_ && y1 >= 0) ? at(x2, y1) : fallback,
                (x1 >= 0 && y2 < height_) ? at(x1, y2) : fallback,
                (x2 < width_ && y2 < height_) ? at(x2, y2) : fallback,
            };
            uint32_t pixel = 0;
            // Each byte is averaged apart so that no sum carries into the next channel; the result
            // is cut, so 255, 255, 255 and 0 give 191.
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 0;
                for (uint32_t s : samples)
                    sum += (s >> shift) & 0xFF;
                pixel |= (sum / 4) << shift;
            }
            result[static_cast<size_t>(j) * static_cast<size_t>(newWidth) + static_cast<size_t>(i)] = pixel;
        }
    }
    // The old array is released only now, because src points into it throughout the loops.
    pixels_ = std::move(result);
    width_ = newWidth;
    height_ = newHeight;
}
