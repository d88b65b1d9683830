/*
 * Exercises ZImage through its public calls: format detection, resizing, encoding and decoding.
 * Most encoder checks follow one path: fill an image with known pixels, encode it into a buffer
 * that the caller then owns, inspect chosen bytes, and decode the buffer into a second image for
 * comparison. Pixels are packed with red in the lowest byte and alpha in the highest, top row
 * first. Each test builds its own images, so the tests can run in any order.
 */
#include "ImageFixtures.h"

#include "engine/image/ZImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using fixtures::rgba;

// The text after the last dot decides, in upper or lower case: a.b.png is 3, d.png.bak is unknown
// and gives -1. Only the exact spellings count, so .jpg gives 1 but .jpeg gives -1.
TEST(ZImage, DetectFormatByExtension) {
    struct Case {
        const char* name;
        int type;
    } cases[] = {
        {"a.bmp", 0}, {"X.JPG", 1},      {"x.jpeg", -1},    {"b.tga", 2},  {"a.b.png", 3},
        {"A.PNG", 3}, {"c.gif", 4},      {"a.webp", 5},     {"noext", -1}, {"folder/with.dot/name", -1},
        {"", -1},     {"trailing.", -1}, {"d.png.bak", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZImage::detectFormat(c.name), c.type);
    }
    // A null name is a valid question with the answer -1, the same as for an unknown extension.
    EXPECT_EQ(ZImage::detectFormat(nullptr), -1);
}

TEST(ZImage, ResizeBoxFilter) {
    // 4 x 4 with distinct channels per pixel.
    std::vector<uint32_t> source;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.push_back(rgba(static_cast<unsigned>(10 * x + y), static_cast<unsigned>(40 * y + 3),
                                  static_cast<unsigned>(x * y * 7), static_cast<unsigned>(200 + x + y)));
    auto at = [&](int x, int y) { return source[static_cast<size_t>(y * 4 + x)]; };
    auto average = [](std::initializer_list<uint32_t> ps) {
        uint32_t out = 0;
        // Averages each of the four channels apart, so that no carry spills into its neighbour,
        // and drops the fraction. The divisor is fixed: pass exactly four pixels.
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t sum = 0;
            for (uint32_t p : ps)
                sum += (p >> shift) & 0xFF;
            out |= (sum / 4) << shift;
        }
        return out;
    };

    ZImage image;
    fixtures::setImage(image, 4, 4, true, source);
    image.resize(2, 2);
    ASSERT_EQ(image.getWidth(), 2);
    ASSERT_EQ(image.getHeight(), 2);
    EXPECT_TRUE(image.hasAlpha());
    std::vector<uint32_t> result = fixtures::pixelsOf(image);
    // At the corner the box would reach outside the picture, and the result is the corner pixel
    // unmixed.
    EXPECT_EQ(result[0], at(0, 0));
    // Output pixel (1, 1) maps to source (2, 2), and its box covers that pixel and those to the
    // left and above. Red is (11 + 21 + 12 + 22) / 4 = 16.5, cut to 16, so a resize that rounds
    // would fail here.
    EXPECT_EQ(result[3], average({at(1, 1), at(2, 1), at(1, 2), at(2, 2)}));

    ZImage small;
    fixtures::setImage(small, 2, 2, false,
                       {rgba(1, 2, 3), rgba(100, 100, 100), rgba(50, 50, 50), rgba(9, 9, 9)});
    small.resize(1, 1);
    // The single output pixel is the corner case again: it takes the first pixel, where a mean of
    // all four would give red 40.
    EXPECT_EQ(fixtures::pixelsOf(small), std::vector<uint32_t>{rgba(1, 2, 3)});

    // Same size or a zero size leaves the image alone.
    const uint32_t* before = image.getPixels();
    image.resize(2, 2);
    image.resize(0, 5);
    // Comparing addresses asks for more than equal pixels: the array itself must not be replaced.
    EXPECT_EQ(image.getPixels(), before);
    EXPECT_EQ(image.getWidth(), 2);

    ZImage grow;
    fixtures::setImage(grow, 1, 1, false, {rgba(5, 6, 7)});
    grow.resize(3, 2);
    // Growing repeats the nearest source pixel, here the only one, six times.
    EXPECT_EQ(fixtures::pixelsOf(grow), std::vector<uint32_t>(6, rgba(5, 6, 7)));
}

TEST(ZImage, BmpAndTgaEncoderLayouts) {
    const std::vector<uint32_t> pixels{rgba(1, 2, 3, 4),     rgba(5, 6, 7, 8),     rgba(9, 10, 11, 12),
                                       rgba(13, 14, 15, 16), rgba(17, 18, 19, 20), rgba(21, 22, 23, 24)};
    // Both formats store the bottom row first and colours as blue, green, red. BMP pads a row to a
    // multiple of 4 bytes: three 24-bit pixels take 9 bytes plus 3 zeros, three 32-bit ones take
    // 12 and need none. TGA does not pad, hence 9 bytes a row.
    struct Case {
        int type;
        bool alpha;
        size_t size;
        size_t pixelStart;
        std::vector<unsigned char> firstRow; // the image's bottom row as stored
    } cases[] = {
        {ZImage::kBmp, false, 54 + 12 * 2, 54, {15, 14, 13, 19, 18, 17, 23, 22, 21, 0, 0, 0}},
        {ZImage::kBmp, true, 54 + 12 * 2, 54, {15, 14, 13, 16, 19, 18, 17, 20, 23, 22, 21, 24}},
        {ZImage::kTga, false, 18 + 9 * 2, 18, {15, 14, 13, 19, 18, 17, 23, 22, 21}},
        {ZImage::kTga, true, 18 + 12 * 2, 18, {15, 14, 13, 16, 19, 18, 17, 20, 23, 22, 21, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.alpha ? " alpha" : " opaque"));
        ZImage image;
        fixtures::setImage(image, 3, 2, c.alpha, pixels);
        std::unique_ptr<unsigned char[]> out;
        int32_t size = 0;
        ASSERT_TRUE(image.encode(c.type, out, size, 0));
        ASSERT_EQ(static_cast<size_t>(size), c.size);
        std::vector<unsigned char> row(out.get() + c.pixelStart,
                                       out.get() + c.pixelStart + c.firstRow.size());
        EXPECT_EQ(row, c.firstRow);
        if (c.type == ZImage::kBmp) {
            // Header fields are little-endian: bits per pixel at 28, pixels per metre at 38 and
            // 42, file size at 2. Reading two bytes of the wider fields is enough because the
            // values here are below 65536.
            EXPECT_EQ(out[28], c.alpha ? 32 : 24);
            EXPECT_EQ(out[38] | out[39] << 8, 2835);
            EXPECT_EQ(out[42] | out[43] << 8, 2835);
            EXPECT_EQ(out[2] | out[3] << 8, static_cast<int>(c.size));
        } else {
            // Type 2 is uncompressed true colour. Descriptor 0 means bottom row first and is
            // expected with alpha too, so the read-back alpha flag below has to come from the
            // 32-bit depth.
            EXPECT_EQ(out[2], 2);
            EXPECT_EQ(out[16], c.alpha ? 32 : 24);
            EXPECT_EQ(out[17], 0);
        }
        // What was written reads back the same.
        ZImage back;
        ASSERT_TRUE(back.decode(c.type, out.get(), static_cast<size_t>(size)));
        std::vector<uint32_t> expected = pixels;
        // An opaque image is written without its alpha bytes, so the source values 4, 8 and so on
        // must return as 255.
        if (!c.alpha)
            for (uint32_t& p : expected)
                p |= 0xFF000000u;
        EXPECT_EQ(fixtures::pixelsOf(back), expected);
        EXPECT_EQ(back.hasAlpha(), c.alpha);
    }
}

// A picture 0 pixels wide or high has no rows: the BMP and TGA files are their headers alone,
// giving the size as it is, with or without a pixel array.
TEST(ZImage, BmpAndTgaOfAnEmptyImageAreTheHeaderAlone) {
    struct Case {
        int type;
        int width;
        int height;
        bool alpha;
        bool array; // an empty pixel array rather than none
        size_t size;
    } cases[] = {
        {ZImage::kBmp, 0, 3, false, false, 54}, {ZImage::kBmp, 3, 0, true, true, 54},
        {ZImage::kBmp, 0, 0, false, false, 54}, {ZImage::kTga, 0, 3, false, true, 18},
        {ZImage::kTga, 3, 0, true, false, 18},  {ZImage::kTga, 0, 0, true, false, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.width << " x " << c.height);
        ZImage image;
        // A zero-length array still has a non-null address, so the two choices differ for code
        // that tests the pointer. Either way the image takes ownership.
        image.setPixels(c.width, c.height, c.alpha, c.array ? std::make_unique<uint32_t[]>(0) : nullptr);
        std::unique_ptr<unsigned char[]> out;
        int32_t size = 0;
        ASSERT_TRUE(image.encode(c.type, out, size, 0));
        ASSERT_EQ(static_cast<size_t>(size), c.size);
        if (c.type == ZImage::kBmp) {
            EXPECT_EQ(out[0], 'B');
            EXPECT_EQ(out[2] | out[3] << 8, 54);
            EXPECT_EQ(out[10], 54);
            // The sides are kept apart: a 0 x 3 picture must say 0 and 3, not shrink to 0 x 0.
            EXPECT_EQ(out[18] | out[19] << 8, c.width);
            EXPECT_EQ(out[22] | out[23] << 8, c.height);
            EXPECT_EQ(out[28], c.alpha ? 32 : 24);
        } else {
            EXPECT_EQ(out[2], 2);
            EXPECT_EQ(out[12] | out[13] << 8, c.width);
            EXPECT_EQ(out[14] | out[15] << 8, c.height);
            EXPECT_EQ(out[16], c.alpha ? 32 : 24);
        }
    }
}

// PNG loses nothing, so its pixels must match exactly. JPEG is lossy and has no alpha channel:
// even the image with alpha must come back opaque, with red within 16 of the source.
TEST(ZImage, PngAndJpegRoundTrips) {
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "alpha" : "opaque");
        const std::vector<uint32_t> pixels = fixtures::gradient(40, 30, alpha);
        ZImage image;
        fixtures::setImage(image, 40, 30, alpha, pixels);

        std::unique_ptr<unsigned char[]> png;
        int32_t pngSize = 0;
        ASSERT_TRUE(image.encode(ZImage::kPng, png, pngSize, 0));
        // Offset 25 follows the 8-byte signature, the chunk's length and type, the width, the
        // height and the bit depth: 8 + 4 + 4 + 4 + 4 + 1. Type 6 is RGB with alpha, type 2 plain
        // RGB.
        EXPECT_EQ(png[25], alpha ? 6 : 2); // colour type in the header
        ZImage fromPng;
        ASSERT_TRUE(fromPng.decode(ZImage::kPng, png.get(), static_cast<size_t>(pngSize)));
        EXPECT_EQ(fixtures::pixelsOf(fromPng), pixels);
        EXPECT_EQ(fromPng.hasAlpha(), alpha);

        std::unique_ptr<unsigned char[]> jpg;
        int32_t jpgSize = 0;
        ASSERT_TRUE(image.encode(ZImage::kJpg, jpg, jpgSize, 94));
        ZImage fromJpg;
        ASSERT_TRUE(fromJpg.decode(ZImage::kJpg, jpg.get(), static_cast<size_t>(jpgSize)));
        ASSERT_EQ(fromJpg.getWidth(), 40);
        EXPECT_FALSE(fromJpg.hasAlpha());
        std::vector<uint32_t> decoded = fixtures::pixelsOf(fromJpg);
        for (size_t i = 0; i < decoded.size(); ++i) {
            ASSERT_EQ(decoded[i] >> 24, 255u);
            ASSERT_NEAR(static_cast<int>(decoded[i] & 0xFF), static_cast<int>(pixels[i] & 0xFF), 16);
        }
    }
}

// Noise compresses badly: the output passes any first guess at its size and the memory
// destination has to grow; the result is complete, never cut short, and the destination says on
// the standard error stream how many bytes it wrote, once.
TEST(ZImage, JpegOutputLargerThanItsFirstBufferIsComplete) {
    const int side = 512;
    std::vector<uint32_t> noise(static_cast<size_t>(side) * side);
    uint32_t x = 12345;
    for (uint32_t& p : noise) {
        // A fixed seed and unsigned wrap-around give the same noise on each run. The shift below
        // discards the low 8 bits, the least random ones of such a generator, and makes room for
        // an opaque alpha.
        x = x * 1103515245u + 12345u;
        p = (x >> 8) | 0xFF000000u;
    }
    ZImage image;
    fixtures::setImage(image, side, side, false, noise);
    std::unique_ptr<unsigned char[]> out;
    int32_t size = 0;
    testing::internal::CaptureStderr();
    const bool encoded = image.encode(ZImage::kJpg, out, size, 100);
    // The capture has to end before the first ASSERT: a failed one leaves the test at once, and
    // googletest allows just one stderr capture at a time.
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(encoded);
    EXPECT_EQ(said, "jmem_dest: term_destination: datacount " + std::to_string(size) + "\n");
    EXPECT_GT(size, 256 * 1024);
    // FF D9 is the marker that closes a JPEG stream, so finding it in the last two bytes shows
    // that the tail was written.
    ASSERT_EQ(out[size - 2], 0xFF);
    EXPECT_EQ(out[size - 1], 0xD9);
    ZImage back;
    EXPECT_TRUE(back.decode(ZImage::kJpg, out.get(), static_cast<size_t>(size)));
    EXPECT_EQ(back.getWidth(), side);
}

TEST(ZImage, EncodersReportFailureInsteadOfEndingOrTruncating) {
    // Wider than the JPEG format allows: the library raises an error, which must come back
    // as a failed encode with the process still running.
    ZImage wide;
    // libjpeg accepts at most 65500 pixels a side, so this is the first width it refuses.
    fixtures::setImage(wide, 65501, 1, false, std::vector<uint32_t>(65501, rgba(1, 2, 3)));
    // TGA stores 16-bit sizes: 70000 cannot be written faithfully.
    ZImage tooWide;
    // Cut to 16 bits, 70000 would be stored as 4464 and the file would describe another picture.
    fixtures::setImage(tooWide, 70000, 1, false, std::vector<uint32_t>(70000, rgba(1, 2, 3)));
    ZImage empty;
    // Pixels released keep the width and height: the rows are not there to be read.
    ZImage released;
    fixtures::setImage(released, 2, 2, false, std::vector<uint32_t>(4, rgba(1, 2, 3)));
    released.releasePixels();
    ZImage negative;
    negative.setPixels(-2, 3, false, nullptr);
    // The rows point at the images above, which must outlive the loop. An empty trace means that
    // no message is checked, not that none may appear.
    struct Case {
        const char* label;
        const ZImage* image;
        int type;
        std::string trace;
    } cases[] = {
        {"JPEG library error", &wide, ZImage::kJpg, "Jpeg: library error"},
        {"TGA size field too small", &tooWide, ZImage::kTga, ""},
        {"BMP with its pixels released", &released, ZImage::kBmp, ""},
        {"TGA with its pixels released", &released, ZImage::kTga, ""},
        {"BMP of a negative width", &negative, ZImage::kBmp, ""},
        {"TGA of a negative width", &negative, ZImage::kTga, ""},
        {"PNG without pixels", &empty, ZImage::kPng, ""},
        {"GIF is not written", &wide, ZImage::kGif, "GIF: encoding isn't supported"},
        {"WebP is not written", &wide, ZImage::kWebp, ""},
        {"unknown type", &wide, 6, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Created afresh for each case and before the encode, so a message left by an earlier case
        // cannot satisfy this one.
        fixtures::TraceCapture trace;
        std::unique_ptr<unsigned char[]> out;
        // A value no encoder would produce: finding it again after the call shows that a failed
        // encode leaves the caller's size alone.
        int32_t size = -7;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.image->encode(c.type, out, size, 90));
        // A failed encode never reaches the end of the destination: no byte count is claimed.
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("datacount"), std::string::npos);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(size, -7);
        if (!c.trace.empty()) {
            EXPECT_TRUE(trace.contains(c.trace));
        }
    }
}

// Valid types run from 0 to 5, so -1 and 6 sit just outside on either side. -1 is also what
// detectFormat returns for an unknown name, so its result can go straight to decode and end in a
// plain failure. No attempt may leave a pixel array behind.
TEST(ZImage, DecodeOfUnknownTypeOrNoDataFails) {
    ZImage image;
    const unsigned char data[4] = {1, 2, 3, 4};
    EXPECT_FALSE(image.decode(-1, data, sizeof(data)));
    EXPECT_FALSE(image.decode(6, data, sizeof(data)));
    EXPECT_FALSE(image.decode(ZImage::kPng, nullptr, 0));
    EXPECT_EQ(image.getPixels(), nullptr);
}

} // namespace
