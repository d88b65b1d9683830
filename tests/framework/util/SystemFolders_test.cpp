/*
 * Checks the helpers for folders, file tests and the clipboard against the real file system. The
 * folder tests work below a scratch folder and read permission bits back, since created folders
 * are expected to be open to their owner only. The per-user folder depends on an environment
 * variable, the product name and a cache, so its test sets all three and puts them back.
 */
#include "framework/system/FrameworkGlobals.h"
#include "framework/util/Clipboard.h"
#include "framework/util/FileUtils.h"
#include "framework/util/StringUtils.h"
#include "framework/util/SystemFolders.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A private scratch folder, removed at the end of the test.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(root_.empty()); }
    // A missing path gives 0xFFFF, which no real mode can equal because the mask allows at most
    // 07777.
    static unsigned ModeOf(const std::string& path) {
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (error || !fs::exists(status))
            return 0xFFFF;
        return static_cast<unsigned>(status.permissions() & fs::perms::mask);
    }
    static void OpenToEveryone(const std::string& path) { fs::permissions(path, fs::perms::all); }
    testsupport::TempFolder folder_;
    // Initialised from folder_, so it has to stay declared after it.
    const std::string root_ = folder_.path();
};

TEST_F(ScratchFolder, PerUserFolderIsCreatedPrivateUnderDataHome) {
    std::string dataHome = root_ + "/xdg";
    // The text is copied at once because the setenv call may invalidate the pointer; later the
    // pointer only tells whether the variable was set.
    const char* saved = std::getenv("XDG_DATA_HOME");
    std::string savedValue = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    std::u16string savedProduct = gProductName;
    gProductName = u"Ravenmoor_settlement";
    // Without this, a folder cached earlier in the process would be returned and the new settings
    // ignored.
    gAppDataFolderCache.clear();

    std::u16string folder = GetAppDataFolder();
    EXPECT_EQ(folder, ToWide(dataHome) + u"/Talvern/Ravenmoor_settlement/");
    EXPECT_EQ(ModeOf(dataHome), 0700u);
    EXPECT_EQ(ModeOf(dataHome + "/Talvern"), 0700u);
    EXPECT_EQ(ModeOf(dataHome + "/Talvern/Ravenmoor_settlement"), 0700u);
    // Cached: a later change of product name does not move the folder.
    gProductName = u"Other";
    EXPECT_EQ(GetAppDataFolder(), folder);

    // A product folder left open to everyone by an earlier run is closed again.
    gAppDataFolderCache.clear();
    fs::create_directories(dataHome + "/Talvern/Other");
    OpenToEveryone(dataHome + "/Talvern/Other");
    EXPECT_EQ(GetAppDataFolder(), ToWide(dataHome) + u"/Talvern/Other/");
    EXPECT_EQ(ModeOf(dataHome + "/Talvern/Other"), 0700u);

    // Emptied again so that later callers do not get a path inside the scratch folder, which is
    // about to be removed.
    gAppDataFolderCache.clear();
    gProductName = savedProduct;
    if (saved)
        ::setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST_F(ScratchFolder, GrantNeverWidensAccess) {
    std::string folder = root_ + "/shared";
    fs::create_directories(folder);
    OpenToEveryone(folder);
    // Despite its name, the call narrows the folder from 0777 to 0700 and still reports success; a
    // missing folder gives false.
    EXPECT_TRUE(GrantEveryoneFullAccess(ToWide(folder)));
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_FALSE(GrantEveryoneFullAccess(ToWide(root_ + "/missing")));
}

TEST_F(ScratchFolder, FolderTreeWithEitherSeparatorAndFileTests) {
    // The backslash counts as a separator, so a and b must become two nested folders, not one
    // folder with a backslash in its name.
    std::string tree = root_ + "/a\\b/c";
    EXPECT_TRUE(CreateFolderTree(ToWide(tree)));
    EXPECT_TRUE(fs::is_directory(root_ + "/a/b/c"));
    EXPECT_EQ(ModeOf(root_ + "/a/b"), 0700u);
    EXPECT_FALSE(CreateFolderTree(ToWide(tree))); // the last folder existed already
    EXPECT_TRUE(fs::is_directory(root_ + "/a/b/c"));
    CreateFolderTreeA(root_ + "\\x\\y");
    EXPECT_TRUE(fs::is_directory(root_ + "/x/y"));

    // Folders count as existing files here, with either separator.
    EXPECT_TRUE(FileExists(root_ + "\\a\\b"));
    EXPECT_TRUE(FileExistsWide(ToWide(root_ + "/a/b/c")));
    EXPECT_FALSE(FileExists(root_ + "/nothing"));
    EXPECT_FALSE(FileExists(""));
}

TEST(FontsFolder, SystemFolderWithFontsAndABackslashEnd) {
    std::u16string folder = GetFontsFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.substr(folder.size() - 7), u"\\Fonts\\");
    EXPECT_EQ(GetFontsFolder(), folder); // cached
    // The backslash form works on this system: the folder is found through it.
    EXPECT_TRUE(fs::is_directory(NativePath(ToNarrow(folder))));
}

TEST(Clipboard, TextRoundTripsAsSingleBytes) {
    ClipboardSetText(u"caf\u00E9 42");
    EXPECT_EQ(ClipboardGetText(), u"caf\u00E9 42");
    // Text the single-byte form cannot hold reaches the clipboard as nothing.
    ClipboardSetText(u"\u20AC");
    // The earlier text must be gone too: a failed conversion replaces it with nothing.
    EXPECT_EQ(ClipboardGetText(), u"");
}

} // namespace
