// settings.xml is the player's file as the profiles are: a file found unusable is kept aside
// before anything replaces it, and a failed write is told, never silently dropped.
#include "game/foundation/settings/CSettingsFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "framework/util/StringUtils.h"
#include "game/foundation/xml/XmlTree.h"
#include "platform/system/WholeFile.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The volume of 75 is not the default, so a test can tell whether this text was really read.
const char kSettings[] = "<root IsWindowed=\"1\" MusicVolume=\"75\" SfxVolume=\"12\" Muted=\"0\" "
                         "WaitForVSync=\"0\" EnableCustomCursors=\"1\" />";

std::string ReadSettingsBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Joins the notices into one text, so a phrase can be searched for without knowing which notice
// holds it, and the same text serves as the failure message.
std::string JoinNotices(const std::vector<std::u16string>& notices) {
    std::string text;
    for (const std::u16string& notice : notices)
        text += ToNarrow(notice) + "\n";
    return text;
}

// The injected read failure is set through a free function and not held by the fixture, so it
// would outlive a test that an ASSERT ended early. The destructor clears it whichever way the test
// ends.
struct SettingsFileTest : ::testing::Test {
    ~SettingsFileTest() override { Platform::setReadFailure(std::string(), 0); }
    testsupport::TempFolder folder;
    std::string file() const { return folder.file("settings.xml"); }
};

TEST_F(SettingsFileTest, UnusableFilesAreKeptAsideWithEveryByte) {
    struct Case {
        const char* name;
        std::function<std::string(SettingsFileTest&)> prepare; // the bytes of settings.xml
        const char* keptAs;
        const char* toldWords;
    };
    // Each preparation returns the bytes the kept copy must have. The first returns the constant,
    // because the file it leaves behind has no read permission.
    const Case cases[] = {
        {"no read permission",
         [](SettingsFileTest& t) {
             const std::string path = t.folder.write("settings.xml", kSettings);
             fs::permissions(path, fs::perms::none);
             Platform::setReadFailure(path, EACCES); // the mode alone denies nothing to root
             return std::string(kSettings);
         },
         ".damaged", "cannot be read (Permission denied)"},
        {"larger than the read limit",
         [](SettingsFileTest& t) {
             const std::string path = t.folder.write("settings.xml", kSettings);
             // Growing the file to one byte over the limit pads it with zeros. The XML at its
             // start is still good, so size is the only reason to refuse it.
             fs::resize_file(path, kMaxXmlFileSize + 1);
             return ReadSettingsBytes(path);
         },
         ".damaged", "too large"},
        {"damaged, with a damaged copy kept from before",
         [](SettingsFileTest& t) {
             // An older copy already holds the name ".damaged", so the new one must go to
             // ".damaged.2" and leave the old one as it is.
             t.folder.write("settings.xml.damaged", "<root Mus");
             return ReadSettingsBytes(t.folder.write("settings.xml", "<root IsWindowed="));
         },
         ".damaged.2", "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so it is emptied first. A ".damaged" file left by the
        // previous case would otherwise push the next kept name to a higher number.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
        const std::string bytes = c.prepare(*this);

        CSettingsFile settings;
        const CDisplaySettings::Read read = settings.Read(ToWide(file()));
        // The failure is lifted as soon as the read under test is over, so it cannot affect the
        // write and the second read below.
        Platform::setReadFailure(std::string(), 0);
        EXPECT_FALSE(read.fileRead);
        EXPECT_EQ(read.musicVolume, CDisplaySettings::kDefaultMusicVolume);
        const std::string kept = file() + c.keptAs;
        const std::vector<std::u16string> notices = settings.TakeNotices();
        // One unusable file gives one notice, which must name both the reason and the full path of
        // the kept copy.
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(JoinNotices(notices).find(c.toldWords), std::string::npos) << JoinNotices(notices);
        EXPECT_NE(JoinNotices(notices).find(kept), std::string::npos) << JoinNotices(notices);
        EXPECT_TRUE(settings.TakeNotices().empty()) << "each notice is handed out once";

        // The write comes before the kept copy is compared, to show that saving new settings
        // leaves that copy alone.
        ASSERT_TRUE(settings.Write(ToWide(file()), CDisplaySettings::Values()));
        // In the first case the file was stripped of all its permissions, and the copy may still
        // be without them, so reading is allowed before the bytes are compared.
        fs::permissions(kept, fs::perms::owner_read, fs::perm_options::add);
        EXPECT_EQ(ReadSettingsBytes(kept), bytes);
        if (std::string(c.keptAs) != ".damaged") {
            EXPECT_EQ(ReadSettingsBytes(file() + ".damaged"), "<root Mus");
        }
        // The new file is readable and writable by its owner alone, and does not take over the
        // empty mode of the file it replaces.
        EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        // A fresh object carries nothing over from the first, so this shows what the next start of
        // the game would find: a readable file and nothing to report.
        CSettingsFile next;
        EXPECT_TRUE(next.Read(ToWide(file())).fileRead);
        EXPECT_TRUE(next.TakeNotices().empty());
    }
}

TEST_F(SettingsFileTest, StaleTemporaryFilesGoAndTheFileReads) {
    folder.write("settings.xml", kSettings);
    // The ending after "tmp" has six characters here and five in the next file. Only the
    // six-character form is taken for a leftover temporary file; the other could be the player's
    // own and has to stay.
    folder.write("settings.xml.tmpq1W2e3", "<root IsWin");
    folder.write("settings.xml.tmpq1W2e", "keep");
    CSettingsFile settings;
    const CDisplaySettings::Read read = settings.Read(ToWide(file()));
    EXPECT_EQ(read.musicVolume, 75);
    EXPECT_FALSE(fs::exists(folder.file("settings.xml.tmpq1W2e3")));
    EXPECT_EQ(ReadSettingsBytes(folder.file("settings.xml.tmpq1W2e")), "keep");
    EXPECT_TRUE(settings.TakeNotices().empty());
}

TEST_F(SettingsFileTest, AFullDiskKeepsTheOldFileAndLeavesOneNotice) {
    folder.write("settings.xml", "<root />");
    CSettingsFile settings;
    settings.Read(ToWide(file()));
    {
        // The old file "<root />" is exactly 8 bytes, and the new settings are longer, so their
        // write must fail. The limit ends with this block, which lets the last write succeed.
        testsupport::FileSizeLimit disk(8);
        ASSERT_TRUE(disk.ok());
        EXPECT_FALSE(settings.Write(ToWide(file()), CDisplaySettings::Values()));
        EXPECT_FALSE(settings.Write(ToWide(file()), CDisplaySettings::Values()));
    }
    // A failed write must leave the previous file whole, neither emptied nor cut at the limit.
    EXPECT_EQ(ReadSettingsBytes(file()), "<root />");
    const std::vector<std::u16string> notices = settings.TakeNotices();
    // Two writes failed for the same reason, yet the player is told once.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(JoinNotices(notices).find("could not be saved to " + file()), std::string::npos)
        << JoinNotices(notices);
    EXPECT_TRUE(settings.Write(ToWide(file()), CDisplaySettings::Values()));
    EXPECT_TRUE(CDisplaySettings::ReadFile(ToWide(file())).fileRead);
}

TEST_F(SettingsFileTest, AFileThatCannotBeKeptAsideIsNeverWrittenOver) {
    // A folder where settings.xml should be, and every kept name taken.
    fs::create_directories(folder.file("settings.xml/inside"));
    folder.write("settings.xml/inside/note", "mine");
    // Takes ".damaged" for number 1 and ".damaged.2" to ".damaged.100" for the rest, so no kept
    // name is left free.
    for (int number = 1; number <= 100; ++number)
        folder.write(number == 1 ? "settings.xml.damaged" : "settings.xml.damaged." + std::to_string(number),
                     "x");
    CSettingsFile settings;
    EXPECT_FALSE(settings.Read(ToWide(file())).fileRead);
    EXPECT_NE(JoinNotices(settings.TakeNotices()).find("could not be moved aside"), std::string::npos);
    // After the failed move the same object refuses to write, because the path still holds
    // something that has no copy. The note inside the folder must survive both calls.
    EXPECT_FALSE(settings.Write(ToWide(file()), CDisplaySettings::Values()));
    EXPECT_EQ(ReadSettingsBytes(folder.file("settings.xml/inside/note")), "mine");
}

} // namespace
