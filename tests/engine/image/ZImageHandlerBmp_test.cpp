/*
 * Checks BMP decoding against small files built in memory, each paired with the outcome expected
 * of it. bmpCases() assembles them from packed rows, palettes and run-length bytes, and the single
 * test hands the whole list to the shared table runner with the BMP type. Expected pixels run from
 * the top row down while file bytes keep their stored order, so for a positive height the two row
 * orders are opposite. Cases that must fail carry no pixels, and some name a trace message.
 */
#include "ImageFixtures.h"

#include "engine/image/ZImage.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using fixtures::Bytes;
using fixtures::rgba;

using fixtures::DecodeCase;

// Palette entries as the file stores them: blue, green, red, unused.
Bytes palette(std::initializer_list<uint32_t> colours) {
    // Red sits in the lowest byte of an rgba() value, so blue is taken from bits 16 to 23. For
    // rgba(255, 0, 0) the first three bytes come out as 0, 0, 255.
    Bytes out;
    for (uint32_t c : colours)
        out.insert(out.end(), {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                               static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 24)});
    return out;
}

std::vector<DecodeCase> bmpCases() {
    const uint32_t A = rgba(1, 2, 3), B = rgba(4, 5, 6), C = rgba(7, 8, 9), D = rgba(10, 11, 12),
                   E = rgba(13, 14, 15), F = rgba(16, 17, 18);
    auto bgr = [](uint32_t p) {
        return Bytes{static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                     static_cast<unsigned char>(p)};
    };
    // Three pixels take 9 bytes and BMP rows are padded to a multiple of 4, hence the 3 zeros
    // after each row. Without them the second row would be read from the wrong place.
    Bytes rows24;
    for (uint32_t p : {A, B, C})
        for (unsigned char b : bgr(p))
            rows24.push_back(b);
    rows24.insert(rows24.end(), 3, 0);
    for (uint32_t p : {D, E, F})
        for (unsigned char b : bgr(p))
            rows24.push_back(b);
    rows24.insert(rows24.end(), 3, 0);

    const uint32_t K = rgba(0, 0, 0), W = rgba(255, 255, 255), R = rgba(255, 0, 0), G = rgba(0, 255, 0);
    // The first palette entry's stored bytes as one pixel, used for pixels that run-length
    // data skips: (30, 20, 10, 99) stored as blue 30, green 20, red 10, fourth byte 99.
    const uint32_t skip = rgba(30, 20, 10, 99);
    const Bytes rlePalette = [&] {
        Bytes p{30, 20, 10, 99, 0, 0, 255, 0, 0, 255, 0, 0};
        p.resize(256 * 4, 0);
        return p;
    }();

    std::vector<DecodeCase> list;
    list.push_back({"24-bit bottom-up rows of 12 bytes",
                    fixtures::bmp(3, 2, 24, 0, {}, rows24),
                    true,
                    3,
                    2,
                    false,
                    {D, E, F, A, B, C}});
    list.push_back(
        {"24-bit top-down", fixtures::bmp(3, -2, 24, 0, {}, rows24), true, 3, 2, false, {A, B, C, D, E, F}});
    // The first stored row is the bottom one: 0xAA gives W, K four times, then the top two bits of
    // 0xFF give W, W. In the upper row 0x3F is 00111111, so its two used bits are K and the six
    // set bits must not show.
    list.push_back({"1-bit width 10 ignores the bits past the width",
                    fixtures::bmp(10, 2, 1, 0, palette({K, W}), {0xAA, 0xFF, 0, 0, 0x00, 0x3F, 0, 0}),
                    true,
                    10,
                    2,
                    false,
                    {K, K, K, K, K, K, K, K, K, K, W, K, W, K, W, K, W, K, W, W}});
    list.push_back({"4-bit nibbles high first",
                    fixtures::bmp(3, 1, 4, 0, palette({K, W, R}), {0x12, 0x00, 0, 0}),
                    true,
                    3,
                    1,
                    false,
                    {W, R, K}});
    list.push_back({"8-bit indices",
                    fixtures::bmp(2, 1, 8, 0, palette({K, W, R, G}), {3, 2, 0, 0}),
                    true,
                    2,
                    1,
                    false,
                    {G, R}});
    // Read little-endian, the first pixel is 0x7C00: five red bits, 31, shifted left by 3 to give
    // 248 rather than 255. The top bit of 0xFFFF belongs to no channel.
    list.push_back({"16-bit 5-5-5",
                    fixtures::bmp(2, 1, 16, 0, {}, {0x00, 0x7C, 0xFF, 0xFF}),
                    true,
                    2,
                    1,
                    false,
                    {rgba(248, 0, 0), rgba(248, 248, 248)}});
    list.push_back({"16-bit 5-6-5 bit fields",
                    fixtures::bmp(2, 1, 16, 3, {}, {0xE0, 0x07, 0x1F, 0x00}, {0xF800, 0x7E0, 0x1F}),
                    true,
                    2,
                    1,
                    false,
                    {rgba(0, 252, 0), rgba(0, 0, 248)}});
    // As a little-endian number the pixel is 0x0A141E77. The masks pick 10, 20 and 30 from the
    // upper three bytes, and the leftover 0x77 is not taken as alpha.
    list.push_back({"32-bit bit fields with the colour in the top bytes is opaque",
                    fixtures::bmp(1, 1, 32, 3, {}, {0x77, 30, 20, 10}, {0xFF000000u, 0xFF0000, 0xFF00}),
                    true,
                    1,
                    1,
                    false,
                    {rgba(10, 20, 30)}});
    list.push_back({"32-bit bit fields in the usual order keep alpha",
                    fixtures::bmp(1, 1, 32, 3, {}, {30, 20, 10, 0x40}, {0xFF0000, 0xFF00, 0xFF}),
                    true,
                    1,
                    1,
                    true,
                    {rgba(10, 20, 30, 0x40)}});
    list.push_back({"32-bit bit fields with other masks fail",
                    fixtures::bmp(1, 1, 32, 3, {}, {30, 20, 10, 0x40}, {0xFF, 0xFF00, 0xFF0000}), false});
    list.push_back({"32-bit uncompressed keeps alpha",
                    fixtures::bmp(1, 1, 32, 0, {}, {30, 20, 10, 0x40}),
                    true,
                    1,
                    1,
                    true,
                    {rgba(10, 20, 30, 0x40)}});
    // Six pixels of index 1 overrun the width of 4: four fill the bottom row and two start the row
    // above. The pair 0, 1 then ends the picture.
    list.push_back({"RLE8 run continues on the next row",
                    fixtures::bmp(4, 2, 8, 1, rlePalette, {6, 1, 0, 1}),
                    true,
                    4,
                    2,
                    false,
                    {R, R, skip, skip, R, R, R, R}});
    // One red pixel leaves the position at column 1 of the bottom row. The escape 0, 2 with
    // offsets 2 and 1 moves it to column 3 of the row above, where the green pixel lands.
    list.push_back({"RLE8 delta leaves the skip colour",
                    fixtures::bmp(4, 2, 8, 1, rlePalette, {1, 1, 0, 2, 2, 1, 1, 2, 0, 1}),
                    true,
                    4,
                    2,
                    false,
                    {skip, skip, skip, G, R, skip, skip, skip}});
    list.push_back({"RLE8 absolute run with pad, end of line",
                    fixtures::bmp(4, 2, 8, 1, rlePalette, {0, 3, 1, 2, 1, 0, 0, 0, 4, 2}),
                    true,
                    4,
                    2,
                    false,
                    {G, G, G, G, R, G, R, skip}});
    list.push_back({"RLE8 data ending early keeps the rest",
                    fixtures::bmp(4, 1, 8, 1, rlePalette, {2, 1, 0}),
                    true,
                    4,
                    1,
                    false,
                    {R, R, skip, skip}});
    // The run of 3 from 0x12 gives indices 1, 2, 1. The literal group holds three more, 2, 1, 2,
    // but only two pixels are left in the picture, so the last one is dropped.
    list.push_back({"RLE4 alternates nibbles",
                    fixtures::bmp(5, 1, 4, 2, palette({K, W, R}), {3, 0x12, 0, 3, 0x21, 0x20, 0, 1}),
                    true,
                    5,
                    1,
                    false,
                    {W, R, W, R, W}});
    {
        // This header has 12 bytes and 16-bit sizes, so the palette starts at 14 + 12 = 26 and its
        // two 3-byte entries put the pixels at 32. Entry 0 is red and entry 1 green, hence indices
        // 1, 0 give G, R.
        fixtures::Writer core;
        core.str("BM").u32(0).u32(0).u32(26 + 6).u32(12).u16(2).u16(1).u16(1).u16(8);
        core.u8(0).u8(0).u8(255).u8(0).u8(255).u8(0).u8(1).u8(0).u8(0).u8(0);
        list.push_back({"core header with 3-byte palette", core.bytes, true, 2, 1, false, {G, R}});
    }
    // Hostile headers: sizes are checked before anything is allocated or read.
    list.push_back({"width past the limit", fixtures::bmp(100000, 1, 24, 0, {}, Bytes(300000)), false});
    // Run-length data may end before the picture is full, so the two bytes are no reason to refuse
    // this file; the 2^28 pixels have to be.
    list.push_back(
        {"pixel count past the limit", fixtures::bmp(16384, 16384, 8, 1, rlePalette, {0, 1}), false});
    // INT_MIN has no positive counterpart in a 32-bit int, so the row count cannot be had by
    // simply negating it.
    list.push_back({"most negative height", fixtures::bmp(1, INT_MIN, 24, 0, {}, Bytes(4)), false});
    list.push_back({"zero width", fixtures::bmp(0, 1, 24, 0, {}, Bytes(4)), false});
    // Two rows of 12 bytes need 24, one more than is given.
    list.push_back({"pixel data shorter than promised", fixtures::bmp(3, 2, 24, 0, {}, Bytes(23)), false});
    {
        Bytes file = fixtures::bmp(1, 1, 24, 0, {}, Bytes(4));
        file[10] = 0xFF;
        file[11] = 0xFF;
        list.push_back({"data offset past the end", file, false});
    }
    list.push_back({"unknown compression",
                    fixtures::bmp(1, 1, 24, 5, {}, Bytes(4)),
                    false,
                    0,
                    0,
                    false,
                    {},
                    "BMP: unsupported compression method 5"});
    list.push_back({"RLE8 with 24 bits",
                    fixtures::bmp(1, 1, 24, 1, {}, Bytes(4)),
                    false,
                    0,
                    0,
                    false,
                    {},
                    "BMP: unsupported bit depth of 24 for RLE8 method"});
    list.push_back({"uncompressed 2 bits",
                    fixtures::bmp(1, 1, 2, 0, {}, Bytes(4)),
                    false,
                    0,
                    0,
                    false,
                    {},
                    "BMP: unsupported bit depth of 2 for uncompressed data"});
    {
        Bytes file = fixtures::bmp(1, 1, 24, 0, {}, Bytes(4));
        file[14] = 20;
        list.push_back({"header size between 12 and 40", file, false});
    }
    list.push_back(
        {"wrong signature", Bytes{'B', 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false});
    list.push_back({"too short", Bytes{'B', 'M', 0}, false});
    return list;
}

TEST(ZImageHandlerBmp, DecodeTable) {
    fixtures::runDecodeTable(ZImage::kBmp, bmpCases());
}

} // namespace
