/*
 * These table-driven tests check the static string functions of ZTextFace: decoding and encoding
 * one character, counting characters and detecting a byte order signature. Positions, counts and
 * capacities are measured in code units of the encoding, not in bytes or characters. Decoding has
 * two forms, one that ends at a zero unit and one bounded by a unit count, and both report the end
 * by returning 0. The helper copies give each form a buffer that ends exactly where the data does.
 */
#include "engine/text/ZTextFace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The round-trip test steps from kAnsi to kUtf32 by adding one, so the encodings must keep
// consecutive values.
constexpr int kAnsi = ZTextFace::kEncodingAnsi;
constexpr int kUtf8 = ZTextFace::kEncodingUtf8;
constexpr int kUtf16 = ZTextFace::kEncodingUtf16;
constexpr int kUtf16LE = ZTextFace::kEncodingUtf16LE;
constexpr int kUtf16BE = ZTextFace::kEncodingUtf16BE;
constexpr int kUtf32 = ZTextFace::kEncodingUtf32;

// Bytes per code unit. The comparison relies on ANSI and UTF-8 having the lowest values; UTF-32
// takes 4 bytes and the UTF-16 variants take 2.
int unitSize(int encoding) {
    return encoding <= kUtf8 ? 1 : encoding == kUtf32 ? 4 : 2;
}

// A heap copy of exactly the given bytes, so that the sanitizer tree reports any read past them.
std::unique_ptr<uint8_t[]> exactCopy(const Bytes& bytes) {
    auto copy = std::make_unique<uint8_t[]>(bytes.size());
    // An empty vector may hand out a null data pointer, which memcpy must not receive even for
    // zero bytes. The zero-length allocation itself still yields a non-null pointer.
    if (!bytes.empty()) {
        std::memcpy(copy.get(), bytes.data(), bytes.size());
    }
    return copy;
}

// The bytes followed by one zero unit.
std::unique_ptr<uint8_t[]> terminatedCopy(const Bytes& bytes, int encoding) {
    // The terminator is as wide as one unit, so four bytes of UTF-16 become six; a single zero
    // byte would not end such a string.
    const size_t size = bytes.size() + static_cast<size_t>(unitSize(encoding));
    auto copy = std::make_unique<uint8_t[]>(size);
    std::memset(copy.get(), 0, size);
    if (!bytes.empty()) {
        std::memcpy(copy.get(), bytes.data(), bytes.size());
    }
    return copy;
}

// A byte string with the characters it must yield. The final 0 that marks the end is not listed in
// forward.
struct DecodeCase {
    const char* name;
    int encoding;
    Bytes bytes;
    std::vector<int> forward; // characters read from the start up to the end
};

// Worked examples: C3 41 takes the low five bits of C3 and the low six of 41, (3 << 6) | 1 = 0xC1,
// without checking that 41 is a continuation. The pair D83D DE00 gives 0x10000 + (0x3D << 10) +
// 0x200 = 0x1F600. A UTF-8 sequence cut by the end yields no character, while an unpaired
// surrogate is returned as it is. The machine-order UTF-16 and the UTF-32 rows are written low
// byte first, so they expect a little-endian machine.
const DecodeCase kDecodeCases[] = {
    {"ansi high byte", kAnsi, {0x41, 0xE9, 0xFF}, {0x41, 0xE9, 0xFF}},
    {"utf8 three bytes", kUtf8, {0xE2, 0x82, 0xAC}, {0x20AC}},
    {"utf8 mixed lengths", kUtf8, {0x41, 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80}, {0x41, 0xE9, 0x1F600}},
    {"utf8 signature is a character", kUtf8, {0xEF, 0xBB, 0xBF, 0x41}, {0xFEFF, 0x41}},
    {"utf8 stray continuation stands for itself", kUtf8, {0x80, 0x41}, {0x80, 0x41}},
    {"utf8 invalid lead stands for itself", kUtf8, {0xF8, 0xFF, 0x41}, {0xF8, 0xFF, 0x41}},
    {"utf8 continuation only masked", kUtf8, {0xC3, 0x41}, {0xC1}},
    {"utf8 two-byte lead at the end", kUtf8, {0xC3}, {}},
    {"utf8 three-byte sequence cut", kUtf8, {0x41, 0xE2, 0x82}, {0x41}},
    {"utf8 four-byte sequence cut", kUtf8, {0xF0, 0x9F, 0x98}, {}},
    {"utf16 machine order", kUtf16, {0x41, 0x00, 0xAC, 0x20}, {0x41, 0x20AC}},
    {"utf16le surrogate pair", kUtf16LE, {0x3D, 0xD8, 0x00, 0xDE}, {0x1F600}},
    {"utf16le lone low surrogate", kUtf16LE, {0x00, 0xDE}, {0xDE00}},
    {"utf16le high surrogate before a letter", kUtf16LE, {0x3D, 0xD8, 0x41, 0x00}, {0xD83D, 0x41}},
    {"utf16le high surrogate at the end", kUtf16LE, {0x3D, 0xD8}, {0xD83D}},
    {"utf16be surrogate pair", kUtf16BE, {0xD8, 0x3D, 0xDE, 0x00, 0x00, 0x41}, {0x1F600, 0x41}},
    {"utf16be high surrogate at the end", kUtf16BE, {0x00, 0x41, 0xD8, 0x3D}, {0x41, 0xD83D}},
    {"utf32", kUtf32, {0x00, 0xF6, 0x01, 0x00, 0x41, 0x00, 0x00, 0x00}, {0x1F600, 0x41}},
};

TEST(TextDecoding, ForwardReadsEachCaseInBothStringForms) {
    for (const DecodeCase& c : kDecodeCases) {
        SCOPED_TRACE(c.name);
        const int units = static_cast<int>(c.bytes.size()) / unitSize(c.encoding);

        // Zero-terminated: every read ends on the terminator, also for sequences the terminator cuts.
        const auto terminated = terminatedCopy(c.bytes, c.encoding);
        std::vector<int> got;
        int position = 0;
        for (int ch; (ch = ZTextFace::decodeChar(c.encoding, terminated.get(), position, true)) != 0;) {
            got.push_back(ch);
        }
        EXPECT_EQ(got, c.forward);
        // Holds for cut sequences too: 41 E2 82 returns 0x41, then 0 with the position at 3, so
        // the incomplete bytes are consumed although they give no character.
        EXPECT_EQ(position, units);
        EXPECT_EQ(ZTextFace::decodeChar(c.encoding, terminated.get(), position, true), 0);
        EXPECT_EQ(position, units) << "reading at the end must not move on";

        // Bounded data without a terminator: the same characters, nothing read past the end.
        const auto exact = exactCopy(c.bytes);
        got.clear();
        position = 0;
        // The extra units argument selects the bounded form. This copy has no zero unit after it,
        // so the end has to come from the count.
        for (int ch; (ch = ZTextFace::decodeChar(c.encoding, exact.get(), units, position, true)) != 0;) {
            got.push_back(ch);
        }
        EXPECT_EQ(got, c.forward);
        EXPECT_EQ(position, units);
    }
}

// The two expectation lists run in parallel: positions[i] is where the position stands after
// backward[i] was read.
struct BackwardCase {
    const char* name;
    int encoding;
    Bytes bytes;
    std::vector<int> backward;  // characters read from the end back to the start
    std::vector<int> positions; // the position after each read
};

// In the mixed UTF-8 row the read starts at 7, steps over four bytes to 3, over two to 1 and over
// one to 0. With 80 80 41, the second read passes both continuation bytes, finds no lead before
// the start, and returns 0x80 at position 0.
const BackwardCase kBackwardCases[] = {
    {"ansi", kAnsi, {0x41, 0xE9}, {0xE9, 0x41}, {1, 0}},
    {"utf8 mixed lengths",
     kUtf8,
     {0x41, 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80},
     {0x1F600, 0xE9, 0x41},
     {3, 1, 0}},
    {"utf8 continuations at the start stop there", kUtf8, {0x80, 0x80, 0x41}, {0x41, 0x80}, {2, 0}},
    {"utf16le surrogate pair moves back by two",
     kUtf16LE,
     {0x41, 0x00, 0x3D, 0xD8, 0x00, 0xDE},
     {0x1F600, 0x41},
     {1, 0}},
    {"utf16le lone low surrogate at the start", kUtf16LE, {0x00, 0xDE}, {0xDE00}, {0}},
    {"utf16be surrogate pair", kUtf16BE, {0xD8, 0x3D, 0xDE, 0x00}, {0x1F600}, {0}},
    {"utf32", kUtf32, {0x41, 0, 0, 0, 0x00, 0xF6, 0x01, 0x00}, {0x1F600, 0x41}, {1, 0}},
};

TEST(TextDecoding, BackwardReadsEachCaseAndStopsAtTheStart) {
    for (const BackwardCase& c : kBackwardCases) {
        SCOPED_TRACE(c.name);
        const int units = static_cast<int>(c.bytes.size()) / unitSize(c.encoding);
        const auto exact = exactCopy(c.bytes);
        std::vector<int> got;
        std::vector<int> positions;
        int position = units;
        // The loop ends only because each backward read lowers the position, even for malformed
        // data.
        while (position > 0) {
            got.push_back(ZTextFace::decodeChar(c.encoding, exact.get(), units, position, false));
            positions.push_back(position);
        }
        EXPECT_EQ(got, c.backward);
        EXPECT_EQ(positions, c.positions);
        // At the start there is nothing before the position, so a backward read gives 0 and stays
        // at 0.
        EXPECT_EQ(ZTextFace::decodeChar(c.encoding, exact.get(), units, position, false), 0);
        EXPECT_EQ(position, 0);
    }
}

TEST(TextDecoding, RefusesWhatItCannotRead) {
    const uint8_t text[] = {0x41, 0x00};
    int position = 0;
    // 6 and -1 lie just outside the range of encodings. Like the null text below, they give 0 and
    // leave the position alone.
    EXPECT_EQ(ZTextFace::decodeChar(6, text, position, true), 0);
    EXPECT_EQ(ZTextFace::decodeChar(-1, text, position, true), 0);
    EXPECT_EQ(ZTextFace::decodeChar(kUtf8, nullptr, position, true), 0);
    EXPECT_EQ(position, 0);
    position = 5; // past the data
    EXPECT_EQ(ZTextFace::decodeChar(kUtf8, text, 1, position, true), 0);
    // With one unit of data, a position of 5 is treated as the end: the backward read returns the
    // last character and lands on 0 instead of reading at 4.
    EXPECT_EQ(ZTextFace::decodeChar(kUtf8, text, 1, position, false), 0x41);
    EXPECT_EQ(position, 0);
}

struct EncodeCase {
    int encoding;
    int codePoint;
    Bytes bytes;
};

// The UTF-8 rows sit on both sides of each length change: 7F/80, 7FF/800 and FFFF/10000. What an
// encoding cannot hold, such as 0x100 in ANSI, a negative value or anything above 10FFFF, becomes
// a question mark, 0x3F, written as one unit in the encoding's byte order. For the surrogate pair,
// 0x1F600 - 0x10000 = 0xF600; its upper bits 0x3D give D83D and its low ten bits 0x200 give DE00.
const EncodeCase kEncodeCases[] = {
    {kAnsi, 0x41, {0x41}},
    {kAnsi, 0xE9, {0xE9}},
    {kAnsi, 0x100, {0x3F}},
    {kUtf8, 0x7F, {0x7F}},
    {kUtf8, 0x80, {0xC2, 0x80}},
    {kUtf8, 0x7FF, {0xDF, 0xBF}},
    {kUtf8, 0x800, {0xE0, 0xA0, 0x80}},
    {kUtf8, 0xFFFF, {0xEF, 0xBF, 0xBF}},
    {kUtf8, 0x10000, {0xF0, 0x90, 0x80, 0x80}},
    {kUtf8, 0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
    {kUtf8, 0x110000, {0x3F}},
    {kUtf8, -5, {0x3F}},
    {kUtf16, 0x20AC, {0xAC, 0x20}},
    {kUtf16LE, 0x1F600, {0x3D, 0xD8, 0x00, 0xDE}},
    {kUtf16LE, 0x110000, {0x3F, 0x00}},
    {kUtf16BE, 0x20AC, {0x20, 0xAC}},
    {kUtf16BE, 0x1F600, {0xD8, 0x3D, 0xDE, 0x00}},
    {kUtf16BE, 0x110000, {0x00, 0x3F}},
    {kUtf32, 0x1F600, {0x00, 0xF6, 0x01, 0x00}},
};

TEST(TextEncoding, AppendsEachCaseAfterWhatIsThere) {
    for (const EncodeCase& c : kEncodeCases) {
        SCOPED_TRACE(testing::Message() << "encoding " << c.encoding << " U+" << std::hex << c.codePoint);
        const int unit = unitSize(c.encoding);
        uint8_t buffer[32];
        // The fill value makes a stray write visible on either side of the encoded character.
        std::memset(buffer, 0xAA, sizeof buffer);
        int count = 1; // one unit already written
        // The capacity of 8 counts units, so with 4-byte units it matches the 32-byte buffer
        // exactly.
        ASSERT_TRUE(ZTextFace::encodeChar(c.encoding, buffer, 8, count, c.codePoint));
        EXPECT_EQ(count, 1 + static_cast<int>(c.bytes.size()) / unit);
        EXPECT_EQ(Bytes(buffer + unit, buffer + unit + c.bytes.size()), c.bytes);
        EXPECT_EQ(buffer[unit + c.bytes.size()], 0xAA) << "wrote past the character";
        EXPECT_EQ(buffer[0], 0xAA) << "overwrote the unit before";
    }
}

TEST(TextEncoding, WritesNothingWhenTheCharacterDoesNotFit) {
    uint8_t buffer[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    int count = 2;
    EXPECT_FALSE(ZTextFace::encodeChar(kUtf8, buffer, 4, count, 0x20AC)); // needs 3 bytes, 2 left
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(ZTextFace::encodeChar(kUtf16LE, buffer, 2, count, 0x1F600)); // needs 2 units, none left
    EXPECT_EQ(count, 2);
    // A refused character must leave no partial sequence behind, so the whole buffer still holds
    // the fill value.
    EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{0xAA, 0xAA, 0xAA, 0xAA}));
    // Two bytes into the last two places: filling the capacity completely is allowed, and
    // encodeChar keeps no room for a terminator.
    EXPECT_TRUE(ZTextFace::encodeChar(kUtf8, buffer, 4, count, 0xE9));
    EXPECT_EQ(count, 4);
}

TEST(TextEncoding, EveryEncodingReadsBackWhatItWroteAndCountsIt) {
    // The list starts at 1 because a 0 would read as the end of the string, and it leaves out
    // surrogate values, which would not stand for characters of their own.
    const std::vector<int> codePoints = {0x01,   0x41,   0x7F,   0x80,    0xFF,    0x7FF,   0x800,
                                         0x4E00, 0xFFFD, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF};
    for (int encoding = kAnsi; encoding <= kUtf32; ++encoding) {
        SCOPED_TRACE(testing::Message() << "encoding " << encoding);
        std::vector<int> written;
        uint32_t buffer[64] = {};
        int count = 0;
        for (int cp : codePoints) {
            // ANSI would store these as question marks, and they could not be read back.
            if (encoding == kAnsi && cp > 0xFF) {
                continue;
            }
            // Limiting the capacity to 63 of the 64 zeroed elements keeps a terminator after the
            // text. The longest form, UTF-8, uses 33 units.
            ASSERT_TRUE(ZTextFace::encodeChar(encoding, buffer, 63, count, cp));
            written.push_back(cp);
        }
        EXPECT_EQ(ZTextFace::countChars(encoding, buffer), static_cast<int>(written.size()));
        std::vector<int> read;
        int position = 0;
        for (int ch; (ch = ZTextFace::decodeChar(encoding, buffer, position, true)) != 0;) {
            read.push_back(ch);
        }
        EXPECT_EQ(read, written);
        EXPECT_EQ(position, count);
        std::vector<int> backward;
        while (position > 0) {
            // Characters arrive last first, so each goes to the front to restore the written
            // order.
            backward.insert(backward.begin(), ZTextFace::decodeChar(encoding, buffer, position, false));
        }
        EXPECT_EQ(backward, written);
    }
}

TEST(TextEncoding, CountsCharactersOfTerminatedStrings) {
    struct Case {
        int encoding;
        Bytes bytes; // terminator included
        int count;
    };
    // A surrogate pair counts as one character. The UTF-32 row begins with a zero byte, which must
    // not end the string: a terminator is a whole unit of zeros.
    const Case cases[] = {
        {kAnsi, {0x41, 0xE9, 0x00}, 2},
        {kUtf8, {0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, 0x00}, 4},
        {kUtf16LE, {0x3D, 0xD8, 0x00, 0xDE, 0x41, 0x00, 0x00, 0x00}, 2},
        {kUtf16BE, {0xD8, 0x3D, 0xDE, 0x00, 0x00, 0x00}, 1},
        {kUtf32, {0x00, 0xF6, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}, 1},
        {kUtf8, {0x00}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZTextFace::countChars(c.encoding, c.bytes.data()), c.count) << "encoding " << c.encoding;
    }
    EXPECT_EQ(ZTextFace::countChars(kUtf8, nullptr), 0);
}

TEST(TextEncoding, DetectsByteOrderSignatures) {
    struct Case {
        Bytes bytes;
        bool detected;
        int encoding;
    };
    // A signature is recognised only when data follows it: FF FE alone, or EF BB BF alone, falls
    // back to ANSI. That fallback still counts as detected; only empty input is refused.
    const Case cases[] = {
        {{0xFF, 0xFE, 0x41, 0x00}, true, kUtf16LE},
        {{0xFF, 0xFE}, true, kAnsi},
        {{0xFE, 0xFF, 0x00, 0x41}, true, kUtf16BE},
        {{0xFE, 0xFF}, true, kAnsi},
        {{0xEF, 0xBB, 0xBF, 0x41}, true, kUtf8},
        {{0xEF, 0xBB, 0xBF}, true, kAnsi},
        {{0x41, 0x42, 0x43}, true, kAnsi},
        {{0xFF}, true, kAnsi},
        {{}, false, -7},
    };
    for (const Case& c : cases) {
        const auto exact = exactCopy(c.bytes);
        // -7 is no encoding, so it shows whether a refused call left the output untouched.
        int encoding = -7;
        EXPECT_EQ(ZTextFace::detectEncoding(exact.get(), static_cast<int>(c.bytes.size()), encoding),
                  c.detected);
        EXPECT_EQ(encoding, c.encoding) << "first byte " << (c.bytes.empty() ? -1 : c.bytes[0]);
    }
    int encoding = -7;
    EXPECT_FALSE(ZTextFace::detectEncoding(nullptr, 4, encoding));
    EXPECT_EQ(encoding, -7);
}

} // namespace
