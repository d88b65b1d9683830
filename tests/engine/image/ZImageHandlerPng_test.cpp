/*
 * Builds small PNG files in memory and pairs each with the size, alpha flag and packed pixels its
 * decode must give, or with a refusal. The table goes to the shared runner under ZImage::kPng, so
 * a new variant needs just a new row. Rows stand alone, except where a block edits its plan and
 * uses it again.
 */
#include "ImageFixtures.h"

#include "engine/image/ZImage.h"

#include <gtest/gtest.h>

namespace {

using fixtures::Bytes;
using fixtures::PngPlan;
using fixtures::rgba;

using fixtures::DecodeCase;

// Palette, transparency and interlacing keep their defaults until a case sets them. The rows are
// bare samples without filter bytes: two RGB pixels take 6 bytes.
PngPlan plan(int width, int height, int colourType, int depth, Bytes rows) {
    PngPlan s;
    s.width = width;
    s.height = height;
    s.colourType = colourType;
    s.bitDepth = depth;
    s.rows = std::move(rows);
    return s;
}

std::vector<DecodeCase> pngCases() {
    std::vector<DecodeCase> list;
    list.push_back({"RGB is opaque",
                    fixtures::png(plan(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6})),
                    true,
                    2,
                    1,
                    false,
                    {rgba(1, 2, 3), rgba(4, 5, 6)}});
    list.push_back({"RGBA keeps alpha",
                    fixtures::png(plan(1, 1, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4})),
                    true,
                    1,
                    1,
                    true,
                    {rgba(1, 2, 3, 4)}});
    // Samples are two bytes, high byte first, and the high byte is kept: 0xABCD gives 0xAB. The
    // last sample tells this from scaling, which would turn 0xFF00 into 254.
    list.push_back({"16 bits are reduced to 8",
                    fixtures::png(plan(1, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00})),
                    true,
                    1,
                    1,
                    false,
                    {rgba(0x12, 0xAB, 0xFF)}});
    // 0xA0 is 1010 0000 in binary: the top three bits, 1, 0, 1, widen to 255, 0, 255.
    list.push_back({"1-bit grey is expanded",
                    fixtures::png(plan(3, 1, PNG_COLOR_TYPE_GRAY, 1, {0xA0})),
                    true,
                    3,
                    1,
                    false,
                    {rgba(255, 255, 255), rgba(0, 0, 0), rgba(255, 255, 255)}});
    {
        PngPlan s = plan(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1});
        s.palette = {{10, 20, 30}, {40, 50, 60}};
        // One alpha value for two palette entries: entry 0 turns transparent, entry 1 has none and
        // stays opaque.
        s.transparency = {0x00};
        list.push_back({"palette with transparency gains alpha",
                        fixtures::png(s),
                        true,
                        2,
                        1,
                        true,
                        {rgba(10, 20, 30, 0), rgba(40, 50, 60, 255)}});
        s.transparency.clear();
        s.bitDepth = 4;
        // Two indexes share a byte, high half first: 0x10 is entry 1, then entry 0.
        s.rows = {0x10};
        list.push_back(
            {"4-bit palette", fixtures::png(s), true, 2, 1, false, {rgba(40, 50, 60), rgba(10, 20, 30)}});
    }
    {
        // At 8 x 8 each of the seven interlace passes has pixels, and red differs in all 64.
        PngPlan s = plan(8, 8, PNG_COLOR_TYPE_RGB, 8, {});
        std::vector<uint32_t> expected;
        for (int i = 0; i < 64; ++i) {
            s.rows.insert(s.rows.end(),
                          {static_cast<unsigned char>(i), static_cast<unsigned char>(2 * i), 7});
            expected.push_back(rgba(static_cast<unsigned>(i), static_cast<unsigned>(2 * i), 7));
        }
        s.interlaced = true;
        list.push_back({"interlaced", fixtures::png(s), true, 8, 8, false, expected});
    }
    list.push_back({"grey with alpha is refused",
                    fixtures::png(plan(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {9, 9})),
                    false,
                    0,
                    0,
                    false,
                    {},
                    "PNG: unsupported number of channels (2)"});
    {
        const std::vector<uint32_t> straight{rgba(200, 100, 50, 255), rgba(255, 0, 0, 128),
                                             rgba(10, 20, 30, 0), rgba(0, 0, 255, 51)};
        // Premultiplying loses precision; the decoder divides back with integer arithmetic.
        auto back = [](uint32_t p) {
            unsigned r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF, a = p >> 24;
            // Premultiplying by 0 wipes out the colour, and the division below must not meet a
            // zero alpha.
            if (a == 0)
                return rgba(0, 0, 0, 0);
            // Runs left to right, dropping fractions: 255 at alpha 128 is stored as 128 and
            // returns as 255, but 200 would be stored as 100 and return as 199.
            return rgba(r * a / 255 * 255 / a, g * a / 255 * 255 / a, b * a / 255 * 255 / a, a);
        };
        std::vector<uint32_t> expected;
        for (uint32_t p : straight)
            expected.push_back(back(p));
        list.push_back({"CgBI: blue-green-red, premultiplied, raw deflate", fixtures::cgbiPng(2, 2, straight),
                        true, 2, 2, true, expected});
        list.push_back({"CgBI chunk of another length",
                        fixtures::cgbiPng(2, 2, straight, 5),
                        false,
                        0,
                        0,
                        false,
                        {},
                        "PNG: library error: Incorrect CgBI chunk length"});
    }
    {
        Bytes file = fixtures::png(plan(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}));
        // The closing IEND chunk takes 12 bytes, so cutting 20 also damages the chunk before it.
        file.resize(file.size() - 20);
        list.push_back({"truncated", file, false});
        Bytes huge = fixtures::png(plan(1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}));
        // Width 0x00100000 in the header, with its checksum made right.
        huge[16] = 0x00, huge[17] = 0x10, huge[18] = 0x00, huge[19] = 0x00;
        // The checksum covers the chunk type at offset 12 and the 13 header bytes after it. Left
        // stale, it would give the decoder a reason other than the width to refuse the file.
        uint32_t crc = static_cast<uint32_t>(crc32(0, huge.data() + 12, 17));
        huge[29] = static_cast<unsigned char>(crc >> 24), huge[30] = static_cast<unsigned char>(crc >> 16);
        huge[31] = static_cast<unsigned char>(crc >> 8), huge[32] = static_cast<unsigned char>(crc);
        list.push_back({"width past the limit", huge, false});
    }
    list.push_back({"not a PNG", Bytes(64, 'x'), false});
    return list;
}

TEST(ZImageHandlerPng, DecodeTable) {
    fixtures::runDecodeTable(ZImage::kPng, pngCases());
}

} // namespace
