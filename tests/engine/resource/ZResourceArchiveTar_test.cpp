#include "ResourceFixtures.h"

#include "engine/resource/ZResourceArchiveTar.h"
#include "engine/resource/ZResourceCodes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using fixtures::TarBuilder;

namespace {

struct Expected {
    std::string name;
    bool folder;
    int32_t size;
};

struct IndexCase {
    const char* label;
    std::string tar;
    std::vector<Expected> entries;
    bool invalidWarning;
};

std::vector<IndexCase> indexCases() {
    std::vector<IndexCase> cases;
    cases.push_back({"files and folders",
                     TarBuilder()
                         .folder("data/")
                         .file("data/a.txt", "hello")
                         .file("b.bin", std::string(700, 'x'))
                         .finish(),
                     {{"data/", true, 0}, {"data/a.txt", false, 5}, {"b.bin", false, 700}},
                     false});
    cases.push_back({"two zero blocks end the scan",
                     TarBuilder().file("a", "1").zeroBlock().zeroBlock().file("hidden", "2").finish(),
                     {{"a", false, 1}},
                     false});
    cases.push_back({"one zero block is stepped over",
                     TarBuilder().file("a", "1").zeroBlock().file("b", "2").finish(),
                     {{"a", false, 1}, {"b", false, 1}},
                     false});
    std::string longName(300, 'n');
    cases.push_back({"long name applies to the next header only",
                     TarBuilder().longName(longName).file("short", "abc").file("next", "d").finish(),
                     {{std::string(255, 'n'), false, 3}, {"next", false, 1}},
                     false});
    TarBuilder::Header prefixed{"a.png"};
    prefixed.prefix = "data/img";
    TarBuilder::Header oldMagic = prefixed;
    oldMagic.ustar = false;
    cases.push_back({"ustar prefix is used only with the ustar magic",
                     TarBuilder().add(prefixed, "p").add(oldMagic, "q").finish(),
                     {{"data/img/a.png", false, 1}, {"a.png", false, 1}},
                     false});
    TarBuilder::Header other{"link"};
    other.type = '2';
    cases.push_back({"other entry types give no entry",
                     TarBuilder().add(other, "zz").file("f", "1").finish(),
                     {{"f", false, 1}},
                     false});
    TarBuilder::Header huge{"huge"};
    huge.size = "77777777777"; // does not fit in 32 bits
    cases.push_back({"size past 32 bits ends the scan",
                     TarBuilder().file("ok", "1").add(huge, "").finish(),
                     {{"ok", false, 1}},
                     true});
    TarBuilder::Header past{"past"};
    past.size = "00000100000"; // 32 KiB promised, none there
    cases.push_back({"data past the end of the file ends the scan",
                     TarBuilder().file("ok", "1").add(past, "").bytes(),
                     {{"ok", false, 1}},
                     true});
    std::string damaged = TarBuilder().file("damaged", "2").bytes();
    damaged[0] = 'D'; // the checksum no longer matches
    cases.push_back({"a wrong checksum ends the scan",
                     TarBuilder().file("ok", "1").raw(damaged).file("after", "3").finish(),
                     {{"ok", false, 1}},
                     true});
    // Writers that summed signed bytes: a name with bytes above 127 tells the sums apart.
    std::string oldSum = TarBuilder().file("caf\xC3\xA9", "4").bytes();
    int64_t sum = 0;
    for (size_t i = 0; i < 512; ++i)
        sum += (i >= 148 && i < 156) ? ' ' : static_cast<signed char>(oldSum[i]);
    std::snprintf(oldSum.data() + 148, 8, "%06o", static_cast<unsigned>(sum));
    cases.push_back(
        {"a checksum of signed bytes", oldSum + std::string(1024, '\0'), {{"caf\xC3\xA9", false, 1}}, false});
    cases.push_back({"an empty archive", std::string(10240, '\0'), {}, false});
    cases.push_back({"a lone end-of-archive block", std::string(512, '\0'), {}, false});
    return cases;
}

TEST(ZResourceArchiveTar, IndexFollowsTheHeaders) {
    for (const IndexCase& c : indexCases()) {
        SCOPED_TRACE(c.label);
        fixtures::TempFolder folder;
        fixtures::TraceCapture trace;
        std::string path = folder.write("a.tar", c.tar);
        ZResourceArchiveTar archive;
        ASSERT_EQ(archive.open(path.c_str(), 0, nullptr), ZResourceCode::kOk);
        ASSERT_EQ(archive.entries().size(), c.entries.size());
        for (size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(archive.entries()[i].name, c.entries[i].name);
            EXPECT_EQ(archive.entries()[i].folder, c.entries[i].folder);
            EXPECT_EQ(archive.entries()[i].size, c.entries[i].size);
        }
        EXPECT_EQ(trace.contains("seems to be invalid, WARNING"), c.invalidWarning);
    }
}

// A file that is not a tar archive is refused instead of opening as an empty one.
TEST(ZResourceArchiveTar, OtherFilesAreRefused) {
    std::string badChecksum = TarBuilder().file("a", "1").finish();
    badChecksum[0] = 'b';
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"an empty file", ""},
        {"a file shorter than a block", std::string(100, 'x')},
        {"text", fixtures::pattern(3000, 1)},
        {"a header with a wrong checksum", badChecksum},
        {"an end block followed by something else", std::string(512, '\0') + std::string(512, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fixtures::TempFolder folder;
        std::string path = folder.write("a.tar", c.bytes);
        ZResourceArchiveTar archive;
        EXPECT_EQ(archive.open(path.c_str(), 0, nullptr), ZResourceCode::kBadArchive);
        EXPECT_TRUE(archive.entries().empty());
    }
}

TEST(ZResourceArchiveTar, MissingFileIsNotOpened) {
    ZResourceArchiveTar archive;
    EXPECT_EQ(archive.open("/nonexistent/folder/x.tar", 0, nullptr), ZResourceCode::kOpenFailed);
}

class TarArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        body_ = fixtures::pattern(1000, 7);
        std::string tar = TarBuilder()
                              .folder("data/")
                              .folder("data/img/")
                              .file("data/img/a.png", body_)
                              .file("data/B.txt", "bee")
                              .file("data/img/deep/c.txt", "c")
                              .finish();
        path_ = folder_.write("t.tar", tar);
        ASSERT_EQ(archive_.open(path_.c_str(), 0, nullptr), ZResourceCode::kOk);
    }
    fixtures::TempFolder folder_;
    std::string path_;
    std::string body_;
    ZResourceArchiveTar archive_;
};

TEST_F(TarArchiveTest, LookupsMatchNamesWithoutCase) {
    ZResourceInfo info;
    ASSERT_TRUE(archive_.stat("DATA/IMG/A.PNG", info));
    EXPECT_FALSE(info.isFolder);
    EXPECT_TRUE(info.isInArchive);
    EXPECT_EQ(info.size, 1000);
    EXPECT_EQ(info.modificationTime, 014000000000);

    ASSERT_TRUE(archive_.stat("data/", info));
    EXPECT_TRUE(info.isFolder);
    std::unique_ptr<unsigned char[]> buffer;
    int32_t size = -1;
    EXPECT_FALSE(archive_.loadFile("data/", buffer, size));
    EXPECT_EQ(archive_.openFile("data/"), nullptr);
    EXPECT_EQ(size, -1);

    ASSERT_TRUE(archive_.loadFile("data/b.TXT", buffer, size));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.get()), static_cast<size_t>(size)), "bee");
    EXPECT_FALSE(archive_.stat("data/img/a.pn", info));
}

TEST_F(TarArchiveTest, EnumerateReportsDirectChildrenOnly) {
    std::vector<std::pair<std::string, bool>> seen;
    auto collect = [](const char* name, bool isFolder, void* user) {
        static_cast<std::vector<std::pair<std::string, bool>>*>(user)->emplace_back(name, isFolder);
        return true;
    };
    EXPECT_TRUE(archive_.enumerate("data", collect, &seen));
    std::vector<std::pair<std::string, bool>> expected{{"img/", true}, {"B.txt", false}};
    EXPECT_EQ(seen, expected);

    seen.clear();
    EXPECT_TRUE(archive_.enumerate("data/img/", collect, &seen));
    expected = {{"a.png", false}};
    EXPECT_EQ(seen, expected);

    int calls = 0;
    auto stop = [](const char*, bool, void* user) {
        ++*static_cast<int*>(user);
        return false;
    };
    EXPECT_FALSE(archive_.enumerate("data", stop, &calls));
    EXPECT_EQ(calls, 1);
}

TEST_F(TarArchiveTest, StreamEdgeCases) {
    std::unique_ptr<ZResourceFile> stream = archive_.openFile("data/img/a.png");
    ASSERT_NE(stream, nullptr);
    int32_t position = -1;

    // From the end: tell gives the size and a read there is short.
    EXPECT_EQ(stream->seek(2, 0), ZResourceCode::kOk);
    EXPECT_EQ(stream->tell(position), ZResourceCode::kOk);
    EXPECT_EQ(position, 1000);
    unsigned char one = 0xAA;
    EXPECT_EQ(stream->read(&one, 1), ZResourceCode::kIoFailed);
    EXPECT_EQ(one, 0xAA);

    // Before the start: zeros, then the entry's first bytes.
    EXPECT_EQ(stream->seek(0, -4), ZResourceCode::kOk);
    unsigned char eight[8];
    std::memset(eight, 0xAA, sizeof(eight));
    EXPECT_EQ(stream->read(eight, 8), ZResourceCode::kOk);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(eight), 8), std::string(4, '\0') + body_.substr(0, 4));
    EXPECT_EQ(stream->tell(position), ZResourceCode::kOk);
    EXPECT_EQ(position, 4);

    // Relative seek then a read across the end: the tail of the buffer is left alone.
    EXPECT_EQ(stream->seek(1, 990), ZResourceCode::kOk);
    std::string buffer(20, 'Z');
    EXPECT_EQ(stream->read(buffer.data(), 20), ZResourceCode::kIoFailed);
    EXPECT_EQ(buffer, body_.substr(994, 6) + std::string(14, 'Z'));
    EXPECT_EQ(stream->tell(position), ZResourceCode::kOk);
    EXPECT_EQ(position, 1014);

    // Seek then read in the middle.
    EXPECT_EQ(stream->seek(0, 500), ZResourceCode::kOk);
    EXPECT_EQ(stream->read(buffer.data(), 20), ZResourceCode::kOk);
    EXPECT_EQ(buffer, body_.substr(500, 20));
}

TEST_F(TarArchiveTest, StreamOutlivesItsArchive) {
    auto archive = std::make_unique<ZResourceArchiveTar>();
    ASSERT_EQ(archive->open(path_.c_str(), 0, nullptr), ZResourceCode::kOk);
    std::unique_ptr<ZResourceFile> stream = archive->openFile("data/b.txt");
    ASSERT_NE(stream, nullptr);
    archive.reset();
    char text[3];
    EXPECT_EQ(stream->read(text, 3), ZResourceCode::kOk);
    EXPECT_EQ(std::string(text, 3), "bee");
}

// A video reads its stream on its own thread while the main thread keeps loading files
// from the same archive: every read must see its own entry's bytes.
TEST(ZResourceArchiveTarThreads, StreamsAndLoadsDoNotDisturbEachOther) {
    const std::string first = fixtures::pattern(256 * 1024, 1);
    const std::string second = fixtures::pattern(256 * 1024, 2);
    fixtures::TempFolder folder;
    std::string path =
        folder.write("v.tar", TarBuilder().file("video.ogv", first).file("image.png", second).finish());
    ZResourceArchiveTar archive;
    ASSERT_EQ(archive.open(path.c_str(), 0, nullptr), ZResourceCode::kOk);
    std::unique_ptr<ZResourceFile> stream = archive.openFile("video.ogv");
    ASSERT_NE(stream, nullptr);

    std::atomic<bool> streamOk{true};
    std::thread reader([&] {
        std::vector<char> chunk(4093);
        for (int pass = 0; pass < 20; ++pass) {
            stream->seek(0, 0);
            size_t offset = 0;
            while (offset < first.size()) {
                int32_t want = static_cast<int32_t>(std::min(chunk.size(), first.size() - offset));
                if (stream->read(chunk.data(), want) != ZResourceCode::kOk ||
                    std::memcmp(chunk.data(), first.data() + offset, static_cast<size_t>(want)) != 0)
                    streamOk = false;
                offset += static_cast<size_t>(want);
            }
        }
    });
    bool loadsOk = true;
    for (int i = 0; i < 40; ++i) {
        std::unique_ptr<unsigned char[]> buffer;
        int32_t size = 0;
        loadsOk = loadsOk && archive.loadFile("image.png", buffer, size) &&
                  size == static_cast<int32_t>(second.size()) &&
                  std::memcmp(buffer.get(), second.data(), second.size()) == 0;
    }
    reader.join();
    EXPECT_TRUE(streamOk);
    EXPECT_TRUE(loadsOk);
}

} // namespace
