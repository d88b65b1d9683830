/*
 * Checks the zip archive reader end to end against small zips written into a temporary folder.
 * Archives are opened by path and then queried by name, with loadText turning a load into a string
 * so that success and failure compare the same way. Damaged archives are made by writing a good
 * zip, patching its header bytes and writing it back. The last test drives the in-memory entry
 * stream directly, without an archive, to pin down its position arithmetic at both ends.
 */
#include "ResourceFixtures.h"

#include "engine/resource/ZResourceArchiveZip.h"
#include "engine/resource/ZResourceCodes.h"
#include "engine/resource/ZResourceFileZip.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using fixtures::ZipItem;

// Returns the entry's bytes, or the marker "<failed>" when the load is refused, so no test entry
// may have that text as its content. The string is built from the reported size, which keeps
// embedded zero bytes.
std::string loadText(ZResourceArchive& archive, const char* name) {
    std::unique_ptr<unsigned char[]> buffer;
    int32_t size = -1;
    if (!archive.loadFile(name, buffer, size))
        return "<failed>";
    return std::string(reinterpret_cast<char*>(buffer.get()), static_cast<size_t>(size));
}

TEST(ZResourceArchiveZip, IndexStatAndLoad) {
    fixtures::TempFolder folder;
    const std::string big = fixtures::pattern(100000, 3);
    std::string path = folder.file("a.zip");
    // The last item is written with method 0, stored without compression, so both ways of reading
    // an entry are covered.
    ASSERT_TRUE(fixtures::writeZip(
        path, {{"Images/", ""}, {"Images/Big.bin", big}, {"stored.txt", "plain", nullptr, 0}}));
    ZResourceArchiveZip archive;
    ASSERT_EQ(archive.open(path.c_str(), 0, nullptr), ZResourceCode::kOk);
    ASSERT_EQ(archive.entries().size(), 3u);
    EXPECT_TRUE(archive.entries()[0].folder);

    ZResourceInfo info;
    // The query differs in case from the stored "Images/Big.bin", so this also proves that lookup
    // ignores case.
    ASSERT_TRUE(archive.stat("images/big.BIN", info));
    EXPECT_EQ(info.size, 100000);
    EXPECT_TRUE(info.isInArchive);
    EXPECT_FALSE(info.isFolder);
    // Zip times carry no time zone and are read as local time, hence mktime. Months count from 0,
    // so 11 is December, and -1 lets the library decide on daylight saving. Zip keeps seconds in
    // steps of two, so the expected value has to be even.
    std::tm when{};
    when.tm_year = 2020 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 14;
    when.tm_hour = 10;
    when.tm_min = 15;
    when.tm_sec = 30;
    when.tm_isdst = -1;
    EXPECT_EQ(info.modificationTime, static_cast<int64_t>(std::mktime(&when)));

    EXPECT_EQ(loadText(archive, "IMAGES/BIG.BIN"), big);
    EXPECT_EQ(loadText(archive, "stored.txt"), "plain");
    // A folder entry can be found by stat but has no content to load or stream.
    EXPECT_EQ(loadText(archive, "images/"), "<failed>");
    EXPECT_EQ(archive.openFile("images/"), nullptr);
    EXPECT_EQ(loadText(archive, "missing"), "<failed>");

    std::vector<std::string> names;
    // Names arrive relative to the folder asked for and in their stored case: "images" yields
    // "Big.bin", without the folder's own entry or the top-level stored.txt.
    archive.enumerate(
        "images",
        [](const char* name, bool, void* user) {
            static_cast<std::vector<std::string>*>(user)->push_back(name);
            return true;
        },
        &names);
    EXPECT_EQ(names, std::vector<std::string>{"Big.bin"});
}

// The system's zip library is built without decryption: an empty password must not be
// passed on (plain entries stay readable), and an encrypted entry fails cleanly.
TEST(ZResourceArchiveZip, PasswordIsPassedOnlyWhenGiven) {
    fixtures::TempFolder folder;
    std::string plain = folder.file("plain.zip");
    std::string locked = folder.file("locked.zip");
    ASSERT_TRUE(fixtures::writeZip(plain, {{"open.txt", "for everyone"}}));
    ASSERT_TRUE(fixtures::writeZip(locked, {{"secret.txt", "the treasure map", "opensesame"}}));
    // Null and empty passwords must behave alike for both archives; the expected text is what
    // loadText returns.
    struct Case {
        const std::string* path;
        const char* name;
        const char* password;
        const char* expected;
    } cases[] = {
        {&plain, "open.txt", nullptr, "for everyone"}, {&plain, "open.txt", "", "for everyone"},
        {&locked, "secret.txt", nullptr, "<failed>"},  {&locked, "secret.txt", "", "<failed>"},
        {&locked, "secret.txt", "wrong", "<failed>"},
    };
    for (const Case& c : cases) {
        // Null is replaced by a label because appending a null pointer to a std::string is
        // undefined.
        SCOPED_TRACE(std::string(c.name) + " / " + (c.password ? c.password : "(null)"));
        ZResourceArchiveZip archive;
        // Opening succeeds even for the locked archive with a wrong password, since the entry list
        // is not encrypted. The failure appears when the entry is loaded.
        ASSERT_EQ(archive.open(c.path->c_str(), 0, c.password), ZResourceCode::kOk);
        EXPECT_EQ(loadText(archive, c.name), c.expected);
    }
}

// A file with the wrong content and a path with no file give the same code, so callers cannot tell
// the two apart by it.
TEST(ZResourceArchiveZip, NotAZipIsRefused) {
    fixtures::TempFolder folder;
    std::string path = folder.write("x.zip", "this is not a zip file at all");
    ZResourceArchiveZip archive;
    EXPECT_EQ(archive.open(path.c_str(), 0, nullptr), ZResourceCode::kBadArchive);
    EXPECT_EQ(archive.open(folder.file("missing.zip").c_str(), 0, nullptr), ZResourceCode::kBadArchive);
}

// Rewrites the uncompressed size of every header (local and central) in a zip image.
std::string withUncompressedSize(std::string zip, uint32_t size) {
    // Writes the size low byte first, as zip headers store it: 5001 is 0x1389 and becomes 89 13 00
    // 00.
    auto put = [&](size_t at) {
        for (int i = 0; i < 4; ++i)
            zip[at + static_cast<size_t>(i)] = static_cast<char>(size >> (8 * i));
    };
    // Searches for the header signatures byte by byte instead of walking the headers, so the entry
    // data must not contain either one. The size field lies 22 bytes into a local header and 24
    // into a central one; the bound of 30 keeps both four-byte writes inside the image.
    for (size_t i = 0; i + 30 < zip.size(); ++i) {
        if (zip.compare(i, 4, "PK\x03\x04") == 0)
            put(i + 22);
        else if (zip.compare(i, 4, "PK\x01\x02") == 0)
            put(i + 24);
    }
    return zip;
}

// Sizes come from the archive and are checked before use: a header that lies about the
// uncompressed size yields a failed lookup, never a huge allocation or a partial entry.
TEST(ZResourceArchiveZip, LyingSizesAreRefused) {
    fixtures::TempFolder folder;
    const std::string data = fixtures::pattern(5000, 9);
    // The real entry has 5000 bytes, so 5001 and 4000 miss it on either side. 0x7FFFFFF0 still
    // fits a signed 32-bit size, while 0xFFFFFFF0 would turn negative there and stays below
    // 0xFFFFFFFF, which zip reserves to announce a 64-bit size.
    struct Case {
        const char* label;
        int method;
        uint32_t size;
    } cases[] = {
        {"deflated, far too large", Z_DEFLATED, 0x7FFFFFF0u},
        {"deflated, past 31 bits", Z_DEFLATED, 0xFFFFFFF0u},
        {"deflated, a little too large", Z_DEFLATED, 5001},
        {"deflated, too small", Z_DEFLATED, 4000},
        {"stored, larger than the stored data", 0, 6000},
        {"stored, too small", 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string good = folder.file("good.zip");
        ASSERT_TRUE(fixtures::writeZip(good, {{"d.bin", data, nullptr, c.method}}));
        std::string bad = folder.write("bad.zip", withUncompressedSize(fixtures::readAll(good), c.size));
        ZResourceArchiveZip archive;
        // The index still opens with a false size; the lie has to be caught for the single entry,
        // by the whole-file load and by the stream alike.
        ASSERT_EQ(archive.open(bad.c_str(), 0, nullptr), ZResourceCode::kOk);
        EXPECT_EQ(loadText(archive, "d.bin"), "<failed>");
        EXPECT_EQ(archive.openFile("d.bin"), nullptr);
    }
}

// The entry is the ten bytes "abcdefghij". Seeks may land outside it, and a read fills whatever
// part lies outside with zeros. Buffers are preset to 0xAA so that a zero proves the stream wrote
// it.
TEST(ZResourceFileZip, ReadsZeroOutsideTheEntry) {
    auto data = std::make_unique<unsigned char[]>(10);
    for (int i = 0; i < 10; ++i)
        data[static_cast<size_t>(i)] = static_cast<unsigned char>('a' + i);
    ZResourceFileZip stream(std::move(data), 10);
    int32_t position = 0;

    unsigned char four[4];
    std::memset(four, 0xAA, sizeof(four));
    // Reading 4 bytes from 8 gives "ij" and two zeros, and the position moves on by the full 4 to
    // 12. Starting there, past the end, the next read fails but still clears its byte.
    EXPECT_EQ(stream.seek(0, 8), ZResourceCode::kOk);
    EXPECT_EQ(stream.read(four, 4), ZResourceCode::kOk);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(four), 4), std::string("ij") + std::string(2, '\0'));
    EXPECT_EQ(stream.tell(position), ZResourceCode::kOk);
    EXPECT_EQ(position, 12);
    unsigned char one = 0xAA;
    EXPECT_EQ(stream.read(&one, 1), ZResourceCode::kIoFailed);
    EXPECT_EQ(one, 0);

    // Origin 2 counts from the end: 10 - 13 is -3, so 8 bytes are three zeros and then "abcde",
    // which leaves the position at 5.
    EXPECT_EQ(stream.seek(2, -13), ZResourceCode::kOk);
    unsigned char eight[8];
    EXPECT_EQ(stream.read(eight, 8), ZResourceCode::kOk);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(eight), 8), std::string(3, '\0') + "abcde");
    EXPECT_EQ(stream.tell(position), ZResourceCode::kOk);
    EXPECT_EQ(position, 5);

    // Origin 1 counts from the current position: 5 + 2 is 7, where "hij" starts.
    EXPECT_EQ(stream.seek(1, 2), ZResourceCode::kOk);
    EXPECT_EQ(stream.read(four, 3), ZResourceCode::kOk);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(four), 3), "hij");

    // A read that ends before the entry gives zeros and leaves the stream at the entry's start.
    std::memset(four, 0xAA, sizeof(four));
    EXPECT_EQ(stream.seek(0, -20), ZResourceCode::kOk);
    EXPECT_EQ(stream.read(four, 4), ZResourceCode::kOk);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(four), 4), std::string(4, '\0'));
    EXPECT_EQ(stream.tell(position), ZResourceCode::kOk);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(stream.read(four, 2), ZResourceCode::kOk);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(four), 2), "ab");
}

} // namespace
