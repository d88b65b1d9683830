// The profiles file holds what the player cannot get back: whatever state it is found in, and
// whatever happens while it is saved, no byte of it may be lost.
#include <gtest/gtest.h>

#include "ProfileSupport.h"

#include "game/foundation/profiles/CUserManager.h"

#include <cerrno>
#include <filesystem>
#include <functional>

#include "game/foundation/xml/CUserXmlFile.h"
#include "game/foundation/xml/XmlTree.h"
#include "platform/system/WholeFile.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace {

using profiletest::ProfileTest;
using profiletest::ReadBytes;

namespace fs = std::filesystem;

const char kGoodProfiles[] =
    "<root active_user=\"65 110 110 \"><user name=\"65 110 110 \"><flags>"
    "<flag name=\"stars_count\" val=\"12\" /></flags><level_results /></user></root>";

class ProfileFilesTest : public ProfileTest {
protected:
    ProfileFilesTest() {
        fs::create_directories(folder.file("user"));
        manager.SetProblemReporter([this](const std::u16string& text) { told.push_back(ToNarrow(text)); });
    }
    ~ProfileFilesTest() override { Platform::setReadFailure(std::string(), 0); }

    std::vector<std::string> told;
};

// A file that is there but cannot be used is moved aside before anything is written, the
// player is told where it went, and the placeholder's save makes a fresh file of the folder's
// usual mode beside it.
struct UnusableCase {
    const char* name;
    // Makes profiles.xml (and whatever else the case needs); returns the bytes it holds.
    std::function<std::string(const testsupport::TempFolder&)> prepare;
    const char* keptAs; // beside profiles.xml
    const char* toldWords;
};

TEST_F(ProfileFilesTest, UnusableFilesAreKeptAsideWithEveryByte) {
    const UnusableCase cases[] = {
        {"no read permission",
         [](const testsupport::TempFolder& testFolder) {
             // As root the mode denies nothing, so the read failure is injected as well.
             const std::string path = testFolder.write("user/profiles.xml", kGoodProfiles);
             fs::permissions(path, fs::perms::none);
             Platform::setReadFailure(path, EACCES);
             return std::string(kGoodProfiles);
         },
         ".damaged", "cannot be read (Permission denied)"},
        {"larger than the read limit",
         [](const testsupport::TempFolder& testFolder) {
             const std::string path = testFolder.write("user/profiles.xml", kGoodProfiles);
             fs::resize_file(path, kMaxXmlFileSize + 1); // sparse: cheap to make
             return ReadBytes(path);
         },
         ".damaged", "too large"},
        {"damaged, with a damaged copy kept from before",
         [](const testsupport::TempFolder& testFolder) {
             testFolder.write("user/profiles.xml.damaged", "<root><user name=\"65 \">");
             testFolder.write("user/profiles.xml", "<root><user");
             return std::string("<root><user");
         },
         ".damaged.2", "is damaged"},
    };
    for (const UnusableCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder.file("user"));
        fs::create_directories(folder.file("user"));
        told.clear();
        const std::string bytes = c.prepare(folder);

        CUserManager loaded;
        loaded.SetProblemReporter([this](const std::u16string& text) { told.push_back(ToNarrow(text)); });
        loaded.LoadProfiles(std::string());
        Platform::setReadFailure(std::string(), 0);
        EXPECT_EQ(loaded.GetProfileCount(), 0);
        const std::string kept = profilesFile() + c.keptAs;
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(c.toldWords), std::string::npos) << told[0];
        EXPECT_NE(told[0].find(kept), std::string::npos) << told[0];
        EXPECT_FALSE(fs::exists(profilesFile()));

        loaded.CreatePlaceholderProfile();
        ASSERT_TRUE(loaded.SaveProfiles(std::string(), false));
        // The kept copy has the mode it had; let this test read it whoever runs it.
        fs::permissions(kept, fs::perms::owner_read, fs::perm_options::add);
        EXPECT_EQ(ReadBytes(kept), bytes);
        if (std::string(c.keptAs) != ".damaged") {
            EXPECT_EQ(ReadBytes(profilesFile() + ".damaged"), "<root><user name=\"65 \">");
        }
        EXPECT_EQ(fs::status(profilesFile()).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        // The next start finds a good file and tells nothing.
        told.clear();
        CUserManager next;
        next.SetProblemReporter([this](const std::u16string& text) { told.push_back(ToNarrow(text)); });
        next.LoadProfiles(std::string());
        EXPECT_EQ(next.GetProfileCount(), 1);
        EXPECT_TRUE(told.empty());
    }
}

// When the file can be neither read nor moved aside it stays as it is for the whole run.
TEST_F(ProfileFilesTest, AFileThatCannotBeKeptAsideIsNeverWrittenOver) {
    const std::string path = folder.write("user/profiles.xml", "<root><us");
    for (int number = 1; number <= CUserXmlFile::kMaxKeptCopies; ++number)
        folder.write(number == 1 ? "user/profiles.xml.damaged"
                                 : "user/profiles.xml.damaged." + std::to_string(number),
                     "x");
    manager.LoadProfiles(std::string());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("could not be moved aside"), std::string::npos) << told[0];
    manager.CreatePlaceholderProfile();
    EXPECT_FALSE(manager.SaveProfiles(std::string(), false));
    EXPECT_EQ(ReadBytes(path), "<root><us");
    // Another file (a recording's copy of the profiles) is still written.
    EXPECT_TRUE(manager.SaveProfiles(folder.file("user/copy.xml"), false));
}

// A save killed part-way leaves a temporary file beside the target; the next start removes
// those of our own writes and nothing else.
TEST_F(ProfileFilesTest, StaleTemporaryFilesOfOurOwnGoAtStart) {
    folder.write("user/profiles.xml", kGoodProfiles);
    folder.write("user/profiles.xml.tmpAb12Cd", "<root active_user=\"6");
    folder.write("user/profiles.xml.tmpZZ99zz", "");
    const char* const others[] = {"user/profiles.xml.tmpAb12Cd7", "user/profiles.xml.tmp",
                                  "user/settings.xml.tmpAb12Cd", "user/profiles.xml.tmpAb-2Cd",
                                  "user/profiles.xml.damaged"};
    for (const char* other : others)
        folder.write(other, "keep");
    fs::create_directories(folder.file("user/profiles.xml.tmpFolder"));

    manager.LoadProfiles(std::string());
    EXPECT_EQ(manager.GetActiveProfileName(), u"Ann");
    EXPECT_EQ(manager.GetActiveProfile()->GetStars(), 12);
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(fs::exists(folder.file("user/profiles.xml.tmpAb12Cd")));
    EXPECT_FALSE(fs::exists(folder.file("user/profiles.xml.tmpZZ99zz")));
    for (const char* other : others)
        EXPECT_EQ(ReadBytes(folder.file(other)), "keep") << other;
    EXPECT_TRUE(fs::is_directory(folder.file("user/profiles.xml.tmpFolder")));
    EXPECT_EQ(ReadBytes(profilesFile()), kGoodProfiles);
}

// A full disk keeps the old file whole; the player hears of it once per run of failures.
TEST_F(ProfileFilesTest, AFullDiskKeepsTheOldFileAndThePlayerIsTold) {
    ASSERT_TRUE(manager.CreateProfile(u"Ann", false));
    ASSERT_TRUE(manager.SaveProfiles(std::string(), false));
    const std::string before = ReadBytes(profilesFile());
    for (int i = 0; i < 40; ++i)
        manager.GetActiveProfile()->SetFlag("flag_" + std::to_string(i), "a value that makes the file grow",
                                            false);
    {
        testsupport::FileSizeLimit disk(before.size() + 16);
        ASSERT_TRUE(disk.ok());
        EXPECT_FALSE(manager.SaveProfiles(std::string(), false));
        EXPECT_FALSE(manager.SaveProfiles(std::string(), false));
    }
    EXPECT_EQ(ReadBytes(profilesFile()), before);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("could not be saved to " + profilesFile()), std::string::npos) << told[0];
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.file("user")), fs::directory_iterator()), 1)
        << "no temporary file is left behind";

    EXPECT_TRUE(manager.SaveProfiles(std::string(), false));
    CUserManager reloaded;
    reloaded.LoadProfiles(std::string());
    EXPECT_EQ(reloaded.GetActiveProfile()->GetFlag("flag_39"), "a value that makes the file grow");
    {
        testsupport::FileSizeLimit disk(16);
        EXPECT_FALSE(manager.SaveProfiles(std::string(), false));
    }
    EXPECT_EQ(told.size(), 2u) << "a new failure after a good save is told again";
}

} // namespace
