/*
 * Checks how paths are taken apart and joined as plain text, with slashes and backslashes both
 * accepted as separators. The tables feed the same path to the related functions, so name, stem
 * and folder must agree on where the last separator is.
 */
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(PathParts, FileAndFolderTable) {
    struct Case {
        std::string path;
        std::string name;
        std::string stem;
        std::string folder;
        std::string folderWithSeparator;
    };
    // The stem loses only what follows the last dot, so c.d.e gives c.d, and a dot in a folder
    // name does not count. The folder keeps the separator that the path had, and a path without
    // one has an empty folder.
    const Case cases[] = {
        {"data/fonts/x.txt", "x.txt", "x", "data/fonts", "data/fonts/"},
        {"data/fonts\\x.txt", "x.txt", "x", "data/fonts", "data/fonts\\"},
        {"a\\b/c.d.e", "c.d.e", "c.d", "a\\b", "a\\b/"},
        {"plain.png", "plain.png", "plain", "", ""},
        {"folder.v2/file", "file", "file", "folder.v2", "folder.v2/"},
        {"dir/", "", "", "dir", "dir/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractFileName(c.path, false), c.name) << c.path;
        EXPECT_EQ(ExtractFileName(c.path, true), c.stem) << c.path;
        EXPECT_EQ(ExtractFolderPath(c.path, false), c.folder) << c.path;
        EXPECT_EQ(ExtractFolderPath(c.path, true), c.folderWithSeparator) << c.path;
        // The wide forms must split at the same places as the narrow ones.
        EXPECT_EQ(ExtractFileNameW(ToWide(c.path), true), ToWide(c.stem)) << c.path;
        EXPECT_EQ(ExtractFolderPathW(ToWide(c.path), true), ToWide(c.folderWithSeparator)) << c.path;
    }
}

TEST(PathParts, ExtensionAndTrailingSeparator) {
    // The extension comes without its dot and in its original case; only a dot after the last
    // separator counts.
    EXPECT_EQ(GetFileExtension(u"settings.XML"), u"XML");
    EXPECT_EQ(GetFileExtension(u"a.b/c.tar.gz"), u"gz");
    EXPECT_EQ(GetFileExtension(u"folder.v2/noext"), u"");
    EXPECT_EQ(GetFileExtension(u"trailingdot."), u"");
    EXPECT_EQ(RemoveTrailingSeparator("a/b/"), "a/b");
    EXPECT_EQ(RemoveTrailingSeparator("a\\b\\"), "a\\b");
    EXPECT_EQ(RemoveTrailingSeparator("a/b//"), "a/b/"); // only one is removed
    EXPECT_EQ(RemoveTrailingSeparator(""), "");
}

TEST(PathCombination, CombinePathTable) {
    struct Case {
        std::string path;
        std::string base;
        std::string want;
    };
    // Each leading ".." removes one folder of the base: two of them on data/fonts/x/ leave data/.
    // A ".." in the base cannot be removed that way, so "../a.png" on "../" grows to
    // "../../a.png". Rooted paths ignore the base. A backslash in either part turns the separators
    // of the joined result into backslashes, as in the last row.
    const Case cases[] = {
        {"../img/a.png", "fonts/", "img/a.png"},
        {"C:/a", "fonts/", "C:/a"},
        {"img/a.png", "fonts", "fonts/img/a.png"},
        {"a.png", "data\\fonts", "data\\fonts\\a.png"},
        {"./a.png", "fonts/", "fonts/a.png"},
        {"../../a.png", "data/fonts/x/", "data/a.png"},
        {"../a.png", "../up/", "../a.png"},
        {"../a.png", "../", "../../a.png"},
        {"/abs/a.png", "fonts/", "/abs/a.png"},
        {"img/a.png", "", "img/a.png"},
        {"sub/a.png", "D:\\base", "D:\\base\\sub\\a.png"},
        {"x/y\\z.png", "b/", "b\\x\\y\\z.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CombinePath(c.path, c.base), c.want) << c.path << " on " << c.base;
}

} // namespace
