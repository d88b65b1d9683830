/*
 * Builds picture files in memory and checks what ZImage makes of them. A builder takes pixels,
 * samples or raw header fields and returns a whole file or a piece of one as Bytes, which a test
 * can put into DecodeCase rows for runDecodeTable to decode and compare. The byte-by-byte builders
 * do not check their arguments, so a test can also make files with impossible headers. Pixels are
 * 32-bit values with red in the low byte, and decoded ones are compared exactly.
 */
#pragma once
#include "support/TempFolder.h"
#include "support/TraceCapture.h"
// Image files made inside the tests: BMP, TGA and GIF written byte by byte, PNG, JPEG and
// WebP through their libraries, CgBI files with raw deflate and correct checksums.
#include "engine/image/ZImage.h"
#include "platform/system/TraceSink.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include <webp/encode.h>

#include <gtest/gtest.h>

namespace fixtures {

using testsupport::TraceCapture;

using Bytes = std::vector<unsigned char>;

// Little-endian byte writer.
class Writer {
public:
    // Keeps only the low 8 bits of v and drops the rest silently. Each writer method returns the
    // object itself, so that fields can be chained in file order.
    Writer& u8(unsigned v) {
        bytes.push_back(static_cast<unsigned char>(v));
        return *this;
    }
    Writer& u16(unsigned v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    // Low half first, and u16 writes its low byte first: 0x12345678 becomes 78 56 34 12.
    Writer& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    // The terminating zero is not written, so "BM" takes exactly two bytes.
    Writer& str(const char* s) {
        while (*s)
            u8(static_cast<unsigned char>(*s++));
        return *this;
    }
    Writer& fill(size_t n, unsigned v) {
        bytes.insert(bytes.end(), n, static_cast<unsigned char>(v));
        return *this;
    }
    Writer& raw(const Bytes& b) {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return *this;
    }
    Bytes bytes;
};

// Components must be at most 255, as a larger one would spill into its neighbour. rgba(1, 2, 3)
// gives 0xFF030201.
constexpr uint32_t rgba(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
    return r | g << 8 | b << 16 | a << 24;
}

// BMP with a 40-byte information header; the pixel data follows the palette and masks.
inline Bytes bmp(int32_t width, int32_t height, int bits, int32_t compression, const Bytes& palette,
                 const Bytes& pixels, const std::vector<uint32_t>& masks = {}) {
    Writer w;
    // 54 is the 14-byte file header plus the 40-byte information header. Three masks and no
    // palette put the pixels at 54 + 12 = 66.
    const uint32_t offset = 54 + static_cast<uint32_t>(masks.size() * 4 + palette.size());
    w.str("BM").u32(offset + static_cast<uint32_t>(pixels.size())).u32(0).u32(offset);
    // Signed sizes keep their bit pattern, so a height of -2 is stored as 0xFFFFFFFE, which is how
    // a BMP marks rows running from top to bottom.
    w.u32(40)
        .u32(static_cast<uint32_t>(width))
        .u32(static_cast<uint32_t>(height))
        .u16(1)
        .u16(static_cast<unsigned>(bits));
    // The last two zeros are the colour counts; zero colours used means a full palette for the bit
    // depth.
    w.u32(static_cast<uint32_t>(compression)).u32(0).u32(2835).u32(2835).u32(0).u32(0);
    for (uint32_t m : masks)
        w.u32(m);
    w.raw(palette).raw(pixels);
    return w.bytes;
}

// TGA header followed by whatever the caller gives.
inline Bytes tga(int mapType, int imageType, int mapLength, int mapBits, int width, int height, int depth,
                 int descriptor, const Bytes& rest) {
    // The first byte, the length of the identification field, is 0, so rest begins directly after
    // the 18-byte header. Sizes are cut to 16 bits: -1 is stored as 0xFFFF.
    Writer w;
    w.u8(0).u8(static_cast<unsigned>(mapType)).u8(static_cast<unsigned>(imageType)).u16(0);
    w.u16(static_cast<unsigned>(mapLength) & 0xFFFF).u8(static_cast<unsigned>(mapBits)).u16(0).u16(0);
    w.u16(static_cast<unsigned>(width) & 0xFFFF).u16(static_cast<unsigned>(height) & 0xFFFF);
    w.u8(static_cast<unsigned>(depth)).u8(static_cast<unsigned>(descriptor)).raw(rest);
    return w.bytes;
}

// Packs GIF codes least-significant bit first into data sub-blocks.
class GifCodes {
public:
    // The code must fit in size bits, or its upper bits would be mixed into the next code. Putting
    // 256 with 9 bits emits 0x00 and leaves a single 1 bit; a following 5 is shifted up by one to
    // give 0x0B, with two bits left over.
    void put(unsigned code, int size) {
        acc_ |= static_cast<uint64_t>(code) << bits_;
        bits_ += size;
        while (bits_ >= 8) {
            data_.push_back(static_cast<unsigned char>(acc_));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }
    // Flushes the last partial byte, padded with zero bits, then cuts the data into sub-blocks
    // with a length byte in front of each. 600 bytes become blocks of 255, 255 and 90. The final
    // zero length ends the data.
    Bytes blocks() {
        if (bits_ > 0) {
            data_.push_back(static_cast<unsigned char>(acc_));
            acc_ = 0;
            bits_ = 0;
        }
        Bytes out;
        for (size_t i = 0; i < data_.size(); i += 255) {
            size_t n = std::min<size_t>(255, data_.size() - i);
            out.push_back(static_cast<unsigned char>(n));
            out.insert(out.end(), data_.begin() + static_cast<std::ptrdiff_t>(i),
                       data_.begin() + static_cast<std::ptrdiff_t>(i + n));
        }
        out.push_back(0);
        return out;
    }

private:
    Bytes data_;
    uint64_t acc_ = 0;
    // Count of waiting bits in acc_, below 8 between calls because put writes out every full byte.
    int bits_ = 0;
};

// Image data with minimum code size 8 that never lets the table grow past 9-bit codes:
// one root code per pixel and a clear code often enough.
inline Bytes gifPlainData(const std::vector<unsigned>& indices) {
    GifCodes codes;
    // The leading 8 is the minimum code size, which makes 256 the clear code and 257 the end code.
    // Indices must therefore stay below 256.
    Bytes out{8};
    codes.put(256, 9);
    int sinceClear = 0;
    for (unsigned index : indices) {
        // A decoder adds a table entry for each code after the first, starting at 258. 250 codes
        // add 249 entries, up to 506, which stays short of the 512 where codes would widen to 10
        // bits.
        if (sinceClear == 250) {
            codes.put(256, 9);
            sinceClear = 0;
        }
        codes.put(index, 9);
        ++sinceClear;
    }
    codes.put(257, 9);
    Bytes blocks = codes.blocks();
    out.insert(out.end(), blocks.begin(), blocks.end());
    return out;
}

// The flags byte goes out unchanged, so a caller who sets the local table bit must append that
// table before the image data.
inline Bytes gifImageDescriptor(int left, int top, int width, int height, unsigned flags) {
    Writer w;
    w.u8(0x2C)
        .u16(static_cast<unsigned>(left))
        .u16(static_cast<unsigned>(top))
        .u16(static_cast<unsigned>(width));
    w.u16(static_cast<unsigned>(height)).u8(flags);
    return w.bytes;
}

// A GIF with a 4-colour global table: 0 black, 1 red, 2 green, 3 blue.
inline Bytes gifHeader(int screenWidth, int screenHeight, unsigned background) {
    Writer w;
    w.str("GIF89a").u16(static_cast<unsigned>(screenWidth)).u16(static_cast<unsigned>(screenHeight));
    // The top bit announces a global table and the low bits give its size, 2^(1+1) = 4 colours,
    // matching the 12 bytes written next. Image blocks and the trailer are left to the caller.
    w.u8(0x80 | 0x01).u8(background).u8(0);
    w.u8(0).u8(0).u8(0).u8(255).u8(0).u8(0).u8(0).u8(255).u8(0).u8(0).u8(0).u8(255);
    return w.bytes;
}

// Input of png(). rows must hold height rows of equal length, already packed for the bit depth; an
// empty palette or transparency leaves out its chunk.
struct PngPlan {
    int width = 0;
    int height = 0;
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;
    std::vector<png_byte> transparency;
    Bytes rows; // packed rows as the library takes them
};

// The library calls this many times per file, and the pointer it hands back is the Bytes given to
// png_set_write_fn.
inline void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

inline Bytes png(const PngPlan& plan) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A library error jumps back here. The empty result is then caught by the check for an empty
    // file in runDecodeTable.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, pngWrite, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(plan.width), static_cast<png_uint_32>(plan.height),
                 plan.bitDepth, plan.colourType, plan.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!plan.palette.empty())
        png_set_PLTE(png, info, plan.palette.data(), static_cast<int>(plan.palette.size()));
    if (!plan.transparency.empty())
        png_set_tRNS(png, info, plan.transparency.data(), static_cast<int>(plan.transparency.size()),
                     nullptr);
    png_write_info(png, info);
    // The row length comes from the buffer and not from the width, so packed depths need no
    // special case: five 4-bit pixels take 3 bytes. The height must be above 0.
    const size_t rowBytes = plan.rows.size() / static_cast<size_t>(plan.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < plan.height; ++y)
        rows.push_back(const_cast<png_bytep>(plan.rows.data() + static_cast<size_t>(y) * rowBytes));
    // This call runs all passes of an interlaced image itself, which is why it needs the whole row
    // table at once.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// PNG stores its numbers high byte first, the reverse of Writer.
inline void putBe32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

inline void pngChunk(Bytes& out, const char* type, const Bytes& body) {
    putBe32(out, static_cast<uint32_t>(body.size()));
    // The checksum covers the type and the body but not the length, so it starts here. An empty
    // body still gives a 12-byte chunk.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    putBe32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// A CgBI file: blue-green-red-alpha rows with premultiplied colours, raw deflate.
inline Bytes cgbiPng(int width, int height, const std::vector<uint32_t>& straight, size_t cgbiLength = 4) {
    Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The marker chunk stands before IHDR. Its length can be varied to test how the decoder takes
    // an unusual one.
    pngChunk(out, "CgBI", Bytes(cgbiLength, 0x20));
    Bytes header;
    putBe32(header, static_cast<uint32_t>(width));
    putBe32(header, static_cast<uint32_t>(height));
    // 8 bits per sample and colour type 6, which is colour with alpha; the three zeros are the
    // compression, filter and interlace methods.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    pngChunk(out, "IHDR", header);
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < width; ++x) {
            uint32_t p = straight[static_cast<size_t>(y * width + x)];
            unsigned r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF, a = p >> 24;
            // The division rounds down, so 200 at alpha 128 is stored as 100, and undoing it gives
            // about 199. Expected pixels must allow for this loss unless alpha is 255.
            raw.insert(raw.end(),
                       {static_cast<unsigned char>(b * a / 255), static_cast<unsigned char>(g * a / 255),
                        static_cast<unsigned char>(r * a / 255), static_cast<unsigned char>(a)});
        }
    }
    z_stream z{};
    // Negative window bits make zlib write raw deflate, without its header and checksum.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // The bound is large enough for a single deflate call with Z_FINISH to complete; the buffer is
    // cut to total_out afterwards.
    Bytes compressed(deflateBound(&z, raw.size()));
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = compressed.data();
    z.avail_out = static_cast<uInt>(compressed.size());
    deflate(&z, Z_FINISH);
    compressed.resize(z.total_out);
    deflateEnd(&z);
    // Split the data over two chunks, as such files often do.
    size_t half = compressed.size() / 2;
    pngChunk(out, "IDAT", Bytes(compressed.begin(), compressed.begin() + static_cast<std::ptrdiff_t>(half)));
    pngChunk(out, "IDAT", Bytes(compressed.begin() + static_cast<std::ptrdiff_t>(half), compressed.end()));
    pngChunk(out, "IEND", {});
    return out;
}

// A JPEG made by the library from raw samples of the given colour space.
inline Bytes jpeg(int width, int height, int components, J_COLOR_SPACE space, const Bytes& samples,
                  int quality = 90, bool progressive = false) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    // The standard handler ends the process on a library error, so the arguments must describe a
    // picture the library accepts. It must be in place before jpeg_create_compress.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, the library allocates the output itself. The pointer and size
    // are final only after jpeg_finish_compress, and the buffer has to be released with free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // The defaults depend on in_color_space, so that is set first; quality and progression come
    // later because this call would reset them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // A sample buffer of one row stands for every row.
    const bool oneRow = samples.size() == static_cast<size_t>(width * components);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(
            samples.data() + (oneRow ? 0 : cinfo.next_scanline * static_cast<size_t>(width * components)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// A smooth test picture: gradients that survive lossy coding well.
inline std::vector<uint32_t> gradient(int width, int height, bool alpha) {
    // Red runs from 0 to 255 across, green from 0 to 255 down, and alpha, if wanted, along the
    // diagonal. The std::max calls keep a side of one pixel from dividing by zero.
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(
                rgba(static_cast<unsigned>(x * 255 / std::max(1, width - 1)),
                     static_cast<unsigned>(y * 255 / std::max(1, height - 1)), 128,
                     alpha ? static_cast<unsigned>((x + y) * 255 / std::max(1, width + height - 2)) : 255));
    return pixels;
}

inline void setImage(ZImage& image, int width, int height, bool alpha, const std::vector<uint32_t>& pixels) {
    // setPixels takes over the array, so the image gets a copy and the caller's vector stays
    // usable. It must hold width * height pixels.
    auto copy = std::make_unique<uint32_t[]>(pixels.size());
    std::copy(pixels.begin(), pixels.end(), copy.get());
    image.setPixels(width, height, alpha, std::move(copy));
}

inline std::vector<uint32_t> pixelsOf(const ZImage& image) {
    const uint32_t* p = image.getPixels();
    if (!p)
        return {};
    return std::vector<uint32_t>(p, p + static_cast<size_t>(image.getWidth()) *
                                            static_cast<size_t>(image.getHeight()));
}

inline Bytes webpLossless(int width, int height, const std::vector<uint32_t>& pixels) {
    uint8_t* output = nullptr;
    // The cast works because red is the low byte, which lies first in little-endian memory, giving
    // the R, G, B, A order the encoder reads. A failed encode returns size 0 and so empty Bytes.
    size_t size = WebPEncodeLosslessRGBA(reinterpret_cast<const uint8_t*>(pixels.data()), width, height,
                                         width * 4, &output);
    Bytes out(output, output + size);
    WebPFree(output);
    return out;
}

inline Bytes webpLossyRgb(int width, int height, const Bytes& rgb) {
    uint8_t* output = nullptr;
    size_t size = WebPEncodeRGB(rgb.data(), width, height, width * 3, 90, &output);
    Bytes out(output, output + size);
    WebPFree(output);
    return out;
}

// One row of a decoder's table: the file, whether it decodes, and what comes out.
struct DecodeCase {
    std::string label;
    Bytes file;
    // When false, the size, alpha flag and pixels below are not looked at.
    bool ok;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<uint32_t> pixels = {};
    // Text the captured trace must contain; left empty, the trace is not checked.
    std::string trace = {};
};

// Decodes every case as the given image type and checks the outcome, the trace and, for a
// decoded image, its size, alpha flag and pixels.
inline void runDecodeTable(int type, const std::vector<DecodeCase>& cases) {
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_FALSE(c.file.empty());
        // The capture has to exist before decode runs. Both it and the image are new for each
        // case, so nothing carries over from the one before.
        TraceCapture trace;
        ZImage image;
        ASSERT_EQ(image.decode(type, c.file.data(), c.file.size()), c.ok);
        if (!c.trace.empty()) {
            EXPECT_TRUE(trace.contains(c.trace)) << c.trace;
        }
        if (!c.ok) {
            // A failed decode must not leave a partly filled picture behind.
            EXPECT_EQ(image.getPixels(), nullptr);
            continue;
        }
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        EXPECT_EQ(image.hasAlpha(), c.hasAlpha);
        EXPECT_EQ(pixelsOf(image), c.pixels);
    }
}

} // namespace fixtures
