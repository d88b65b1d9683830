// settings.xml: what is written, in which order, and how strictly it is read back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "framework/util/StringUtils.h"
#include "game/foundation/settings/CDisplaySettings.h"
#include "game/foundation/xml/CXmlNode.h"
#include "game/foundation/xml/XmlTree.h"
#include "support/TempFolder.h"

namespace {

// Binary mode keeps line endings as they are on disk. A file that cannot be opened gives an empty
// string, which then fails the caller's comparison.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts the attributes on a root element and reads them through the parser, without a file. The
// check does not stop the test: text that fails to parse is reported and the read goes on with a
// null root.
CDisplaySettings::Read ReadAttributes(const std::string& attributes) {
    const std::string text = "<root " + attributes + "/>";
    std::unique_ptr<CXmlNode> root = ParseXmlTree(text.data(), text.size());
    EXPECT_TRUE(root) << text;
    return CDisplaySettings::ReadTree(root.get());
}

TEST(DisplaySettingsTest, WrittenWithTheSixAttributesInOrderAndReadBack) {
    testsupport::TempFolder folder;
    const std::u16string path = ToWide(folder.file("deeper/still/settings.xml"));
    CDisplaySettings::Values values;
    // The volumes 75 and 12 differ from the defaults 30 and 40, so a reader that fell back to its
    // defaults could not pass.
    values.windowed = true;
    values.musicVolume = 75;
    values.sfxVolume = 12;
    values.muted = true;
    values.waitForVSync = false;
    values.customCursors = false;
    ASSERT_TRUE(CDisplaySettings::WriteFile(path, values));

    const std::string text = ReadText(ToNarrow(path));
    // The whole tag is matched as one string, which fixes the order of the attributes and the
    // spelling of flags as 1 and 0.
    EXPECT_NE(
        text.find("<root IsWindowed=\"1\" MusicVolume=\"75\" SfxVolume=\"12\" Muted=\"1\" WaitForVSync=\"0\" "
                  "EnableCustomCursors=\"0\" />"),
        std::string::npos)
        << text;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the file begins with the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"no\" ?>", 0), 0u)
        << text;

    const CDisplaySettings::Read read = CDisplaySettings::ReadFile(path);
    EXPECT_TRUE(read.fileRead);
    // The flag is optional, and an absent one equals neither true nor false. These comparisons
    // therefore prove that the attribute was present, also for waitForVSync, where false is
    // expected.
    EXPECT_EQ(read.windowed, true);
    EXPECT_EQ(read.musicVolume, 75);
    EXPECT_EQ(read.sfxVolume, 12);
    EXPECT_EQ(read.muted, true);
    EXPECT_EQ(read.waitForVSync, false);
    EXPECT_FALSE(read.customCursors);
}

TEST(DisplaySettingsTest, AMissingOrBrokenFileGivesTheDefaults) {
    testsupport::TempFolder folder;
    // 100,000 attributes on the root: refused by their count before the XML library's
    // duplicate check would take minutes over them.
    std::string manyAttributes = "<root MusicVolume=\"75\"";
    // Each name is different, from a0 to a99999, so the file is well formed and a repeated
    // attribute cannot be the reason for refusing it.
    for (int i = 0; i < 100000; ++i)
        manyAttributes += " a" + std::to_string(i) + "=\"1\"";
    manyAttributes += "/>";
    for (const std::string& content : {std::string(), std::string("<root MusicVolume=\"75\""),
                                       std::string("not xml at all"), manyAttributes}) {
        // Empty content stands for a file that does not exist: its path is only named, never
        // written. The other contents replace s.xml in turn.
        const std::string path = content.empty() ? folder.file("absent.xml") : folder.write("s.xml", content);
        const CDisplaySettings::Read read = CDisplaySettings::ReadFile(ToWide(path));
        // Only the first 40 characters go into a failure message, as the last content is over a
        // million characters long.
        EXPECT_FALSE(read.fileRead) << content.substr(0, 40);
        EXPECT_EQ(read.musicVolume, 30);
        EXPECT_EQ(read.sfxVolume, 40);
        // A flag without a value lets the caller tell "not given" from "switched off"; the volumes
        // have no such state and carry their defaults.
        EXPECT_FALSE(read.windowed.has_value());
        EXPECT_FALSE(read.muted.has_value());
    }
}

TEST(DisplaySettingsTest, InvalidValuesFallBackToTheirDefaults) {
    struct Case {
        const char* attributes;
        int music;
        int sfx;
        int windowed; // -1 absent
        bool cursors;
    };
    // Each attribute falls back on its own: "50%" gives the default 30 while "+20" beside it is
    // accepted as 20. The bounds 0 and 100 are valid, 101 and -1 are not, and a number too long
    // for an int must not wrap into the range. For a flag any non-zero number is on, so 7 reads as
    // 1, but a word or a leading space leaves it absent.
    const Case cases[] = {
        {"MusicVolume=\"75\"", 75, 40, -1, false},
        {"MusicVolume=\"0\" SfxVolume=\"100\"", 0, 100, -1, false},
        {"MusicVolume=\"101\" SfxVolume=\"-1\"", 30, 40, -1, false},
        {"MusicVolume=\"abc\" SfxVolume=\"\"", 30, 40, -1, false},
        {"MusicVolume=\"50%\" SfxVolume=\"+20\"", 30, 20, -1, false},
        {"MusicVolume=\"99999999999999\"", 30, 40, -1, false},
        {"IsWindowed=\"1\" EnableCustomCursors=\"1\"", 30, 40, 1, true},
        {"IsWindowed=\"7\"", 30, 40, 1, false},
        {"IsWindowed=\"0\"", 30, 40, 0, false},
        {"IsWindowed=\"yes\" EnableCustomCursors=\"yes\"", 30, 40, -1, false},
        {"IsWindowed=\" 1\"", 30, 40, -1, false},
    };
    for (const Case& c : cases) {
        const CDisplaySettings::Read read = ReadAttributes(c.attributes);
        // A bad value does not make the file count as unread; fileRead says that the tree was
        // usable, not that every attribute was.
        EXPECT_TRUE(read.fileRead);
        EXPECT_EQ(read.musicVolume, c.music) << c.attributes;
        EXPECT_EQ(read.sfxVolume, c.sfx) << c.attributes;
        // Folds the three states of the flag into one int: -1 for absent, otherwise 0 or 1.
        EXPECT_EQ(read.windowed.has_value() ? (*read.windowed ? 1 : 0) : -1, c.windowed) << c.attributes;
        EXPECT_EQ(read.customCursors, c.cursors) << c.attributes;
    }
}

} // namespace
