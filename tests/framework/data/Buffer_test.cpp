/*
 * Holds Ruba::Buffer to literal byte layouts and to its behaviour on files. The table tests write
 * into one buffer and compare its raw bytes, then load literal bytes into another and read them,
 * so a writer and reader that share the same mistake still fail. Malformed input is judged by the
 * text returned and by how many bytes stay unread. The file tests work inside a temporary folder
 * owned by their fixture; the archive test also changes static ZResource state, which it has to
 * set up before reading and reset afterwards.
 */
#include "framework/data/Buffer.h"
#include "framework/util/AtomicFileWriter.h"
#include "framework/util/StringUtils.h"

#include "engine/resource/ZResource.h"
#include "engine/resource/ZResourceArchiveDirect.h"

#include "../../engine/resource/ResourceFixtures.h"
#include "support/CurrentFolder.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Ruba::Buffer;

// An empty buffer has a null data pointer, so that case becomes an empty vector instead of a range
// built from null.
Bytes Contents(const Buffer& buffer) {
    const uint8_t* data = buffer.GetDataPtr();
    return data ? Bytes(data, data + buffer.GetDataLen()) : Bytes();
}

// Reading starts at the first of these bytes, so a test can go straight from literal input to Read
// calls.
Buffer FromBytes(const Bytes& bytes) {
    Buffer buffer;
    buffer.SetData(bytes.data(), static_cast<int>(bytes.size()));
    return buffer;
}

TEST(Buffer, StringEncodingTable) {
    struct Case {
        std::u16string text;
        Bytes bytes;
    };
    // The two-byte prefix is little-endian and counts UTF-16 units, not bytes: the last row stores
    // 3, yet 1 + 2 + 3 = 6 bytes follow. That row also sits on the boundary where U+07FF still
    // takes two bytes and U+0800 needs three.
    const Case cases[] = {
        {u"", {0x00, 0x00}},
        {u"A", {0x01, 0x00, 'A'}},
        {u"\u00E9", {0x01, 0x00, 0xC3, 0xA9}},
        {u"\u20AC", {0x01, 0x00, 0xE2, 0x82, 0xAC}},
        {u"a\u07FF\u0800", {0x03, 0x00, 'a', 0xDF, 0xBF, 0xE0, 0xA0, 0x80}},
    };
    for (const Case& c : cases) {
        Buffer out;
        out.WriteUTF8String(c.text);
        EXPECT_EQ(Contents(out), c.bytes) << ToNarrow(c.text);
        Buffer in = FromBytes(c.bytes);
        EXPECT_EQ(in.ReadUTF8String(), c.text);
        // Matching text alone would not show that the prefix and all of the encoded bytes were
        // consumed.
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(Buffer, NumberEncodingTable) {
    struct Case {
        int32_t value;
        Bytes bytes;
    };
    // Numbers are four bytes, lowest first, so 256 puts its 1 in the second byte and INT32_MIN has
    // just the top bit of the last byte set.
    const Case cases[] = {
        {0, {0, 0, 0, 0}},
        {256, {0x00, 0x01, 0x00, 0x00}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {0x12345678, {0x78, 0x56, 0x34, 0x12}},
        {INT32_MIN, {0x00, 0x00, 0x00, 0x80}},
    };
    for (const Case& c : cases) {
        Buffer out;
        out.WriteLong(c.value);
        EXPECT_EQ(Contents(out), c.bytes);
        Buffer in = FromBytes(c.bytes);
        EXPECT_EQ(in.ReadLong(), c.value);
    }
    Buffer out;
    out.WriteBoolean(true);
    out.WriteBoolean(false);
    out.WriteByte(0x1FF); // low 8 bits only
    const uint8_t raw[] = {9, 8};
    out.WriteBytes(raw, 2);
    // Booleans and bytes take one byte each and raw bytes get no length prefix, which makes 1 + 1
    // + 1 + 2 = 5.
    EXPECT_EQ(Contents(out), (Bytes{1, 0, 0xFF, 9, 8}));
    EXPECT_EQ(out.GetDataLen(), 5);
}

TEST(Buffer, ReadingPastTheEndAndOddBooleans) {
    Buffer in = FromBytes({0x00, 0x07, 0x80});
    EXPECT_FALSE(in.ReadBoolean());
    EXPECT_TRUE(in.ReadBoolean());
    EXPECT_TRUE(in.ReadBoolean()); // any non-zero byte is true
    EXPECT_TRUE(in.AtEnd());
    // Nothing is left from here on, and reads give zero or empty text instead of failing, so
    // callers have to use AtEnd to tell a real zero from a missing one.
    EXPECT_EQ(in.ReadByte(), 0);
    EXPECT_EQ(in.ReadLong(), 0);
    // The fives show that ReadBytes overwrites the destination with zeros at the end of the data
    // rather than leaving it untouched.
    uint8_t dest[3] = {5, 5, 5};
    in.ReadBytes(dest, 3);
    EXPECT_EQ(dest[0] + dest[1] + dest[2], 0);
    EXPECT_EQ(in.ReadUTF8String(), u"");
    EXPECT_TRUE(in.AtEnd());

    Buffer empty;
    EXPECT_EQ(empty.GetDataPtr(), nullptr);
    EXPECT_EQ(empty.GetDataLen(), 0);
    EXPECT_TRUE(empty.AtEnd());
}

TEST(Buffer, StringReadingStopsAtBadDataTable) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::u16string text;
        int bytesLeftAfter;
    };
    // A refused sequence ends the string and is not consumed, which bytesLeftAfter pins down:
    // after 'x', the bytes ED A0 80 (U+D800) leave 3. A count larger than the data is no error and
    // gives what is there.
    const Case cases[] = {
        {"count 0x8000 reads as empty", {0x00, 0x80, 'a', 'b'}, u"", 2},
        {"count beyond the data", {0x05, 0x00, 'a', 'b'}, u"ab", 0},
        {"overlong two-byte form", {0x02, 0x00, 'x', 0xC0, 0x80}, u"x", 2},
        {"surrogate value", {0x02, 0x00, 'x', 0xED, 0xA0, 0x80}, u"x", 3},
        {"noncharacter U+FFFF", {0x02, 0x00, 'x', 0xEF, 0xBF, 0xBF}, u"x", 3},
        {"lone continuation byte", {0x02, 0x00, 0x80, 'y'}, u"", 2},
        {"sequence cut by the end", {0x01, 0x00, 0xE2, 0x82}, u"", 2},
        {"bad continuation", {0x01, 0x00, 0xC3, 0x41}, u"", 2},
        {"six-byte lead", {0x01, 0x00, 0xFC, 0x80, 0x80, 0x80, 0x80, 0x80}, u"", 6},
    };
    for (const Case& c : cases) {
        Buffer in = FromBytes(c.bytes);
        EXPECT_EQ(in.ReadUTF8String(), c.text) << c.what;
        EXPECT_EQ(in.BytesLeft(), c.bytesLeftAfter) << c.what;
    }
}

TEST(Buffer, LongSequencesGiveOneCharacterOfTheirLow16Bits) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::u16string text;
    };
    // The count goes down once per sequence, whatever its length, and the value is cut to 16 bits:
    // 0x1F600 gives 0xF600, 0x110041 gives 0x0041 ('A'), and the five-byte form of 0x200001 gives
    // 0x0001.
    const Case cases[] = {
        {"U+1F600", {0x01, 0x00, 0xF0, 0x9F, 0x98, 0x80}, u"\uF600"},
        {"U+1F600 counts once", {0x02, 0x00, 0xF0, 0x9F, 0x98, 0x80, 'x'}, u"\uF600x"},
        {"U+110041, beyond Unicode, goes on", {0x02, 0x00, 0xF4, 0x90, 0x81, 0x81, 'y'}, u"Ay"},
        {"five-byte form", {0x02, 0x00, 0xF8, 0x88, 0x80, 0x80, 0x81, 'z'}, u"\u0001z"},
    };
    for (const Case& c : cases) {
        Buffer in = FromBytes(c.bytes);
        EXPECT_EQ(in.ReadUTF8String(), c.text) << c.what;
        EXPECT_TRUE(in.AtEnd()) << c.what;
    }

    // Written, each half of a surrogate pair is a sequence of its own, which reading refuses:
    // the string ends before it.
    Buffer out;
    // U+1F600 is the pair D83D DE00 in UTF-16, so the count is 3, and each half becomes three
    // bytes of its own.
    out.WriteUTF8String(u"a\U0001F600");
    EXPECT_EQ(Contents(out), (Bytes{0x03, 0x00, 'a', 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}));
    Buffer back = FromBytes(Contents(out));
    EXPECT_EQ(back.ReadUTF8String(), u"a");
    EXPECT_EQ(back.BytesLeft(), 6);
}

TEST(Buffer, Utf8DecoderTable) {
    struct Case {
        Bytes bytes;
        int used;
        char16_t value;
    };
    // A result of 0 means refused. C1 BF would decode to 0x7F, which fits in one byte, so it is
    // overlong and is not accepted as a second spelling.
    const Case cases[] = {
        {{0x41}, 1, u'A'},
        {{0xC3, 0xA9}, 2, u'\u00E9'},
        {{0xE2, 0x82, 0xAC}, 3, u'\u20AC'},
        {{0xF0, 0x9F, 0x98, 0x80}, 4, static_cast<char16_t>(0xF600)}, // low 16 bits of U+1F600
        {{0xC1, 0xBF}, 0, 0},                                         // overlong
        {{0xE0, 0x80, 0x80}, 0, 0},                                   // overlong
        {{0xF0, 0x80, 0x80, 0x80}, 0, 0},                             // overlong
        {{0xEF, 0xBF, 0xBE}, 0, 0},                                   // U+FFFE
        {{0xFE}, 0, 0},
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        const uint8_t* cursor = c.bytes.data();
        char16_t out = 0;
        int used = Ruba::DecodeUTF8Char(cursor, static_cast<int>(c.bytes.size()), out);
        EXPECT_EQ(used, c.used);
        // The decoder moves the cursor itself by exactly the count it returns, so after a refusal
        // the cursor still points at the offending byte.
        EXPECT_EQ(cursor, c.bytes.data() + used);
        // What out holds after a refusal is left open here.
        if (used) {
            EXPECT_EQ(out, c.value);
        }
    }
}

// root_ is initialised from folder_, so folder_ must stay declared before it.
class BufferFiles : public ::testing::Test {
protected:
    // With an empty root, a path such as root_ + "/keep.bin" would land at the top of the file
    // system, so the test stops first.
    void SetUp() override { ASSERT_FALSE(root_.empty()); }
    static Bytes ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Counts direct entries, subfolders included, without descending into them.
    size_t FilesIn(const std::string& folder) {
        size_t n = 0;
        for (auto it = fs::directory_iterator(folder); it != fs::directory_iterator(); ++it)
            ++n;
        return n;
    }
    testsupport::TempFolder folder_;
    const std::string root_ = folder_.path();
};

TEST_F(BufferFiles, WriteCreatesFoldersAndReadsBack) {
    Buffer out;
    out.WriteUTF8String(u"saved");
    out.WriteLong(42);
    // Neither folder exists yet, and the mixed separators check that a backslash also divides
    // folders.
    std::u16string path = ToWide(root_ + "\\new\\deeper/file.bin");
    ASSERT_TRUE(out.WriteToFile(path));
    EXPECT_EQ(ReadAll(root_ + "/new/deeper/file.bin"), Contents(out));
    EXPECT_EQ(FilesIn(root_ + "/new/deeper"), 1u); // no temporary file left behind

    Buffer in;
    in.WriteByte(1); // replaced by the read
    ASSERT_TRUE(in.ReadFromFile(path));
    EXPECT_EQ(in.ReadUTF8String(), u"saved");
    EXPECT_EQ(in.ReadLong(), 42);
    EXPECT_TRUE(in.AtEnd());

    Buffer missing;
    missing.WriteByte(7);
    EXPECT_FALSE(missing.ReadFromFile(ToWide(root_ + "/absent.bin")));
    EXPECT_EQ(Contents(missing), Bytes{7}); // unchanged on failure
}

TEST_F(BufferFiles, ReadingAsksTheArchivesBeforeTheFileSystem) {
    // The same name exists in the archive and on disk with different text, so the text that comes
    // back tells which source answered.
    const std::string archive =
        folder_.write("data.tar", fixtures::TarBuilder().file("saves/state.bin", "from archive").finish());
    folder_.write("saves/state.bin", "from disk");
    folder_.write("saves/other.bin", "only on disk");
    // The relative names below reach the disk copies only while root_ is the current folder.
    testsupport::CurrentFolder here(root_);
    // Start from a cleared ZResource, so that archives registered earlier cannot answer these
    // names.
    ZResource::cleanup();
    ZResource::setFolderArchive(std::make_unique<ZResourceArchiveDirect>());
    ASSERT_EQ(ZResource::addArchive(archive.c_str(), 0, nullptr), 0);
    const auto text = [](const std::u16string& path) {
        Buffer in;
        if (!in.ReadFromFile(path))
            return std::string("<missing>");
        const Bytes bytes = Contents(in);
        return std::string(bytes.begin(), bytes.end());
    };
    // The archive entry is stored with a forward slash, so this passes only if the backslash is
    // converted before the lookup.
    EXPECT_EQ(text(u"saves\\state.bin"), "from archive");
    EXPECT_EQ(text(u"saves/other.bin"), "only on disk");
    EXPECT_EQ(text(ToWide(root_ + "/saves/state.bin")), "from disk"); // not a name in the archive
    EXPECT_EQ(text(u"saves/none.bin"), "<missing>");
    // This state is static and outlives the test, so the tar is dropped and a plain folder archive
    // put back for whatever runs next.
    ZResource::cleanup();
    ZResource::setFolderArchive(std::make_unique<ZResourceArchiveDirect>());
}

TEST_F(BufferFiles, FailedWriteReportsFailureAndKeepsTheOldFile) {
    std::string path = root_ + "/settings.bin";
    Bytes old{'o', 'l', 'd'};
    ASSERT_TRUE(AtomicFileWriter::WriteWholeFile(path, old.data(), old.size()));

    // A file-size limit makes the disk refuse the bytes part-way, like a full disk would.
    Buffer big;
    // 64 KiB against a limit of 4096 bytes, so the write is bound to fail after it has begun.
    Bytes payload(64 * 1024, 0x5A);
    big.WriteBytes(payload.data(), static_cast<int>(payload.size()));
    bool written = true;
    {
        // The inner block keeps the limit around the write alone, before the checks below run.
        testsupport::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        written = big.WriteToFile(ToWide(path));
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(FilesIn(root_), 1u); // the half-written temporary file is gone

    // A target that cannot be written at all (its folder is a file) fails too.
    EXPECT_FALSE(big.WriteToFile(ToWide(path + "/inside.bin")));
    EXPECT_EQ(ReadAll(path), old);
}

TEST_F(BufferFiles, WriterKeepsAccessRightsOfTheReplacedFile) {
    std::string path = root_ + "/keep.bin";
    Bytes first{1};
    ASSERT_TRUE(AtomicFileWriter::WriteWholeFile(path, first.data(), first.size()));
    // A new file starts as readable and writable by its owner only (0600). Group read is then
    // added (0640), and the second write must keep that rather than fall back to 0600.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Bytes second{2, 3};
    ASSERT_TRUE(AtomicFileWriter::WriteWholeFile(path, second.data(), second.size()));
    EXPECT_EQ(ReadAll(path), second);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

} // namespace
