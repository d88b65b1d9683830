// Damaged and hostile pictures, read through ZImage as the game reads them. What a decoder
// can tell from the header and the data it has is checked before the picture is allocated;
// formats whose compression legitimately turns a few bytes into a large picture still decode,
// up to the size limit. This program counts its own allocations to see the difference.
#include "../ImageFixtures.h"
#include "support/CountingAllocator.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

namespace hostileinputtest {
namespace {

using fixtures::Bytes;

constexpr int kSide = 4096; // the largest square picture the limits allow

Bytes zlibOf(const Bytes& raw) {
    uLongf length = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(length);
    compress2(out.data(), &length, raw.data(), static_cast<uLong>(raw.size()), 9);
    out.resize(length);
    return out;
}

// A PNG whose header declares the size and whose image data is what the caller gives.
Bytes pngDeclaring(int width, int height, int bitDepth, int colourType, const Bytes& imageData) {
    Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    fixtures::putBe32(header, static_cast<uint32_t>(width));
    fixtures::putBe32(header, static_cast<uint32_t>(height));
    header.insert(header.end(),
                  {static_cast<unsigned char>(bitDepth), static_cast<unsigned char>(colourType), 0, 0, 0});
    fixtures::pngChunk(out, "IHDR", header);
    fixtures::pngChunk(out, "IDAT", imageData);
    fixtures::pngChunk(out, "IEND", {});
    return out;
}

size_t find(const Bytes& bytes, const char* text) {
    const size_t n = std::strlen(text);
    for (size_t i = 0; i + n <= bytes.size(); ++i)
        if (std::memcmp(bytes.data() + i, text, n) == 0)
            return i;
    ADD_FAILURE() << "no " << text;
    return 0;
}

// A small real WebP file made to declare kSide x kSide, then cut to its first half while its
// headers still promise the whole.
Bytes truncatedWebp(bool lossless) {
    const std::vector<uint32_t> pixels = fixtures::gradient(64, 64, false);
    Bytes file;
    if (lossless) {
        file = fixtures::webpLossless(64, 64, pixels);
        // After the signature byte: 14 bits of width - 1, then 14 bits of height - 1.
        const size_t at = find(file, "VP8L") + 9;
        uint32_t bits = uint32_t{file[at]} | uint32_t{file[at + 1]} << 8 | uint32_t{file[at + 2]} << 16 |
                        uint32_t{file[at + 3]} << 24;
        bits = (bits & ~0x0FFFFFFFu) | (kSide - 1) | (kSide - 1) << 14;
        for (int i = 0; i < 4; ++i)
            file[at + static_cast<size_t>(i)] = static_cast<unsigned char>(bits >> (8 * i));
    } else {
        Bytes rgb;
        for (uint32_t p : pixels)
            rgb.insert(rgb.end(), {static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 8),
                                   static_cast<unsigned char>(p >> 16)});
        file = fixtures::webpLossyRgb(64, 64, rgb);
        // After the frame tag and the start code: 14 bits of width, then of height.
        const size_t at = find(file, "VP8 ") + 8 + 6;
        file[at] = kSide & 0xFF, file[at + 1] = kSide >> 8;
        file[at + 2] = kSide & 0xFF, file[at + 3] = kSide >> 8;
    }
    file.resize(file.size() / 2);
    return file;
}

// A lossy WebP whose container is whole but whose frame claims a first partition larger than
// the frame.
Bytes webpWithOversizedPartition() {
    const std::vector<uint32_t> pixels = fixtures::gradient(16, 16, false);
    Bytes rgb;
    for (uint32_t p : pixels)
        rgb.insert(rgb.end(), {static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 8),
                               static_cast<unsigned char>(p >> 16)});
    Bytes file = fixtures::webpLossyRgb(16, 16, rgb);
    const size_t frame = find(file, "VP8 ") + 8;
    const uint32_t tag =
        uint32_t{file[frame]} | uint32_t{file[frame + 1]} << 8 | uint32_t{file[frame + 2]} << 16;
    const uint32_t bigger = (tag & 0x1F) | (0x7FFFFu << 5);
    for (int i = 0; i < 3; ++i)
        file[frame + static_cast<size_t>(i)] = static_cast<unsigned char>(bigger >> (8 * i));
    file[frame + 6] = kSide & 0xFF, file[frame + 7] = kSide >> 8;
    file[frame + 8] = kSide & 0xFF, file[frame + 9] = kSide >> 8;
    return file;
}

struct Case {
    std::string label;
    int type;
    Bytes file;
};

TEST(ZImageHostileInput, DataTooShortForTheDeclaredPictureIsRefusedBeforeAllocating) {
    const Bytes greyPalette(256 * 4, 0x40);
    const Bytes someData(64, 0x11);
    const std::vector<Case> cases = {
        {"uncompressed 24-bit BMP", ZImage::kBmp, fixtures::bmp(kSide, kSide, 24, 0, {}, someData)},
        {"8-bit palette BMP", ZImage::kBmp, fixtures::bmp(kSide, kSide, 8, 0, greyPalette, someData)},
        {"1-bit palette BMP", ZImage::kBmp, fixtures::bmp(kSide, -kSide, 1, 0, Bytes(8, 0), someData)},
        {"uncompressed TGA", ZImage::kTga, fixtures::tga(0, 2, 0, 0, kSide, kSide, 32, 0, someData)},
        {"run-length TGA", ZImage::kTga, fixtures::tga(0, 10, 0, 0, kSide, kSide, 24, 0, someData)},
        {"colour PNG", ZImage::kPng, pngDeclaring(kSide, kSide, 8, 6, zlibOf(Bytes(1000, 0)))},
        {"1-bit grey PNG", ZImage::kPng, pngDeclaring(kSide, kSide, 1, 0, zlibOf(Bytes(1000, 0)))},
        {"truncated lossless WebP", ZImage::kWebp, truncatedWebp(true)},
        {"truncated lossy WebP", ZImage::kWebp, truncatedWebp(false)},
        {"lossy WebP with a partition past its frame", ZImage::kWebp, webpWithOversizedPartition()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::PeakAllocation peak;
        ZImage image;
        EXPECT_FALSE(image.decode(c.type, c.file.data(), c.file.size()));
        EXPECT_EQ(image.getPixels(), nullptr);
        EXPECT_LT(peak.bytes(), size_t{1} << 20);
    }
}

TEST(ZImageHostileInput, CompressionThatExpandsFarStillDecodesWithinTheSizeLimit) {
    const Bytes rlePalette(256 * 4, 0x20);
    const Bytes endOfBitmap = {0, 1};
    auto gif = [](int screenWidth, int screenHeight) {
        Bytes out = fixtures::gifHeader(screenWidth, screenHeight, 2);
        for (const Bytes& part : {fixtures::gifImageDescriptor(0, 0, 1, 1, 0), fixtures::gifPlainData({1})})
            out.insert(out.end(), part.begin(), part.end());
        out.push_back(0x3B);
        return out;
    };
    // The most a deflate stream can expand: a picture of zeros compressed as hard as zlib can.
    const int pngSide = 2048;
    Bytes zeros(static_cast<size_t>(pngSide) * (pngSide + 1), 0); // each row: filter byte, pixels
    const struct {
        std::string label;
        int type;
        Bytes file;
        bool ok;
        int width, height;
    } cases[] = {
        {"run-length BMP ending at once", ZImage::kBmp,
         fixtures::bmp(kSide, kSide, 8, 1, rlePalette, endOfBitmap), true, kSide, kSide},
        {"run-length BMP past the limit", ZImage::kBmp,
         fixtures::bmp(kSide + 1, kSide, 8, 1, rlePalette, endOfBitmap), false, 0, 0},
        {"GIF of one pixel on a large screen", ZImage::kGif, gif(kSide, kSide), true, kSide, kSide},
        {"GIF screen past the limit", ZImage::kGif, gif(kSide + 1, kSide), false, 0, 0},
        {"PNG compressed as far as deflate goes", ZImage::kPng,
         pngDeclaring(pngSide, pngSide, 8, 0, zlibOf(zeros)), true, pngSide, pngSide},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ZImage image;
        ASSERT_EQ(image.decode(c.type, c.file.data(), c.file.size()), c.ok);
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
    }
}

} // namespace
} // namespace hostileinputtest
