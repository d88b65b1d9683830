/*
 * Builds TGA files field by field and states what each must decode to, or the message that must
 * explain its refusal. The accepted layouts come first: row order, pixel depths, colour maps and
 * run-length packets. The refused ones follow, many of them just one property away from a valid
 * file, so that the intended check is the one that fails.
 */
#include "ImageFixtures.h"

#include "engine/image/ZImage.h"

#include <gtest/gtest.h>

namespace {

using fixtures::Bytes;
using fixtures::rgba;

using fixtures::DecodeCase;

std::vector<DecodeCase> tgaCases() {
    const uint32_t A = rgba(1, 2, 3), B = rgba(4, 5, 6), C = rgba(7, 8, 9), D = rgba(10, 11, 12);
    // Rows stored as (A B) then (C D), blue-green-red.
    const Bytes rows24{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10};
    std::vector<DecodeCase> list;
    // The arguments after the label are colour map flag, image type, map length, map entry bits,
    // width, height, pixel depth, descriptor byte and data. With descriptor 0 the first stored
    // row, A B, is the bottom one.
    list.push_back({"bottom row first by default",
                    fixtures::tga(0, 2, 0, 0, 2, 2, 24, 0, rows24),
                    true,
                    2,
                    2,
                    false,
                    {C, D, A, B}});
    list.push_back({"bit 5 stores the top row first",
                    fixtures::tga(0, 2, 0, 0, 2, 2, 24, 0x20, rows24),
                    true,
                    2,
                    2,
                    false,
                    {A, B, C, D}});
    // 0x30 sets bits 5 and 4 together: the rows stay in stored order while A B turns into B A.
    list.push_back({"bit 4 mirrors each row",
                    fixtures::tga(0, 2, 0, 0, 2, 2, 24, 0x30, rows24),
                    true,
                    2,
                    2,
                    false,
                    {B, A, D, C}});
    list.push_back({"32 bits keep alpha",
                    fixtures::tga(0, 2, 0, 0, 1, 1, 32, 0, {3, 2, 1, 0x80}),
                    true,
                    1,
                    1,
                    true,
                    {rgba(1, 2, 3, 0x80)}});
    // The bytes form 0x801F, low byte first. Its low five bits are blue, 31, which is shifted up
    // to 248 and not stretched to 255; the top bit does not count as alpha.
    list.push_back({"16 bits as 5-5-5",
                    fixtures::tga(0, 2, 0, 0, 1, 1, 16, 0, {0x1F, 0x80}),
                    true,
                    1,
                    1,
                    false,
                    {rgba(0, 0, 248)}});
    // The first six bytes are the map, entry 0 being A and entry 1 B; the last two are the pixels,
    // indexes 1 and 0.
    list.push_back({"colour map of 24-bit entries",
                    fixtures::tga(1, 1, 2, 24, 2, 1, 8, 0, {3, 2, 1, 6, 5, 4, 1, 0}),
                    true,
                    2,
                    1,
                    false,
                    {B, A}});
    list.push_back({"8 bits without a map are grey",
                    fixtures::tga(0, 3, 0, 0, 1, 1, 8, 0, {77}),
                    true,
                    1,
                    1,
                    false,
                    {rgba(77, 77, 77)}});
    // A set top bit marks a run and the low seven bits hold the count less one: 0x81 repeats A
    // twice, 0x00 is one literal pixel, B.
    list.push_back({"run-length packets",
                    fixtures::tga(0, 10, 0, 0, 3, 1, 24, 0, {0x81, 3, 2, 1, 0x00, 6, 5, 4}),
                    true,
                    3,
                    1,
                    false,
                    {A, A, B}});
    {
        Bytes packets;
        // 95 runs of one pixel bring the row to column 95 of 100. The next packet, 0x89, is a run
        // of 10 and would end at 105: it fits in the two-row picture but may not cross the row's
        // end.
        for (int i = 0; i < 95; ++i)
            packets.insert(packets.end(), {0x80, 0, 0, 0});
        packets.insert(packets.end(), {0x89, 1, 1, 1});
        list.push_back({"packet past the end of the row",
                        fixtures::tga(0, 10, 0, 0, 100, 2, 24, 0, packets),
                        false,
                        0,
                        0,
                        false,
                        {},
                        "TGA: decompressing past the end of the current scanline at 95,0; length was 10"});
    }
    // The second packet promises two literal pixels, 6 bytes, and finds 4, so the data ends inside
    // a pixel.
    list.push_back({"run-length packet runs out of data",
                    fixtures::tga(0, 10, 0, 0, 3, 2, 24, 0, {0x00, 3, 2, 1, 0x01, 6, 5, 4, 9}),
                    false,
                    0,
                    0,
                    false,
                    {},
                    "TGA: end of file met while decompressing"});
    // One 32-bit packet takes at least 5 bytes, so 4096 rows need 20480 or more; 64 are given.
    list.push_back({"too short for one packet per row",
                    fixtures::tga(0, 10, 0, 0, 4096, 4096, 32, 0, Bytes(64)),
                    false,
                    0,
                    0,
                    false,
                    {},
                    "TGA: end of file met while decompressing"});
    list.push_back({"run-length data ends early",
                    fixtures::tga(0, 10, 0, 0, 3, 1, 24, 0, {0x82, 3, 2}),
                    false,
                    0,
                    0,
                    false,
                    {},
                    "TGA: end of file met while decompressing"});
    // Two 2-byte entries and one index are all present in the 5 bytes, which leaves the entry size
    // as the reason to refuse.
    list.push_back({"16-bit colour map",
                    fixtures::tga(1, 1, 2, 16, 1, 1, 8, 0, {0, 0, 0, 0, 0}),
                    false,
                    0,
                    0,
                    false,
                    {},
                    "TGA: unsupported color map entry size of 16 bits"});
    // 200 entries of 3 bytes would need 600 bytes.
    list.push_back({"colour map longer than the file",
                    fixtures::tga(1, 1, 200, 24, 1, 1, 8, 0, {0, 0, 0}),
                    false,
                    0,
                    0,
                    false,
                    {},
                    "TGA: file is too short"});
    list.push_back({"negative colour map length", fixtures::tga(1, 1, -5, 24, 1, 1, 8, 0, {0}), false});
    // Four pixels of 3 bytes need 12, so this is the shortest shortfall possible.
    list.push_back({"uncompressed data shorter than promised",
                    fixtures::tga(0, 2, 0, 0, 2, 2, 24, 0, Bytes(11)),
                    false,
                    0,
                    0,
                    false,
                    {},
                    "TGA: file is too short"});
    list.push_back({"negative width", fixtures::tga(0, 2, 0, 0, -2, 2, 24, 0, rows24), false});
    list.push_back({"negative height", fixtures::tga(0, 10, 0, 0, 2, -2, 24, 0, rows24), false});
    list.push_back({"zero height", fixtures::tga(0, 2, 0, 0, 2, 0, 24, 0, rows24), false});
    list.push_back({"12-bit pixels",
                    fixtures::tga(0, 2, 0, 0, 1, 1, 12, 0, Bytes(4)),
                    false,
                    0,
                    0,
                    false,
                    {},
                    "TGA: unsupported pixel depth of 12"});
    // The header alone takes 18 bytes.
    list.push_back({"shorter than the header", Bytes(17), false, 0, 0, false, {}, "TGA: file is too short"});
    {
        Bytes file = fixtures::tga(0, 2, 0, 0, 1, 1, 24, 0, {});
        // The id lies between header and data, so the data would start at offset 58 of an 18-byte
        // file.
        file[0] = 40; // an image id longer than the file
        list.push_back({"image id past the end", file, false, 0, 0, false, {}, "TGA: file is too short"});
    }
    return list;
}

TEST(ZImageHandlerTga, DecodeTable) {
    fixtures::runDecodeTable(ZImage::kTga, tgaCases());
}

} // namespace
