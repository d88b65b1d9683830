// Link files of the credits scene: which object names may name one, and which addresses are
// taken from it.
#include <gtest/gtest.h>

#include "game/screens/credits/LinkFiles.h"
#include "support/TempFolder.h"

namespace {

// A name is judged by its characters and its length alone. The underscore passes as well, as in
// studio_site, while dots and both slashes fail, so a name can neither carry an extension nor lead
// to another folder. 64 characters are the most allowed; 65 fail.
TEST(LinkFiles, OnlyLowerCaseLettersDigitsAndDashesNameALinkFile) {
    struct Case {
        std::string name;
        bool link;
    } cases[] = {
        {"studio_site", true},
        {"more-games-2", true},
        {"", false},
        {"..", false},
        {"../../etc/x", false},
        {"a/b", false},
        {"a\\b", false},
        {"Studio", false},
        {"site.url", false},
        {"with space", false},
        {std::string(64, 'a'), true},
        {std::string(65, 'a'), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLinkName(c.name), c.link) << c.name;
}

TEST(LinkFiles, TheFirstUrlLineOfTheShortcutSectionGivesTheAddress) {
    struct Case {
        const char* what;
        std::string content;
        std::string address;
    } cases[] = {
        {"shortcut", "[InternetShortcut]\r\nURL=https://example.org/games\r\n", "https://example.org/games"},
        {"no section, spaces", "  url = http://example.org  \n", "http://example.org"},
        {"other keys first", "[InternetShortcut]\nIconIndex=0\nURL=https://example.org/\n",
         "https://example.org/"},
        {"other section only", "[Other]\nURL=https://example.org/\n", ""},
        {"back in the section",
         "[Other]\nURL=https://a.example/\n[InternetShortcut]\nURL=https://b.example/\n",
         "https://b.example/"},
        {"first line decides", "URL=file:///etc/passwd\nURL=https://example.org/\n", ""},
        {"not web", "URL=javascript:alert(1)\n", ""},
        {"option-like", "URL=--version\n", ""},
        {"blank inside", "URL=https://example.org/a b\n", ""},
        {"scheme only", "URL=https://\n", ""},
        {"key longer", "URLS=https://example.org/\n", ""},
        {"too long", "URL=https://example.org/" + std::string(3000, 'a') + "\n", ""},
        {"non-ASCII", "URL=https://example.org/\xC3\xA9\n", ""},
        {"empty", "", ""},
        {"no line end", "URL=https://example.org", "https://example.org"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLinkFile(c.content), c.address) << c.what;
}

TEST(LinkFiles, TheFileIsReadFromTheProgramFolderOnlyForLinkNames) {
    testsupport::TempFolder folder;
    folder.write("studio_site.url", "[InternetShortcut]\nURL=https://example.org/studio\n");
    // This address would be accepted, so the empty result below comes from the capital in the
    // name.
    folder.write("Upper.url", "URL=https://example.org/upper\n");
    // The first line is valid and the filler adds 71680 bytes, so only the file's size can make
    // the result empty.
    folder.write("big.url", "URL=https://example.org/\n" + std::string(70 * 1024, '#'));
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    // Link files are looked up relative to the working directory. The checks up to the switch back
    // are EXPECTs, because a failing ASSERT would return and leave later tests in this folder.
    ASSERT_EQ(::chdir(folder.path().c_str()), 0);
    EXPECT_EQ(ReadLinkFileAddress("studio_site"), "https://example.org/studio");
    EXPECT_EQ(ReadLinkFileAddress("missing"), "");
    EXPECT_EQ(ReadLinkFileAddress("Upper"), "");
    EXPECT_EQ(ReadLinkFileAddress("big"), "");
    EXPECT_EQ(ReadLinkFileAddress("../studio_site"), "");
    ASSERT_EQ(::chdir(previous), 0);
}

} // namespace
