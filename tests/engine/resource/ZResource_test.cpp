/*
 * Checks the process-wide resource layer: names are reduced to archive form, looked up in the
 * added archives in order, and then sought on disk through the folder archive. The fixture clears
 * that shared state before and after each test and puts a fresh folder archive in place, because
 * cleanup removes it as well. Archives and disk files are made in a temporary folder, and results
 * are compared as text or as return codes. Tests that expect a failure also look at the trace,
 * since a refused archive is reported there unless the caller asks for quiet.
 */
#include "ResourceFixtures.h"

#include "engine/resource/ZResource.h"
#include "engine/resource/ZResourceArchiveDirect.h"
#include "engine/resource/ZResourceFileZip.h"
#include "engine/system/ZSystem.h"

#include <gtest/gtest.h>

namespace {

using fixtures::TarBuilder;

std::string text(const std::unique_ptr<unsigned char[]>& buffer, int32_t size) {
    return std::string(reinterpret_cast<const char*>(buffer.get()), static_cast<size_t>(size));
}

// TearDown runs before folder_ is destroyed, so the archives are dropped while their files still
// exist. It also leaves a working folder archive for whatever runs next in the same process.
class ZResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZResource::cleanup();
        ZResource::setFolderArchive(std::make_unique<ZResourceArchiveDirect>());
    }
    void TearDown() override {
        ZResource::cleanup();
        ZResource::setFolderArchive(std::make_unique<ZResourceArchiveDirect>());
    }
    // Loads through the full lookup, archives first and then the disk. The marker "<missing>"
    // stands for failure, so no test file may contain just that text.
    std::string loaded(const std::string& path) {
        std::unique_ptr<unsigned char[]> buffer;
        int32_t size = 0;
        if (!ZResource::loadFile(path.c_str(), buffer, size))
            return "<missing>";
        return text(buffer, size);
    }
    fixtures::TempFolder folder_;
};

TEST_F(ZResourceTest, ArchiveNamesDropTheProgramFolder) {
    const std::string program = ZSystem::getProgramFolder();
    ASSERT_FALSE(program.empty());
    // The program folder goes together with the one separator after it, be it a backslash, a slash
    // or a colon. A path outside that folder keeps its leading slash, backslashes become slashes,
    // and a name of 400 characters is cut to 259.
    struct Case {
        std::string path;
        std::string expected;
    } cases[] = {
        {program + "\\images\\a.png", "images/a.png"},
        {program + "/images/a.png", "images/a.png"},
        {program + ":x.png", "x.png"},
        {"images\\b.png", "images/b.png"},
        {"/elsewhere/c.png", "/elsewhere/c.png"},
        {std::string(400, 'a'), std::string(259, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ZResource::archiveName(c.path.c_str()), c.expected);
    }
    // The folder is compared without regard to case.
    std::string upper = program;
    // The cast to unsigned char matters because toupper is undefined for negative values, which a
    // plain char can hold for non-ASCII path bytes.
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(ZResource::archiveName((upper + "/x").c_str()), "x");
}

// Both archives hold images/a.png, so the answer shows which was asked first; only/second.txt is
// in the second one and shows that the search goes on after a miss.
TEST_F(ZResourceTest, ArchivesAnswerInOrderBeforeTheDisk) {
    std::string first = folder_.write("first.tar", TarBuilder().file("images/a.png", "from first").finish());
    std::string second = folder_.file("second.zip");
    ASSERT_TRUE(fixtures::writeZip(second, {{"images/a.png", "from second"}, {"only/second.txt", "two"}}));
    ASSERT_EQ(ZResource::addArchive(first.c_str(), 0, nullptr), 0);
    ASSERT_EQ(ZResource::addArchive(second.c_str(), 0, nullptr), 0);
    EXPECT_EQ(ZResource::archiveCount(), 2);

    // A disk file of the same name is never read while an archive has it.
    std::string onDisk = folder_.write("images/a.png", "from disk");
    const std::string program = ZSystem::getProgramFolder();
    // The program folder is stripped and the slashes turned, so this full path finds the archive
    // entry images/a.png.
    EXPECT_EQ(loaded(program + "\\images\\a.png"), "from first");
    EXPECT_EQ(loaded("IMAGES/A.PNG"), "from first");
    EXPECT_EQ(loaded("only\\second.txt"), "two");
    // This path keeps its temporary folder, matches no entry in either archive and so falls
    // through to the disk.
    EXPECT_EQ(loaded(onDisk), "from disk");

    ZResourceInfo info;
    ASSERT_TRUE(ZResource::stat("images/a.png", info));
    EXPECT_TRUE(info.isInArchive);
    ASSERT_TRUE(ZResource::stat(onDisk.c_str(), info));
    EXPECT_FALSE(info.isInArchive);
    // "from disk" has 9 bytes, which confirms that the details come from the disk file and not
    // from the 10-byte archive entry.
    EXPECT_EQ(info.size, 9);

    std::unique_ptr<ZResourceFile> stream;
    ASSERT_EQ(ZResource::openFile(stream, "only/second.txt"), 0);
    char buffer[3];
    EXPECT_EQ(stream->read(buffer, 3), 0);
    EXPECT_EQ(std::string(buffer, 3), "two");
}

TEST_F(ZResourceTest, DiskLookupUsesTheCallersPathWithEitherSeparator) {
    std::string onDisk = folder_.write("Sub/File.TXT", "disk text");
    // Differs from the real Sub/File.TXT in both separator and case, so the disk lookup has to
    // resolve each even where the file system is case-sensitive.
    std::string backslashed = folder_.path() + "\\sub\\file.txt";
    EXPECT_EQ(loaded(backslashed), "disk text");
    std::unique_ptr<ZResourceFile> stream;
    ASSERT_EQ(ZResource::openFile(stream, onDisk.c_str()), 0);
    int32_t position = -1;
    // Seeking to the end gives 9, the length of "disk text". A read there fails instead of
    // returning zero bytes with success.
    EXPECT_EQ(stream->seek(2, 0), 0);
    EXPECT_EQ(stream->tell(position), 0);
    EXPECT_EQ(position, 9);
    char c;
    EXPECT_EQ(stream->read(&c, 1), ZResourceCode::kIoFailed);
    // Offset 5 is just past "disk ", so the read below returns "text" if the refused seek in
    // between has moved nothing.
    EXPECT_EQ(stream->seek(0, 5), 0);
    // An unknown origin fails and leaves the position where it was.
    EXPECT_EQ(stream->seek(3, 0), ZResourceCode::kIoFailed);
    char four[4];
    EXPECT_EQ(stream->read(four, 4), 0);
    EXPECT_EQ(std::string(four, 4), "text");
}

TEST_F(ZResourceTest, FailuresReportTheirCodes) {
    // The stream starts out non-null so that the check for null proves a failed open clears what
    // the caller passed in.
    std::unique_ptr<ZResourceFile> stream = std::make_unique<ZResourceFileZip>(nullptr, 0);
    EXPECT_EQ(ZResource::openFile(stream, folder_.file("missing.png").c_str()), ZResourceCode::kOpenFailed);
    EXPECT_EQ(stream, nullptr);
    // A folder exists on disk but must not open as a file.
    EXPECT_EQ(ZResource::openFile(stream, folder_.path().c_str()), ZResourceCode::kOpenFailed);
    // A pipe with no writer would block the reader, a device would never end.
    const std::string pipe = folder_.pipe("pipe.png");
    ASSERT_FALSE(pipe.empty());
    EXPECT_EQ(ZResource::openFile(stream, pipe.c_str()), ZResourceCode::kOpenFailed);
    EXPECT_EQ(loaded(pipe), "<missing>");
    EXPECT_EQ(ZResource::openFile(stream, "/dev/zero"), ZResourceCode::kOpenFailed);
    EXPECT_EQ(loaded(folder_.file("missing.png")), "<missing>");
    ZResourceInfo info;
    EXPECT_FALSE(ZResource::stat(folder_.file("missing.png").c_str(), info));

    {
        // No main.pak has been written yet, so this is the plain missing case. The quiet flag in
        // the next block drops the trace line but not the error code.
        fixtures::TraceCapture trace;
        EXPECT_EQ(ZResource::addArchive(folder_.file("main.pak").c_str(), 0, nullptr),
                  ZResourceCode::kBadArchive);
        EXPECT_TRUE(trace.contains("Resource: missing archive '"));
    }
    {
        fixtures::TraceCapture trace;
        EXPECT_EQ(ZResource::addArchive(folder_.file("main.pak").c_str(), ZResource::kQuiet, nullptr),
                  ZResourceCode::kBadArchive);
        EXPECT_FALSE(trace.contains("missing archive"));
    }
    // A refused archive must not be kept in the list, or it would take part in later lookups.
    EXPECT_EQ(ZResource::archiveCount(), 0);

    // A file that is neither a zip nor a tar archive is refused like a missing one; an
    // empty tar archive is still an archive.
    {
        fixtures::TraceCapture trace;
        std::string notArchive = folder_.write("main.pak", "just some text");
        EXPECT_EQ(ZResource::addArchive(notArchive.c_str(), 0, nullptr), ZResourceCode::kBadArchive);
        EXPECT_TRUE(trace.contains("Resource: missing archive '"));
        EXPECT_EQ(ZResource::archiveCount(), 0);
    }
    // A tar archive ends with two zero blocks of 512 bytes, so 1024 zeros form a complete archive
    // without entries.
    std::string emptyTar = folder_.write("empty.pak", std::string(1024, '\0'));
    EXPECT_EQ(ZResource::addArchive(emptyTar.c_str(), 0, nullptr), 0);
    EXPECT_EQ(ZResource::archiveCount(), 1);
}

TEST_F(ZResourceTest, CleanupRemovesEverything) {
    std::string tar = folder_.write("a.tar", TarBuilder().file("x", "1").finish());
    ASSERT_EQ(ZResource::addArchive(tar.c_str(), 0, nullptr), 0);
    ZResource::cleanup();
    EXPECT_EQ(ZResource::archiveCount(), 0);
    EXPECT_EQ(ZResource::folderArchive(), nullptr);
    // With the tar gone and no folder archive set, a lookup has nowhere to go and must fail
    // without touching the null pointer. TearDown installs a folder archive again.
    EXPECT_EQ(loaded("x"), "<missing>");
}

} // namespace
