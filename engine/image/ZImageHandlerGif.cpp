/*
 * Decodes the first picture of a GIF onto an opaque canvas. The decoder walks the blocks up to the
 * first image descriptor, collecting colour tables in one palette, then points the byte reader at
 * the compressed data. From there decodeLzw draws codes from readCode, which draws bytes from
 * readByte, and they share their position and bit buffer through members. Nothing resets the bit
 * buffer, block count or end flag, so an instance can decode once. A code stream that breaks off
 * still succeeds, with background colour where no pixel was placed.
 */
#include "engine/image/ZImageHandlerGif.h"

#include "engine/image/ZImage.h"
#include "engine/image/ZImageLimits.h"
#include "engine/system/DebugTrace.h"

#include <algorithm>
#include <new>

namespace {

int readU16(const unsigned char* p) {
    return p[0] | p[1] << 8;
}

// Row order of an image: plain, or the four interlace passes.
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    // Starts and steps of the passes. For 10 rows they give 0, 8, then 4, then 2, 6, then 1, 3, 5,
    // 7, 9. Each row comes up once, so the list has exactly height entries, which decodeLzw relies
    // on.
    static const int kStart[4] = {0, 4, 2, 1};
    static const int kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            rows.push_back(y);
    return rows;
}

} // namespace

ZImageHandlerGif::ZImageHandlerGif() : prefix_(kTableSize, 0), suffix_(kTableSize, 0) {}

bool ZImageHandlerGif::encode(std::unique_ptr<unsigned char[]>&, int32_t&, const ZImage&, int) {
    DebugTrace("GIF: encoding isn't supported");
    return false;
}

// Hides the sub-blocks, each a count byte followed by that many bytes, and returns the data as one
// stream. At the end of the data it sets end_ and returns -1.
int ZImageHandlerGif::readByte() {
    if (blockLeft_ == 0) {
        if (position_ >= end_of_data_) {
            end_ = true;
            return -1;
        }
        blockLeft_ = *position_++;
        // A count of 0 is taken as 256; left at 0 it would drop to -1 below, and the test for a
        // new block would not match again.
        if (blockLeft_ == 0)
            blockLeft_ = 256;
    }
    // Tested again because the count byte may have been the last byte of the data.
    if (position_ >= end_of_data_) {
        end_ = true;
        return -1;
    }
    --blockLeft_;
    return *position_++;
}

int ZImageHandlerGif::readCode() {
    // Codes are packed from the lowest bit up and may straddle bytes. With 9-bit codes, bytes 01
    // 03 make 0x301: the code is 0x101 = 257, and the 7 bits left over hold 1. At most 11 bits
    // wait when a byte is added, so 32 bits are plenty.
    while (bitCount_ < codeSize_) {
        int byte = readByte();
        if (byte < 0)
            return -1;
        bits_ |= static_cast<uint32_t>(byte) << bitCount_;
        bitCount_ += 8;
    }
    int code = static_cast<int>(bits_ & ((1u << codeSize_) - 1));
    bits_ >>= codeSize_;
    bitCount_ -= codeSize_;
    return code;
}

void ZImageHandlerGif::decodeLzw(uint32_t* canvas, int canvasWidth, const uint32_t* palette, int left,
                                 int top, int width, int height, bool interlaced) {
    // The rectangle must lie inside the canvas, and palette must have 256 entries; neither is
    // checked here.
    if (position_ >= end_of_data_)
        return;
    const int minimum = *position_++;
    // Codes are at most 12 bits wide: from a starting size of 12 on the clear code is 4096, and a
    // code defining itself would walk the 4096-entry tables past their end. A size of 0 (clear
    // code 1, first codes 1 bit wide) decodes like any other.
    if (minimum > 11) {
        DebugTrace("GIF: invalid LZW code");
        return;
    }
    // With a minimum of 8 the clear code is 256, the end code 257, codes start 9 bits wide and the
    // first free entry is 258.
    clearCode_ = 1 << minimum;
    const int endCode = clearCode_ + 1;
    initialCodeSize_ = minimum + 1;
    codeSize_ = initialCodeSize_;
    largestCode_ = (1 << codeSize_) - 1;
    int nextCode = clearCode_ + 2;

    const std::vector<int> rows = rowOrder(height, interlaced);
    const int64_t total = int64_t{width} * height;
    int64_t placed = 0;
    int column = 0;
    size_t rowIndex = 0;
    auto place = [&](unsigned index) {
        // Surplus pixels are dropped, which keeps rowIndex within rows when a string runs past the
        // end of the picture.
        if (placed >= total)
            return;
        canvas[static_cast<size_t>(top + rows[rowIndex]) * static_cast<size_t>(canvasWidth) +
               static_cast<size_t>(left + column)] = palette[index & 0xFF];
        ++placed;
        if (++column == width) {
            column = 0;
            ++rowIndex;
        }
    };

    std::vector<unsigned char> stack(kTableSize);
    // The value is not looked at: the variables above already stand as they do after a clear.
    readCode(); // the leading clear code
    bool first = true;
    int previous = 0;
    unsigned firstChar = 0;
    while (placed < total && !end_) {
        int code = readCode();
        if (code < 0 || code == endCode)
            break;
        // The tables are not wiped. Setting nextCode back is enough, as entries are defined anew
        // from there.
        if (code == clearCode_) {
            codeSize_ = initialCodeSize_;
            largestCode_ = (1 << codeSize_) - 1;
            nextCode = clearCode_ + 2;
            first = true;
            continue;
        }
        // The first code after a clear is placed as it is and adds no entry, since there is no
        // earlier string to extend.
        if (first) {
            place(static_cast<unsigned>(code));
            firstChar = static_cast<unsigned>(code) & 0xFF;
            previous = code;
            first = false;
            continue;
        }
        if (code > nextCode) {
            DebugTrace("GIF: invalid LZW code");
            break;
        }
        // Build the string backwards on the stack.
        int depth = 0;
        int walk = code;
        bool overflow = false;
        // The code names the entry about to be made: the previous string plus its own first byte.
        // That byte comes last, so it goes on the stack first. With clear code 4, codes 1 and 6
        // give 1, then 1 1.
        if (code == nextCode) {
            stack[depth++] = static_cast<unsigned char>(firstChar);
            walk = previous;
        }
        while (walk >= clearCode_) {
            // The first code after a clear is not compared with the clear code, so an entry can
            // end up naming itself as its prefix. The depth limit ends such a walk.
            if (depth >= kTableSize || walk >= kTableSize) {
                overflow = true;
                break;
            }
            stack[depth++] = suffix_[static_cast<size_t>(walk)];
            walk = prefix_[static_cast<size_t>(walk)];
        }
        if (overflow || depth >= kTableSize) {
            DebugTrace("GIF: stack overflow");
            break;
        }
        // What remains is a plain colour index, the first byte of the string, and it is the first
        // to be popped.
        stack[depth++] = static_cast<unsigned char>(walk);
        const unsigned stringFirst = stack[depth - 1];
        while (depth > 0)
            place(stack[--depth]);
        // The new entry is the previous string plus the first byte of this one. At 4096 entries
        // the table stays as it is until a clear code.
        if (nextCode < kTableSize) {
            prefix_[static_cast<size_t>(nextCode)] = previous;
            suffix_[static_cast<size_t>(nextCode)] = static_cast<unsigned char>(stringFirst);
            ++nextCode;
            // Codes widen as soon as the next entry no longer fits: when nextCode reaches 512, 9
            // bits become 10. At 12 bits the width stays.
            if (nextCode > largestCode_ && codeSize_ < 12) {
                ++codeSize_;
                largestCode_ = (1 << codeSize_) - 1;
            }
        }
        firstChar = stringFirst;
        previous = code;
    }
}

bool ZImageHandlerGif::decode(const unsigned char* data, size_t size, ZImage& image) {
    if (size < 13 || data[0] != 'G' || data[1] != 'I' || data[2] != 'F')
        return false;
    const int screenWidth = readU16(data + 6);
    const int screenHeight = readU16(data + 8);
    const unsigned screenFlags = data[10];
    const unsigned background = data[11];

    uint32_t palette[256];
    // A grey ramp stands in where the file has no table, and fills the entries above a short one.
    for (unsigned i = 0; i < 256; ++i)
        palette[i] = ZImage::pack(i, i, i, 255);
    auto readTable = [&](size_t at, unsigned flags) -> bool {
        const size_t entries = size_t{1} << ((flags & 7) + 1);
        // Comparing size with at first keeps the subtraction from wrapping. A flag value of 2
        // means 8 entries, so 24 bytes.
        if (size < at || size - at < 3 * entries)
            return false;
        for (size_t i = 0; i < entries; ++i)
            palette[i] = ZImage::pack(data[at + 3 * i], data[at + 3 * i + 1], data[at + 3 * i + 2], 255);
        return true;
    };
    size_t pos = 13;
    if (screenFlags & 0x80) {
        if (!readTable(pos, screenFlags))
            return false;
        pos += 3 * (size_t{1} << ((screenFlags & 7) + 1));
    }

    while (pos < size) {
        const unsigned char kind = data[pos];
        if (kind == 0x21) {
            if (pos + 1 >= size)
                return false;
            if (data[pos + 1] == 0xF9) {
                if (pos + 2 >= size)
                    return false;
                // Skips two marker bytes, the count byte, the counted bytes and the closing zero:
                // a count of 4 moves on by 8. A position past the end stops the outer loop, and
                // the decode fails.
                pos += size_t{data[pos + 2]} + 4;
                continue;
            }
            pos += 2;
            // Other extensions are a chain of counted sub-blocks, ended by one of length 0.
            while (true) {
                if (pos >= size)
                    return false;
                const size_t length = data[pos];
                pos += 1 + length;
                if (length == 0)
                    break;
            }
            continue;
        }
        if (kind != 0x2C)
            return false;
        if (size - pos < 10)
            return false;
        const int left = readU16(data + pos + 1);
        const int top = readU16(data + pos + 3);
        const int width = readU16(data + pos + 5);
        const int height = readU16(data + pos + 7);
        const unsigned flags = data[pos + 9];
        pos += 10;
        // A local table overwrites the palette in place; entries beyond its length keep their
        // earlier colours.
        if (flags & 0x80) {
            if (!readTable(pos, flags))
                return false;
            pos += 3 * (size_t{1} << ((flags & 7) + 1));
        }
        // The canvas grows to hold a picture that sticks out of the screen: screen width 100 with
        // a picture 20 wide at 90 gives 110. decodeLzw writes without bounds tests and depends on
        // this.
        const int canvasWidth = std::max(screenWidth, left + width);
        const int canvasHeight = std::max(screenHeight, top + height);
        if (!ZImageLimits::acceptable(canvasWidth, canvasHeight))
            return false;
        const size_t count = static_cast<size_t>(canvasWidth) * static_cast<size_t>(canvasHeight);
        std::unique_ptr<uint32_t[]> canvas(new (std::nothrow) uint32_t[count]);
        if (!canvas)
            return false;
        std::fill(canvas.get(), canvas.get() + count, palette[background]);
        position_ = data + std::min(pos, size);
        end_of_data_ = data + size;
        decodeLzw(canvas.get(), canvasWidth, palette, left, top, width, height, (flags & 0x40) != 0);
        image.setPixels(canvasWidth, canvasHeight, false, std::move(canvas));
        return true;
    }
    return false;
}
