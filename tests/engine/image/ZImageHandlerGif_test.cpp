/*
 * Checks GIF decoding with files joined from hand-made parts: a header, optional extensions, an
 * image descriptor and LZW data. gifCases() lists the files with the results they must give, and
 * the test decodes them in turn, comparing success, size, pixels and, where one is named, a trace
 * message. In these cases damage inside the image data still counts as success and leaves the
 * unreached pixels in the background colour, while damage in the structure before it makes the
 * decode fail with no pixels.
 */
#include "ImageFixtures.h"

#include "engine/image/ZImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace giftest {
namespace {

using fixtures::Bytes;
using fixtures::rgba;

// These are the colours the cases expect for indices 0 to 3 of the header's colour table, in that
// order, so a background index of 3 means B.
const uint32_t K = rgba(0, 0, 0), R = rgba(255, 0, 0), G = rgba(0, 255, 0), B = rgba(0, 0, 255);

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Codes with minimum size 2 that use the table: clear, 1, 6 (the code being defined),
// 6, then 7 once the code size has grown to 4 bits, then the end code.
// The image data: the minimum code size, then the codes (value, width in bits) in blocks.
Bytes lzwData(uint8_t minimumSize, std::initializer_list<std::pair<int, int>> codeList) {
    fixtures::GifCodes codes;
    for (const auto& [value, bits] : codeList)
        codes.put(value, bits);
    Bytes out{minimumSize};
    Bytes blocks = codes.blocks();
    out.insert(out.end(), blocks.begin(), blocks.end());
    return out;
}

// With clear code 4 and end code 5, the first free code is 6. Code 1 gives one pixel, 6 gives two
// each time it appears and 7 gives three, so 1 + 2 + 2 + 3 fills a 4 x 2 picture. Defining 7 uses
// up the 3-bit codes, which is why the last two are 4 bits wide.
Bytes lzwWithTable() {
    return lzwData(2, {{4, 3}, {1, 3}, {6, 3}, {6, 3}, {7, 4}, {5, 4}});
}

// A failing case leaves size and pixels at their defaults, since the test moves on once the decode
// has failed as expected. An empty trace means that no message is checked.
struct GifCase {
    std::string label;
    Bytes file;
    bool ok;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels = {};
    std::string trace = {};
};

std::vector<GifCase> gifCases() {
    std::vector<GifCase> list;
    list.push_back({"plain codes",
                    join({fixtures::gifHeader(2, 2, 0),
                          fixtures::gifImageDescriptor(0, 0, 2, 2, 0),
                          fixtures::gifPlainData({1, 2, 3, 0}),
                          {0x3B}}),
                    true,
                    2,
                    2,
                    {R, G, B, K}});
    list.push_back(
        {"codes that use and grow the table",
         join({fixtures::gifHeader(4, 2, 0), fixtures::gifImageDescriptor(0, 0, 4, 2, 0), lzwWithTable()}),
         true,
         4,
         2,
         {R, R, R, R, R, R, R, R}});
    {
        std::vector<unsigned> indices(10 * 20, 2);
        list.push_back({"image taller than the screen",
                        join({fixtures::gifHeader(10, 10, 0), fixtures::gifImageDescriptor(0, 0, 10, 20, 0),
                              fixtures::gifPlainData(indices)}),
                        true, 10, 20, std::vector<uint32_t>(200, G)});
    }
    {
        // The image starts at column 5 and is 10 wide, so the canvas becomes 15 wide. Columns 0 to
        // 4 are not covered by it and keep background index 3, blue.
        std::vector<uint32_t> expected;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 15; ++x)
                expected.push_back(x < 5 ? B : R);
        list.push_back({"image right of the screen's edge widens the canvas",
                        join({fixtures::gifHeader(10, 2, 3), fixtures::gifImageDescriptor(5, 0, 10, 2, 0),
                              fixtures::gifPlainData(std::vector<unsigned>(20, 1))}),
                        true, 15, 2, expected});
    }
    {
        // Row r of the decoded stream carries colour index (r % 3) + 1; with interlacing
        // stream rows land in the order 0, 8, 4, 12, 2, 6, 10, 14, 1, 3, ..., 15.
        const int order[16] = {0, 8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15};
        std::vector<unsigned> indices;
        std::vector<uint32_t> expected(16);
        const uint32_t colours[3] = {R, G, B};
        // For r = 2 the stream holds index 3, blue, and order[2] is 4, so blue is expected in row
        // 4.
        for (int r = 0; r < 16; ++r) {
            indices.push_back(static_cast<unsigned>(r % 3) + 1);
            expected[static_cast<size_t>(order[r])] = colours[r % 3];
        }
        list.push_back({"interlaced rows",
                        join({fixtures::gifHeader(1, 16, 0), fixtures::gifImageDescriptor(0, 0, 1, 16, 0x40),
                              fixtures::gifPlainData(indices)}),
                        true, 1, 16, expected});
    }
    {
        // The flag 0x01 marks index 1 as transparent, yet the pixel with that index must come out
        // as opaque red. The second frame, of index 2, would show as green if it were drawn.
        Bytes control{0x21, 0xF9, 4, 0x01, 0, 0, 1, 0};
        Bytes comment{0x21, 0xFE, 3, 'a', 'b', 'c', 0};
        list.push_back({"only the first frame, transparency ignored",
                        join({fixtures::gifHeader(1, 1, 0),
                              control,
                              comment,
                              fixtures::gifImageDescriptor(0, 0, 1, 1, 0),
                              fixtures::gifPlainData({1}),
                              control,
                              fixtures::gifImageDescriptor(0, 0, 1, 1, 0),
                              fixtures::gifPlainData({2}),
                              {0x3B}}),
                        true,
                        1,
                        1,
                        {R}});
    }
    {
        // The flags 0x80 announce a local table of two entries, (9, 8, 7) and (6, 5, 4), and index
        // 1 picks the second.
        Bytes local{0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x80, 9, 8, 7, 6, 5, 4};
        list.push_back({"local colour table replaces the first entries",
                        join({fixtures::gifHeader(1, 1, 0), local, fixtures::gifPlainData({1})}),
                        true,
                        1,
                        1,
                        {rgba(6, 5, 4)}});
    }
    {
        fixtures::GifCodes codes;
        codes.put(4, 3);
        codes.put(1, 3);
        codes.put(7, 3); // next code is 6: 7 is not defined yet
        Bytes data{2};
        Bytes blocks = codes.blocks();
        data.insert(data.end(), blocks.begin(), blocks.end());
        list.push_back(
            {"undefined code stops decoding, the image stays",
             join({fixtures::gifHeader(3, 1, 2), fixtures::gifImageDescriptor(0, 0, 3, 1, 0), data}),
             true,
             3,
             1,
             {R, G, G},
             "GIF: invalid LZW code"});
    }
    {
        // Minimum code size 0: clear code 1, end code 2, codes 1 bit wide at first. Clear, 0, 0,
        // then 3 (defined by the second 0) in 2 bits, 5 (the code being defined) and the end code
        // in 3 bits: seven black pixels, the eighth keeps the background.
        const Bytes data = lzwData(0, {{1, 1}, {0, 1}, {0, 1}, {3, 2}, {5, 3}, {2, 3}});
        // The four data codes give 1, 1, 2 and 3 pixels, which adds up to 7 of the 8 columns.
        list.push_back(
            {"minimum code size 0",
             join({fixtures::gifHeader(8, 1, 3), fixtures::gifImageDescriptor(0, 0, 8, 1, 0), data}),
             true,
             8,
             1,
             {K, K, K, K, K, K, K, B}});
    }
    // A minimum size of 12 would start the codes at 13 bits, past the 12 that GIF allows. The
    // canvas and its background are kept all the same.
    list.push_back({"minimum code size past 11 bits",
                    join({fixtures::gifHeader(2, 1, 3),
                          fixtures::gifImageDescriptor(0, 0, 2, 1, 0),
                          {12, 2, 0xFF, 0xFF, 0}}),
                    true,
                    2,
                    1,
                    {B, B},
                    "GIF: invalid LZW code"});
    // Only the minimum code size is there, with no block after it.
    list.push_back({"data ends inside the image",
                    join({fixtures::gifHeader(2, 1, 3), fixtures::gifImageDescriptor(0, 0, 2, 1, 0), {8}}),
                    true,
                    2,
                    1,
                    {B, B}});
    // Hostile headers.
    list.push_back({"canvas past the limit",
                    join({fixtures::gifHeader(65535, 65535, 0), fixtures::gifImageDescriptor(0, 0, 1, 1, 0),
                          fixtures::gifPlainData({1})}),
                    false});
    list.push_back({"zero-sized screen and image",
                    join({fixtures::gifHeader(0, 0, 0), fixtures::gifImageDescriptor(0, 0, 0, 0, 0),
                          fixtures::gifPlainData({})}),
                    false});
    // The flags 0x87 promise 2^8 entries of 3 bytes, 768 in all, but only two bytes follow the
    // header.
    list.push_back({"global table past the end",
                    Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x87, 0, 0, 1, 2}, false});
    list.push_back({"truncated descriptor", join({fixtures::gifHeader(1, 1, 0), {0x2C, 0, 0, 0}}), false});
    list.push_back(
        {"extension running off the end", join({fixtures::gifHeader(1, 1, 0), {0x21, 0xFE, 200, 1}}), false});
    list.push_back({"trailer before any image", join({fixtures::gifHeader(1, 1, 0), {0x3B}}), false});
    list.push_back({"not a GIF", Bytes(20, 'x'), false});
    return list;
}

TEST(ZImageHandlerGif, DecodeTable) {
    for (const GifCase& c : gifCases()) {
        SCOPED_TRACE(c.label);
        fixtures::TraceCapture trace;
        ZImage image;
        // A mismatch here ends the whole test, leaving later cases unrun, because size and pixels
        // mean nothing after an unexpected outcome. The checks below record a failure and go on.
        ASSERT_EQ(image.decode(ZImage::kGif, c.file.data(), c.file.size()), c.ok);
        if (!c.trace.empty()) {
            EXPECT_TRUE(trace.contains(c.trace));
        }
        if (!c.ok) {
            EXPECT_EQ(image.getPixels(), nullptr);
            continue;
        }
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        EXPECT_FALSE(image.hasAlpha());
        EXPECT_EQ(fixtures::pixelsOf(image), c.pixels);
    }
}

} // namespace
} // namespace giftest
