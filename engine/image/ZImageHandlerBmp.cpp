/*
 * Turns BMP data in memory into pixels and back. The decoder checks the headers, reads the
 * palette, settles on one pixel layout and checks the stored size before it allocates. It then
 * unpacks plain rows itself or hands run-length data to decodeRle. Both ways find their target
 * through Layout::row, which undoes the bottom-up storage. The image receives its pixels as the
 * last step, so a refused file leaves it alone. The encoder writes a 54-byte header and bottom-up
 * rows.
 */
#include "engine/image/ZImageHandlerBmp.h"

#include "engine/image/ZByteOutput.h"
#include "engine/image/ZImage.h"
#include "engine/image/ZImageLimits.h"
#include "engine/system/DebugTrace.h"

#include <cstring>
#include <new>

namespace {

// Built byte by byte, so p needs no alignment. Each byte is widened to uint32_t first, because
// shifting a top byte of 0x80 or more by 24 would overflow an int. The caller checks that four
// bytes are there.
int32_t readI32(const unsigned char* p) {
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                uint32_t{p[3]} << 24);
}
// The sign is kept: bytes FE FF give -2.
int16_t readI16(const unsigned char* p) {
    return static_cast<int16_t>(p[0] | p[1] << 8);
}
uint32_t readU32(const unsigned char* p) {
    return static_cast<uint32_t>(readI32(p));
}

// Bit 15 is ignored. The five bits are shifted up without filling the low three, so the largest
// value, 31, becomes 248.
uint32_t from555(unsigned v) {
    return ZImage::pack(((v >> 10) & 0x1F) << 3, ((v >> 5) & 0x1F) << 3, (v & 0x1F) << 3, 255);
}
// Green has six bits here and is shifted by two, so its 63 becomes 252 while red and blue end at
// 248.
uint32_t from565(unsigned v) {
    return ZImage::pack(((v >> 11) & 0x1F) << 3, ((v >> 5) & 0x3F) << 2, (v & 0x1F) << 3, 255);
}

// What the row loops need of one decode. Both pointers are borrowed: data is the whole file, so
// positions count from its start, and pixels stays owned by decode.
struct Layout {
    const unsigned char* data;
    size_t size;
    int width;
    int height;
    bool topDown;
    uint32_t* pixels;
    // Pixel row of the image for a stored row.
    uint32_t* row(int stored) const {
        // In a bottom-up file 4 rows high, stored row 0 is image row 3 and stored row 3 is image
        // row 0.
        int y = topDown ? stored : height - 1 - stored;
        return pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
    }
};

// Run-length data (8 or 4 bits a pixel). Stops at the end-of-bitmap code, when the rows
// are used up or when the data ends; never writes outside the image.
void decodeRle(const Layout& image, size_t start, const uint32_t* palette, bool fourBit) {
    const unsigned char* data = image.data;
    size_t pos = start;
    const size_t end = image.size;
    // Kept in 64 bits because the delta code adds to both without a check; put tests them before a
    // pixel is written.
    int64_t x = 0;
    int64_t y = 0;
    // Wraps to the next row when a further pixel arrives, not when the row fills. In an image 4
    // wide, four pixels leave x at 4 on the same row, so an end-of-line code that follows moves
    // down one row, not two. False means the rows are used up.
    auto put = [&](unsigned index) {
        if (x >= image.width) {
            x = 0;
            ++y;
        }
        if (y >= image.height)
            return false;
        image.row(static_cast<int>(y))[x] = palette[index & 0xFF];
        ++x;
        return true;
    };
    while (pos + 1 < end && y < image.height) {
        unsigned count = data[pos];
        unsigned value = data[pos + 1];
        pos += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i) {
                // A 4-bit run alternates the two halves of its byte, high half first: count 3 with
                // value 0x12 gives indexes 1, 2, 1.
                unsigned index = fourBit ? ((i & 1) ? value & 0x0F : value >> 4) : value;
                if (!put(index))
                    return;
            }
            continue;
        }
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            // Delta code: the next two bytes move the position right and down and leave the
            // skipped pixels at their fill colour. If x lands past the row, the next put starts a
            // new one; if y passes the last row, the loop ends.
            if (pos + 1 >= end)
                return;
            x += data[pos];
            y += data[pos + 1];
            pos += 2;
        } else {
            // Literal pixels, 3 to 255 of them. Five 4-bit pixels take (5 + 1) / 2 = 3 bytes. If
            // the data ends among them, those already placed stay.
            size_t bytes = fourBit ? (value + 1) / 2 : value;
            for (unsigned i = 0; i < value; ++i) {
                size_t at = pos + (fourBit ? i / 2 : i);
                if (at >= end)
                    return;
                unsigned index = fourBit ? ((i & 1) ? data[at] & 0x0F : data[at] >> 4) : data[at];
                if (!put(index))
                    return;
            }
            // Literal data is padded to an even length, so 3 bytes advance the position by 4.
            pos += bytes + (bytes & 1);
        }
    }
}

} // namespace

bool ZImageHandlerBmp::decode(const unsigned char* data, size_t size, ZImage& image) {
    // 18 bytes reach to the end of the header size at offset 14, the last field read before the
    // length is tested again.
    if (size < 18 || data[0] != 'B' || data[1] != 'M')
        return false;
    const int32_t dataOffset = readI32(data + 10);
    const int32_t headerSize = readI32(data + 14);
    int64_t width = 0;
    int64_t height = 0;
    int bits = 0;
    int32_t compression = 0;
    size_t paletteAt = 0;
    size_t entrySize = 4;
    // The 12-byte header has 16-bit dimensions, three-byte palette entries and no compression
    // field, so compression stays 0.
    if (headerSize == 12) {
        if (size < 26)
            return false;
        width = readI16(data + 18);
        height = readI16(data + 20);
        bits = readI16(data + 24);
        paletteAt = 26;
        entrySize = 3;
    } else if (headerSize < 40) {
        return false;
    } else {
        if (size < 54)
            return false;
        width = readI32(data + 18);
        height = readI32(data + 22);
        bits = readI16(data + 28);
        compression = readI32(data + 30);
        // The header size is at least 40 here, so the cast cannot turn a negative number into a
        // huge offset.
        paletteAt = 14 + static_cast<size_t>(headerSize);
    }
    // A negative height marks rows stored from the top down. Because height is 64 bits wide, even
    // the lowest 32-bit value can be negated.
    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    // Has to come before the dimensions are narrowed to int and multiplied. The offset test keeps
    // the subtraction for available from wrapping.
    if (!ZImageLimits::acceptable(width, height) || dataOffset < 0 || static_cast<size_t>(dataOffset) > size)
        return false;

    uint32_t masks[3] = {0, 0, 0};
    // The three channel masks follow the first 40 header bytes, at 54 to 65.
    if (compression == 3) {
        if (size < 66)
            return false;
        for (int i = 0; i < 3; ++i)
            masks[i] = readU32(data + 54 + 4 * i);
    }

    // The palette: 2, 16 or 256 entries as far as the file holds them.
    uint32_t palette[256];
    // Entries the file lacks stay opaque black, so an index beyond a short palette still has a
    // colour.
    for (uint32_t& p : palette)
        p = ZImage::pack(0, 0, 0, 255);
    uint32_t skipColour = 0;
    const int paletteEntries = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    for (int i = 0; i < paletteEntries; ++i) {
        size_t at = paletteAt + static_cast<size_t>(i) * entrySize;
        // The second test catches an offset that wrapped around.
        if (at + entrySize > size || at < paletteAt)
            break;
        palette[i] = ZImage::pack(data[at + 2], data[at + 1], data[at], 255);
    }
    if (paletteAt + 4 <= size && paletteAt >= 14)
        skipColour = readU32(data + paletteAt); // the first entry's bytes as they stand

    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    const size_t pixelCount = static_cast<size_t>(w) * static_cast<size_t>(h);
    bool hasAlpha = false;

    // Settled before allocation, so that the pixel loop has no unsupported case left to report.
    enum class Kind { Indexed, Rgb555, Rgb565, Bgr24, Bgra32, Xbgr32, Rle8, Rle4 } kind;
    if (compression == 0) {
        if (bits == 1 || bits == 4 || bits == 8)
            kind = Kind::Indexed;
        else if (bits == 16)
            kind = Kind::Rgb555;
        else if (bits == 24)
            kind = Kind::Bgr24;
        else if (bits == 32)
            kind = Kind::Bgra32, hasAlpha = true;
        else {
            DebugTrace("BMP: unsupported bit depth of %d for uncompressed data", bits);
            return false;
        }
    } else if (compression == 3) {
        if (bits == 16) {
            // Masks are compared as a whole set; a 16-bit file with another set is refused.
            if (masks[0] == 0x7C00 && masks[1] == 0x3E0 && masks[2] == 0x1F)
                kind = Kind::Rgb555;
            else if (masks[0] == 0xF800 && masks[1] == 0x7E0 && masks[2] == 0x1F)
                kind = Kind::Rgb565;
            else
                return false;
        } else if (bits == 32) {
            // These masks put red in the top byte and leave the lowest one unused, so such pixels
            // become opaque.
            if (masks[0] == 0xFF000000u && masks[1] == 0xFF0000 && masks[2] == 0xFF00)
                kind = Kind::Xbgr32;
            else if (masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF)
                kind = Kind::Bgra32, hasAlpha = true;
            else
                return false;
        } else {
            DebugTrace("BMP: unsupported bit depth of %d for bitfields method", bits);
            return false;
        }
    } else if (compression == 1) {
        if (bits != 8) {
            DebugTrace("BMP: unsupported bit depth of %d for RLE8 method", bits);
            return false;
        }
        kind = Kind::Rle8;
    } else if (compression == 2) {
        if (bits != 4) {
            DebugTrace("BMP: unsupported bit depth of %d for RLE4 method", bits);
            return false;
        }
        kind = Kind::Rle4;
    } else {
        DebugTrace("BMP: unsupported compression method %d", compression);
        return false;
    }

    // Rows are padded to 32 bits: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, so 12
    // bytes for 9 of colour.
    const int64_t stride = ((width * bits + 31) / 32) * 4;
    const size_t available = size - static_cast<size_t>(dataOffset);
    // This lets the row loop read without bounds tests. Run-length data has no size known
    // beforehand, and decodeRle tests each read instead.
    if (kind != Kind::Rle8 && kind != Kind::Rle4 && static_cast<uint64_t>(stride * height) > available)
        return false;

    std::unique_ptr<uint32_t[]> pixels(new (std::nothrow) uint32_t[pixelCount]);
    if (!pixels)
        return false;
    Layout layout{data, size, w, h, topDown, pixels.get()};

    if (kind == Kind::Rle8 || kind == Kind::Rle4) {
        // Run-length data may skip pixels or end early, so the whole array gets a defined value
        // first.
        for (size_t i = 0; i < pixelCount; ++i)
            pixels[i] = skipColour;
        decodeRle(layout, static_cast<size_t>(dataOffset), palette, kind == Kind::Rle4);
    } else {
        for (int r = 0; r < h; ++r) {
            const unsigned char* in =
                data + dataOffset + static_cast<size_t>(stride) * static_cast<size_t>(r);
            uint32_t* out = layout.row(r);
            for (int x = 0; x < w; ++x) {
                switch (kind) {
                case Kind::Indexed:
                    // The leftmost pixel is in the highest bits. At 1 bit, pixel 9 is in byte 1,
                    // shifted down by 7 - 1 = 6; at 4 bits, even pixels take the high half.
                    if (bits == 1)
                        out[x] = palette[(in[x >> 3] >> (7 - (x & 7))) & 1];
                    else if (bits == 4)
                        out[x] = palette[(x & 1) ? in[x >> 1] & 0x0F : in[x >> 1] >> 4];
                    else
                        out[x] = palette[in[x]];
                    break;
                case Kind::Rgb555:
                    out[x] = from555(in[2 * x] | in[2 * x + 1] << 8);
                    break;
                case Kind::Rgb565:
                    out[x] = from565(in[2 * x] | in[2 * x + 1] << 8);
                    break;
                case Kind::Bgr24:
                    out[x] = ZImage::pack(in[3 * x + 2], in[3 * x + 1], in[3 * x], 255);
                    break;
                case Kind::Bgra32:
                    out[x] = ZImage::pack(in[4 * x + 2], in[4 * x + 1], in[4 * x], in[4 * x + 3]);
                    break;
                case Kind::Xbgr32:
                    out[x] = ZImage::pack(in[4 * x + 3], in[4 * x + 2], in[4 * x + 1], 255);
                    break;
                default:
                    break;
                }
            }
        }
    }
    image.setPixels(w, h, hasAlpha, std::move(pixels));
    return true;
}

bool ZImageHandlerBmp::encode(std::unique_ptr<unsigned char[]>& output, int32_t& outputSize,
                              const ZImage& image, int) {
    const int width = image.getWidth();
    const int height = image.getHeight();
    const uint32_t* pixels = image.getPixels();
    // An image with no pixels (0 wide or 0 high) is the header alone; one whose pixels were
    // released keeps its size, and has nothing to read the rows from.
    if (width < 0 || height < 0 || width > 65535 || height > 65535 || (!pixels && width > 0 && height > 0))
        return false;
    const bool alpha = image.hasAlpha();
    // Without alpha a row is rounded up to a multiple of 4: width 5 gives (15 + 3) & ~3 = 16
    // bytes.
    const int64_t stride = alpha ? int64_t{width} * 4 : (int64_t{width} * 3 + 3) & ~int64_t{3};
    const int64_t fileSize = 54 + stride * height;
    // The size is handed back as int32_t. The product is formed in 64 bits, and with sides up to
    // 65535 it cannot overflow there.
    if (fileSize > INT32_MAX)
        return false;
    ZByteOutput out;
    out.reserve(static_cast<size_t>(fileSize));
    out.u8('B');
    out.u8('M');
    out.u32(static_cast<uint32_t>(fileSize));
    out.u16(0);
    out.u16(0);
    out.u32(54);
    out.u32(40);
    out.u32(static_cast<uint32_t>(width));
    // A positive height declares bottom-up rows, which is why the loop below starts at the last
    // one.
    out.u32(static_cast<uint32_t>(height));
    out.u16(1);
    out.u16(alpha ? 32 : 24);
    out.u32(0);
    out.u32(0);
    out.u32(2835);
    out.u32(2835);
    out.u32(0);
    out.u32(0);
    for (int y = height - 1; y >= 0; --y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            // Red is in the low byte of a pixel, so taking bits 16, 8 and 0 in turn writes blue,
            // green, red.
            out.u8(p >> 16);
            out.u8(p >> 8);
            out.u8(p);
            if (alpha)
                out.u8(p >> 24);
        }
        // Fills up to the stride: at width 5, pad runs from 15 to 16 and adds one zero byte. Rows
        // with alpha are multiples of 4 already.
        for (int64_t pad = int64_t{width} * 3; !alpha && pad < stride; ++pad)
            out.u8(0);
    }
    return out.release(output, outputSize);
}
