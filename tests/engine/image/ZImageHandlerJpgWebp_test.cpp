/*
 * Checks JPEG and WebP decoding, mostly on files encoded on the spot by the fixtures. One test
 * demands exactly the colours of the libraries' plain output for opaque pictures, one runs a table
 * of good, damaged and oversized files with a tolerance for lossy coding, and one drives the JPEG
 * memory source directly to count its refills. The two plain readers are the reference for the
 * first and call the libraries without ZImage. The table leans on the end-of-image codes that the
 * last test examines, since they let a truncated JPEG still decode.
 */
#include "ImageFixtures.h"

#include "engine/image/ZImage.h"
#include "engine/image/ZJpegMemory.h"

#include <gtest/gtest.h>
#include <webp/decode.h>

#include <cstdlib>
#include <string>

namespace {

using fixtures::Bytes;
using fixtures::rgba;

// Largest per-channel difference between two pictures of the same size.
int maxDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int worst = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                             static_cast<int>((b[i] >> shift) & 0xFF)));
    // A size mismatch returns 1000, beyond the 255 that two bytes can differ by, so it fails the
    // tolerance instead of passing on the shared part.
    return a.size() == b.size() ? worst : 1000;
}

// An empty pixel list means that only size and alpha are checked, and an empty trace that no
// message is looked for. The size matters only when ok is true.
struct CodecCase {
    std::string label;
    int type;
    Bytes file;
    bool ok;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<uint32_t> approximately = {}; // expected pixels, within a lossy tolerance
    std::string trace = {};
};

std::vector<CodecCase> codecCases() {
    std::vector<CodecCase> list;
    const std::vector<uint32_t> picture = fixtures::gradient(32, 16, false);
    // The encoders are given three bytes per pixel, so the alpha in the top byte is dropped. The
    // same bytes are used for the lossy WebP further down.
    Bytes rgb;
    for (uint32_t p : picture)
        rgb.insert(rgb.end(), {static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 8),
                               static_cast<unsigned char>(p >> 16)});
    const Bytes colourJpeg = fixtures::jpeg(32, 16, 3, JCS_RGB, rgb, 95);
    list.push_back({"colour JPEG", ZImage::kJpg, colourJpeg, true, 32, 16, false, picture});
    {
        Bytes grey(64);
        std::vector<uint32_t> expected;
        for (int i = 0; i < 64; ++i) {
            grey[static_cast<size_t>(i)] = static_cast<unsigned char>(i * 4);
            expected.push_back(rgba(static_cast<unsigned>(i * 4), static_cast<unsigned>(i * 4),
                                    static_cast<unsigned>(i * 4)));
        }
        list.push_back({"grey JPEG gives equal channels", ZImage::kJpg,
                        fixtures::jpeg(8, 8, 1, JCS_GRAYSCALE, grey, 100), true, 8, 8, false, expected});
    }
    list.push_back({"CMYK JPEG is refused",
                    ZImage::kJpg,
                    fixtures::jpeg(8, 8, 4, JCS_CMYK, Bytes(256, 100)),
                    false,
                    0,
                    0,
                    false,
                    {},
                    "Jpeg: unsupported number of color components (4)"});
    {
        const std::vector<uint32_t> large = fixtures::gradient(256, 256, false);
        Bytes largeRgb;
        for (uint32_t p : large)
            largeRgb.insert(largeRgb.end(),
                            {static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 8),
                             static_cast<unsigned char>(p >> 16)});
        // A third of the file is cut off, so the source has to supply the end-of-image code. No
        // pixels are listed for comparison because the data for the lower part is gone.
        Bytes whole = fixtures::jpeg(256, 256, 3, JCS_RGB, largeRgb, 95);
        Bytes truncated(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * 2 / 3));
        list.push_back({"truncated JPEG decodes with a supplied end",
                        ZImage::kJpg,
                        truncated,
                        true,
                        256,
                        256,
                        false,
                        {}});
    }
    {
        // A progressive picture keeps all its coefficients in memory: 2900 x 2900 grey needs
        // about 16.8 MB, past the decoder's 16 MiB. The same picture as baseline decodes.
        Bytes row(2900);
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<unsigned char>(i * 7);
        // Each 8 x 8 block keeps 64 coefficients of 2 bytes. 2900 pixels need 363 blocks each way,
        // so the total is 363 * 363 * 128 = 16,866,432 bytes against a limit of 16,777,216.
        list.push_back({"progressive JPEG past the memory limit",
                        ZImage::kJpg,
                        fixtures::jpeg(2900, 2900, 1, JCS_GRAYSCALE, row, 50, true),
                        false,
                        0,
                        0,
                        false,
                        {},
                        "Jpeg: library error: Backing store not supported"});
        list.push_back({"the same JPEG as baseline",
                        ZImage::kJpg,
                        fixtures::jpeg(2900, 2900, 1, JCS_GRAYSCALE, row, 50),
                        true,
                        2900,
                        2900,
                        false,
                        {}});
        // Progressive coding itself is accepted; the memory it needs is what decides.
        list.push_back(
            {"small progressive JPEG",
             ZImage::kJpg,
             fixtures::jpeg(64, 64, 1, JCS_GRAYSCALE, Bytes(row.begin(), row.begin() + 64), 50, true),
             true,
             64,
             64,
             false,
             {}});
    }
    list.push_back(
        {"garbage after a JPEG start", ZImage::kJpg, Bytes{0xFF, 0xD8, 0xFF, 0xC0, 0, 2, 1, 2, 3}, false});
    // A marker that claims more bytes than are left runs on into the end-of-image codes the
    // source supplies, two bytes at a refill, until the claim is used up; then no image follows.
    list.push_back({"marker longer than the data", ZImage::kJpg,
                    Bytes{0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 1, 2, 3}, false});
    list.push_back({"not a JPEG", ZImage::kJpg, Bytes(100, 'j'), false});
    {
        // A baseline header claiming 65000 x 65000 pixels: refused before decoding.
        Bytes huge = colourJpeg;
        for (size_t i = 0; i + 8 < huge.size(); ++i) {
            // 0xFF 0xC0 starts the frame header. After it come two length bytes and one precision
            // byte, then height and width with the high byte first, so offsets 5 to 8 take 0xFDE8,
            // 65000, twice. The loop bound keeps i + 8 inside the file.
            if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
                huge[i + 5] = 0xFD, huge[i + 6] = 0xE8, huge[i + 7] = 0xFD, huge[i + 8] = 0xE8;
                break;
            }
        }
        list.push_back({"JPEG size past the limit", ZImage::kJpg, huge, false});
    }
    {
        // The encoder may change the colour of fully transparent pixels: keep alpha above 0.
        std::vector<uint32_t> withAlpha = fixtures::gradient(9, 7, true);
        // Setting the lowest alpha bit turns 0 into 1, and other even values go up by one as well;
        // the changed pixels are both encoded and expected.
        for (uint32_t& p : withAlpha)
            p |= 0x01000000u;
        list.push_back({"lossless WebP with alpha", ZImage::kWebp, fixtures::webpLossless(9, 7, withAlpha),
                        true, 9, 7, true, withAlpha});
        list.push_back({"lossy WebP without alpha", ZImage::kWebp, fixtures::webpLossyRgb(32, 16, rgb), true,
                        32, 16, false, picture});
        Bytes cut = fixtures::webpLossless(9, 7, withAlpha);
        cut.resize(cut.size() / 2);
        list.push_back({"truncated WebP", ZImage::kWebp, cut, false});
    }
    list.push_back({"not a WebP", ZImage::kWebp, Bytes(40, 'w'), false});
    return list;
}

// An opaque picture as each library gives it in its plain form: JPEG scanlines of RGB or grey
// bytes, WebP rows of RGB bytes; every pixel then opaque.
std::vector<uint32_t> jpegPlainPixels(const Bytes& file) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr error;
    // The error handler has to be in place before the decompressor is created, as creation can
    // already report errors. The standard one ends the process on a fatal error, so this reader is
    // only for files that are known to decode.
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, const_cast<unsigned char*>(file.data()), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    // output_components is set by jpeg_start_decompress, so the row can be sized only from here
    // on.
    const size_t components = static_cast<size_t>(cinfo.output_components);
    std::vector<unsigned char> row(size_t{cinfo.output_width} * components);
    std::vector<uint32_t> pixels;
    // jpeg_read_scanlines moves output_scanline on, which is what ends the loop. All rows must be
    // read before jpeg_finish_decompress, which treats an early call as an error.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows = row.data();
        jpeg_read_scanlines(&cinfo, &rows, 1);
        for (size_t x = 0; x < cinfo.output_width; ++x) {
            const unsigned char* s = row.data() + x * components;
            pixels.push_back(components == 1 ? rgba(s[0], s[0], s[0]) : rgba(s[0], s[1], s[2]));
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return pixels;
}

std::vector<uint32_t> webpPlainPixels(const Bytes& file) {
    int width = 0;
    int height = 0;
    // A failed decode gives null; the loop then adds nothing, and the caller's size check fails on
    // the empty result. The buffer is allocated by the library and must go back through WebPFree.
    uint8_t* rgb = WebPDecodeRGB(file.data(), file.size(), &width, &height);
    std::vector<uint32_t> pixels;
    for (size_t i = 0; rgb && i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i)
        pixels.push_back(rgba(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]));
    WebPFree(rgb);
    return pixels;
}

// The decoders have the libraries write opaque pixels whole, alpha included, into the picture;
// the colours are exactly those of the libraries' plain three- or one-byte output.
TEST(ZImageHandlerJpgWebp, OpaquePicturesHaveThePlainOutputsColours) {
    const std::vector<uint32_t> picture = fixtures::gradient(32, 16, false);
    Bytes rgb;
    for (uint32_t p : picture)
        rgb.insert(rgb.end(), {static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 8),
                               static_cast<unsigned char>(p >> 16)});
    Bytes grey(32 * 16);
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = static_cast<unsigned char>(i * 7);
    struct Case {
        const char* label;
        int type;
        Bytes file;
        std::vector<uint32_t> (*plain)(const Bytes&);
    };
    const Case cases[] = {
        {"colour JPEG", ZImage::kJpg, fixtures::jpeg(32, 16, 3, JCS_RGB, rgb, 75), &jpegPlainPixels},
        {"grey JPEG", ZImage::kJpg, fixtures::jpeg(32, 16, 1, JCS_GRAYSCALE, grey, 75), &jpegPlainPixels},
        {"lossy WebP", ZImage::kWebp, fixtures::webpLossyRgb(32, 16, rgb), &webpPlainPixels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ZImage image;
        ASSERT_TRUE(image.decode(c.type, c.file.data(), c.file.size()));
        const std::vector<uint32_t> expected = c.plain(c.file);
        ASSERT_EQ(expected.size(), size_t{32 * 16});
        EXPECT_EQ(fixtures::pixelsOf(image), expected);
        EXPECT_FALSE(image.hasAlpha());
    }
}

TEST(ZImageHandlerJpgWebp, DecodeTable) {
    for (const CodecCase& c : codecCases()) {
        SCOPED_TRACE(c.label);
        fixtures::TraceCapture trace;
        ZImage image;
        ASSERT_EQ(image.decode(c.type, c.file.data(), c.file.size()), c.ok);
        if (!c.trace.empty()) {
            EXPECT_TRUE(trace.contains(c.trace));
        }
        if (!c.ok) {
            EXPECT_EQ(image.getPixels(), nullptr);
            continue;
        }
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        EXPECT_EQ(image.hasAlpha(), c.hasAlpha);
        if (!c.approximately.empty()) {
            // Lossy coding shifts colours a little, so each channel may be up to 24 away from the
            // source picture.
            EXPECT_LE(maxDifference(fixtures::pixelsOf(image), c.approximately), 24);
        }
        for (uint32_t p : fixtures::pixelsOf(image)) {
            if (!c.hasAlpha) {
                ASSERT_EQ(p >> 24, 255u);
            }
        }
    }
}

// The memory source's skip: within the data it moves on; past the end it refills (the
// end-of-image code 0xFF 0xD9, with a warning and a line on the standard error stream) for as
// long as the rest of the skip exceeds what is left, then skips that rest.
TEST(ZImageHandlerJpgWebp, MemorySourceSkipsOnThroughTheRefills) {
    const std::string refilled = "jmem_src: fill_input_buffer: should not be called.\n";
    // For a skip of 6, the 3 data bytes leave 3 to go, the first refill takes 2 of them, and the
    // second leaves 0xD9 as the next byte. The length 65533 is 65535 less the two length bytes:
    // 65530 bytes past the data need 32765 refills. The longest case is cut to 65535, which makes
    // 65532 / 2 = 32766.
    struct Case {
        const char* name;
        long skip;
        int refills;       // lines on the standard error stream
        size_t left;       // bytes left after the skip
        unsigned next = 0; // the next byte, when any is left
    } cases[] = {
        {"inside the data", 2, 0, 1, 3},
        {"exactly the data", 3, 0, 0},
        {"into the first refill's end", 5, 1, 0},
        {"into the second refill's code", 6, 2, 1, 0xD9},
        {"a marker's whole length past the end", 65533, 32765, 0},
        {"an odd length past the end", 65532, 32765, 1, 0xD9},
        {"more than a marker can hold, as the longest", 1L << 40, 32766, 0},
    };
    const unsigned char data[3] = {1, 2, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jpeg_decompress_struct cinfo{};
        jpeg_error_mgr error{};
        cinfo.err = jpeg_std_error(&error);
        // A refill's warning would otherwise be printed to the stream being captured and spoil the
        // comparison.
        error.emit_message = [](j_common_ptr, int) {};
        jpeg_create_decompress(&cinfo);
        jpeg_memory_src(&cinfo, data, sizeof(data));
        // Reading a header would normally start the source; none is read here, so it has to be
        // started by hand.
        cinfo.src->init_source(&cinfo);
        ::testing::internal::CaptureStderr();
        cinfo.src->skip_input_data(&cinfo, c.skip);
        const std::string lines = ::testing::internal::GetCapturedStderr();
        std::string expected;
        for (int i = 0; i < c.refills; ++i)
            expected += refilled;
        // Comparing to a plain bool keeps a failure message short, as the expected text can be
        // over 1.6 million bytes.
        EXPECT_TRUE(lines == expected) << lines.size() << " bytes written";
        EXPECT_EQ(cinfo.src->bytes_in_buffer, c.left);
        // With nothing left, next_input_byte may point just past the end of the buffer and must
        // not be read.
        if (c.left > 0) {
            EXPECT_EQ(*cinfo.src->next_input_byte, c.next);
        }
        jpeg_destroy_decompress(&cinfo);
    }
}

} // namespace
