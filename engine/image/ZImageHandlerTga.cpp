/*
 * Converts between TGA bytes in memory and the packed 32-bit pixels of a ZImage. Decoding takes
 * the 18-byte header, then an optional colour map into a palette, then the rows, moving one
 * position forward through the data and checking it against the size before the bytes are read.
 * The image receives its pixels only as the last step, so a failed decode leaves it as it was.
 * Encoding writes an uncompressed file with the bottom row first, an order that decoding turns
 * back.
 */
#include "engine/image/ZImageHandlerTga.h"

#include "engine/image/ZByteOutput.h"
#include "engine/image/ZImage.h"
#include "engine/image/ZImageLimits.h"
#include "engine/system/DebugTrace.h"

#include <new>

namespace {

// Little-endian and signed: the bytes 0x00 0x80 give -32768, so a stored side above 32767 comes
// out negative and is refused by the size check.
int16_t readTgaI16(const unsigned char* p) {
    return static_cast<int16_t>(p[0] | p[1] << 8);
}

} // namespace

bool ZImageHandlerTga::decode(const unsigned char* data, size_t size, ZImage& image) {
    // The order matters: data[0], the length of the field after the header, may be read only once
    // 18 bytes are known to exist. Passing both tests keeps pos at or below size, so size - pos
    // cannot wrap.
    if (size < 18 || size < 18 + size_t{data[0]}) {
        DebugTrace("TGA: file is too short");
        return false;
    }
    const bool hasMap = data[1] != 0;
    const bool rle = (data[2] & 0x08) != 0;
    const int mapLength = readTgaI16(data + 5);
    const int mapEntryBits = data[7];
    const int width = readTgaI16(data + 12);
    const int height = readTgaI16(data + 14);
    const int depth = data[16];
    const bool topFirst = (data[17] & 0x20) != 0;
    const bool rightToLeft = (data[17] & 0x10) != 0;
    size_t pos = 18 + size_t{data[0]};

    // Without a colour map an 8-bit image is grey: the palette starts as a grey ramp.
    uint32_t palette[256];
    for (unsigned i = 0; i < 256; ++i)
        palette[i] = ZImage::pack(i, i, i, 255);
    if (hasMap) {
        if (mapEntryBits != 24) {
            DebugTrace("TGA: unsupported color map entry size of %d bits", mapEntryBits);
            return false;
        }
        // A negative length has to be caught before the cast, which would turn it into a huge
        // count.
        if (mapLength < 0 || size - pos < static_cast<size_t>(mapLength) * 3) {
            DebugTrace("TGA: file is too short");
            return false;
        }
        // An 8-bit pixel cannot reach entries past 255, so they are not stored, but pos still
        // moves over the whole map.
        for (int i = 0; i < mapLength && i < 256; ++i) {
            const unsigned char* e = data + pos + static_cast<size_t>(i) * 3;
            palette[i] = ZImage::pack(e[2], e[1], e[0], 255);
        }
        pos += static_cast<size_t>(mapLength) * 3;
    }
    if (!ZImageLimits::acceptable(width, height)) {
        DebugTrace("TGA: invalid image size %dx%d", width, height);
        return false;
    }
    size_t bytesPerPixel = 0;
    switch (depth) {
    case 8:
        bytesPerPixel = 1;
        break;
    case 15:
    case 16:
        bytesPerPixel = 2;
        break;
    case 24:
        bytesPerPixel = 3;
        break;
    case 32:
        bytesPerPixel = 4;
        break;
    default:
        DebugTrace("TGA: unsupported pixel depth of %d", depth);
        return false;
    }
    // Turns one stored pixel, blue first, into a packed one; the caller must have checked that its
    // bytes exist. In the two-byte form each channel has 5 bits, moved up by 3: 0x7C00 gives red
    // 31 << 3 = 248, with green and blue 0.
    auto value = [&](const unsigned char* p) -> uint32_t {
        switch (bytesPerPixel) {
        case 1:
            return palette[p[0]];
        case 2: {
            unsigned v = p[0] | p[1] << 8;
            return ZImage::pack(((v >> 10) & 0x1F) << 3, ((v >> 5) & 0x1F) << 3, (v & 0x1F) << 3, 255);
        }
        case 3:
            return ZImage::pack(p[2], p[1], p[0], 255);
        default:
            return ZImage::pack(p[2], p[1], p[0], p[3]);
        }
    };

    const size_t w = static_cast<size_t>(width);
    const size_t h = static_cast<size_t>(height);
    // This one check covers all reads of the uncompressed loop below, which tests nothing itself.
    if (!rle && size - pos < w * h * bytesPerPixel) {
        DebugTrace("TGA: file is too short");
        return false;
    }
    // A run-length row needs at least one packet (header and value) per 128 pixels: a file
    // too short for that cannot be decoded, so nothing is allocated for it.
    if (rle && (size - pos) / (1 + bytesPerPixel) < h * ((w + 127) / 128)) {
        DebugTrace("TGA: end of file met while decompressing");
        return false;
    }
    std::unique_ptr<uint32_t[]> pixels(new (std::nothrow) uint32_t[w * h]);
    if (!pixels)
        return false;
    for (size_t stored = 0; stored < h; ++stored) {
        // Rows are counted in file order: with the bottom row first and h = 4, the row stored
        // first lands in row 3.
        uint32_t* row = pixels.get() + (topFirst ? stored : h - 1 - stored) * w;
        auto put = [&](size_t column, uint32_t pixel) { row[rightToLeft ? w - 1 - column : column] = pixel; };
        if (!rle) {
            for (size_t x = 0; x < w; ++x, pos += bytesPerPixel)
                put(x, value(data + pos));
            continue;
        }
        size_t x = 0;
        while (x < w) {
            if (pos >= size) {
                DebugTrace("TGA: end of file met while decompressing");
                return false;
            }
            const unsigned header = data[pos++];
            // The low 7 bits hold the count less one: 0x83 repeats a single value 4 times, while
            // 0x03 is followed by 4 separate values.
            const size_t count = (header & 0x7F) + 1;
            // A packet may not run on into the next row; refusing it also keeps put inside the
            // current one.
            if (x + count > w) {
                DebugTrace("TGA: decompressing past the end of the current scanline at %d,%d; length was %d",
                           static_cast<int>(x), static_cast<int>(stored), static_cast<int>(count));
                return false;
            }
            const size_t needed = (header & 0x80) ? bytesPerPixel : bytesPerPixel * count;
            if (size - pos < needed) {
                DebugTrace("TGA: end of file met while decompressing");
                return false;
            }
            if (header & 0x80) {
                const uint32_t pixel = value(data + pos);
                for (size_t i = 0; i < count; ++i)
                    put(x++, pixel);
            } else {
                for (size_t i = 0; i < count; ++i)
                    put(x++, value(data + pos + i * bytesPerPixel));
            }
            pos += needed;
        }
    }
    image.setPixels(width, height, depth == 32, std::move(pixels));
    return true;
}

bool ZImageHandlerTga::encode(std::unique_ptr<unsigned char[]>& output, int32_t& outputSize,
                              const ZImage& image, int) {
    const int width = image.getWidth();
    const int height = image.getHeight();
    const uint32_t* pixels = image.getPixels();
    // The header holds 16-bit sizes: a larger image cannot be written faithfully. An image with
    // no pixels (0 wide or 0 high) is the header alone; one whose pixels were released keeps its
    // size, and has nothing to read the rows from.
    if (width < 0 || height < 0 || width > 65535 || height > 65535 || (!pixels && width > 0 && height > 0))
        return false;
    const bool alpha = image.hasAlpha();
    ZByteOutput out;
    out.reserve(18 + static_cast<size_t>(width) * static_cast<size_t>(height) * (alpha ? 4 : 3));
    // No field after the header, no colour map, and type 2 for uncompressed true colour; the zeros
    // that follow fill the map description and the origin.
    out.u8(0);
    out.u8(0);
    out.u8(2);
    for (int i = 0; i < 5; ++i)
        out.u8(0);
    out.u16(0);
    out.u16(0);
    out.u16(static_cast<unsigned>(width));
    out.u16(static_cast<unsigned>(height));
    out.u8(alpha ? 32 : 24);
    // Zero declares the bottom row first and pixels from left to right, which is why the loop
    // below counts y down.
    out.u8(0);
    for (int y = height - 1; y >= 0; --y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            out.u8(p >> 16);
            out.u8(p >> 8);
            out.u8(p);
            if (alpha)
                out.u8(p >> 24);
        }
    }
    return out.release(output, outputSize);
}
