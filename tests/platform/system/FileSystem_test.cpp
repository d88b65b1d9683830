/*
 * Checks the file layer that lets paths with backslashes and careless letter case work on a file
 * system that tells case apart. The fixture builds a small tree with mixed-case names, and the
 * tests reach it through other spellings, then compare the outcome with plain stat calls or the
 * exact names. The tests without the fixture look at the folders the process is given: program,
 * temporary, fonts and user data. Current folder and environment are shared by the whole process,
 * so the tests that change them have to mind what follows.
 */
#include "platform/system/FileSystem.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With an empty root the calls below would work at the top of the file system, so the
        // setup stops here.
        ASSERT_FALSE(root_.empty());
        ASSERT_EQ(::mkdir((root_ + "/Images").c_str(), 0700), 0);
        ASSERT_EQ(::mkdir((root_ + "/Images/Town").c_str(), 0700), 0);
        folder_.write("Images/Town/Mill_0001.PNG", "");
    }
    // Must stay declared before root_, which is initialised from it; members are initialised in
    // the order of their declaration.
    testsupport::TempFolder folder_;
    const std::string root_ = folder_.path();
};

TEST_F(FileSystemTest, ResolvePathTable) {
    const std::string file = root_ + "/Images/Town/Mill_0001.PNG";
    // Parts that exist take the case found on disk. From the first part that does not exist the
    // rest stays as typed, so a path for a new file still lands in the real folder. Backslashes
    // become slashes, while "." and ".." are kept and not folded away.
    struct Case {
        std::string input;
        std::string expected;
    } cases[] = {
        {file, file},
        {root_ + "/images/town/mill_0001.png", file},
        {root_ + "\\IMAGES\\town\\MILL_0001.png", file},
        {root_ + "/images/./town/../Town/mill_0001.png", root_ + "/Images/./Town/../Town/Mill_0001.PNG"},
        {root_ + "/images/missing/x.png", root_ + "/Images/missing/x.png"},
        {root_ + "\\images\\new.txt", root_ + "/Images/new.txt"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::resolvePath(c.input), c.expected) << c.input;
}

TEST_F(FileSystemTest, RelativePathsResolveAgainstTheCurrentFolder) {
    // Remembered because the current folder belongs to the process; it is put back at the end.
    std::string before = Platform::currentFolder();
    ASSERT_TRUE(Platform::setCurrentFolder(root_ + "/IMAGES"));
    // A relative path stays relative: only its separators and letter case change.
    EXPECT_EQ(Platform::resolvePath("town\\mill_0001.png"), "Town/Mill_0001.PNG");
    EXPECT_EQ(Platform::fileAttributes("TOWN/mill_0001.png"), Platform::kFileAttributeNormal);
    ASSERT_TRUE(Platform::setCurrentFolder(before));
}

TEST_F(FileSystemTest, AttributesAndFolderCreation) {
    EXPECT_EQ(Platform::fileAttributes(root_ + "/images"), Platform::kFileAttributeDirectory);
    EXPECT_EQ(Platform::fileAttributes(root_ + "/nothing"), Platform::kInvalidFileAttributes);
    EXPECT_EQ(Platform::fileAttributes(""), Platform::kInvalidFileAttributes);
    // The parent is typed in the wrong case, and the new folder must appear inside the existing
    // Images, not in a second folder beside it.
    ASSERT_TRUE(Platform::createFolder(root_ + "/images/Sounds"));
    struct stat st;
    ASSERT_EQ(::stat((root_ + "/Images/Sounds").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A name that differs only in case counts as the same folder, so creating it again fails.
    EXPECT_FALSE(Platform::createFolder(root_ + "/IMAGES/sounds"));
}

TEST_F(FileSystemTest, StatusTellsKindSizeTimeAndAccess) {
    folder_.write("Images/data.bin", std::string(1234, 'x'));
    ::chmod((root_ + "/Images/data.bin").c_str(), 0644);
    // A pipe exists but is neither a folder nor a regular file, so the two flags have to be told
    // apart and not derived from each other.
    const std::string pipe = folder_.pipe("pipe");
    ASSERT_FALSE(pipe.empty());
    struct Case {
        std::string path;
        bool exists;
        bool folder;
        bool regular;
        // -1 means not checked, since the size of a folder depends on the file system.
        int64_t size;
        uint32_t permissions;
    } cases[] = {
        {root_ + "/Images/data.bin", true, false, true, 1234, 0644},
        {root_ + "/Images/Town", true, true, false, -1, 0700},
        {pipe, true, false, false, 0, 0600},
        {root_ + "/images/data.bin", false, false, false, 0, 0}, // not resolved: the exact name only
        {root_ + "/nothing", false, false, false, 0, 0},
        {"", false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        Platform::FileStatus status;
        ASSERT_EQ(Platform::fileStatus(c.path, status), c.exists) << c.path;
        if (!c.exists)
            continue;
        EXPECT_EQ(status.isFolder, c.folder) << c.path;
        EXPECT_EQ(status.isRegularFile, c.regular) << c.path;
        if (c.size >= 0) {
            EXPECT_EQ(status.size, c.size) << c.path;
        }
        EXPECT_EQ(status.permissions, c.permissions) << c.path;
        // Rules out a time left at zero or never filled in.
        EXPECT_GT(status.modificationTime, 1000000000) << c.path;
    }

    // Owner-only access: folders 0700, files 0600, whatever they were.
    ::chmod((root_ + "/Images/Town").c_str(), 0777);
    ::chmod((root_ + "/Images/data.bin").c_str(), 0666);
    // Both were opened to everyone just before, so the modes read below can only come from this
    // call.
    EXPECT_TRUE(Platform::restrictToOwner(root_ + "/Images/Town"));
    EXPECT_TRUE(Platform::restrictToOwner(root_ + "/Images/data.bin"));
    Platform::FileStatus status;
    ASSERT_TRUE(Platform::fileStatus(root_ + "/Images/Town", status));
    EXPECT_EQ(status.permissions, 0700u);
    ASSERT_TRUE(Platform::fileStatus(root_ + "/Images/data.bin", status));
    EXPECT_EQ(status.permissions, 0600u);
    EXPECT_FALSE(Platform::restrictToOwner(root_ + "/nothing"));
}

TEST(FileSystemFolders, ProgramFolderHoldsThisProgram) {
    std::string folder = Platform::programFolder();
    ASSERT_FALSE(folder.empty());
    // Callers add the slash themselves, as the next check does.
    EXPECT_NE(folder.back(), '/');
    // Looks for this test program by name, so the check has to follow if the program is renamed.
    EXPECT_NE(Platform::fileAttributes(folder + "/tests_platform_system"), Platform::kInvalidFileAttributes);
}

TEST(FileSystemFolders, TempFolderIsPrivate) {
    std::string folder = Platform::tempFolder();
    struct stat st;
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second call must give the same folder again and not make another.
    EXPECT_EQ(Platform::tempFolder(), folder) << "one folder per process";
}

TEST(FileSystemFolders, FontsFolderServesTheUsualNames) {
    // The font names are asked for in both letter cases, and each must resolve to an ordinary
    // file.
    std::string fonts = Platform::systemFolder() + "/Fonts";
    for (const char* name : {"arial.ttf", "ARIAL.TTF", "arialbd.ttf", "times.ttf", "cour.ttf"})
        EXPECT_EQ(Platform::fileAttributes(fonts + "/" + name), Platform::kFileAttributeNormal) << name;
}

TEST(FileSystemFolders, UserDataRootFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after the setenv
    // calls below.
    std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    EXPECT_EQ(Platform::userDataRoot(), "/somewhere/data");
    ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    ::setenv("HOME", "/home/player", 1);
    // A relative XDG_DATA_HOME counts as unset, so the folder under HOME is used, just as when the
    // variable is missing.
    EXPECT_EQ(Platform::userDataRoot(), "/home/player/.local/share");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Platform::userDataRoot(), "/home/player/.local/share");
    // Restored only if it was set before; otherwise it stays unset, as it was at the start.
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

} // namespace
