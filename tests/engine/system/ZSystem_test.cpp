/*
 * Exercises the ZSystem services that sit on top of the platform layer: paths, system names,
 * folders, time, the window class name, warning boxes and window creation. Pure functions are
 * checked by tables, while file tests work inside a temporary folder. Clock and message box tests
 * switch the platform into a controlled mode first and switch it back afterwards, because that
 * mode is shared by the whole process. Several tests also fix what happens on null, missing or
 * oversized input.
 */
#include "engine/system/ZSystem.h"

#include "platform/system/Clock.h"
#include "platform/system/FileSystem.h"
#include "platform/system/MessageBox.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Works on its own copy, so the expected paths can be put in the separator style that makeFilePath
// returns.
std::string backslashed(std::string path) {
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// One leading slash, backslash or colon is dropped before the folder is put in front. A path with
// a drive letter stays absolute, even after a leading slash: "/C:/x" becomes "C:\x".
TEST(ZSystemMakeFilePath, Table) {
    const std::string folder = backslashed(ZSystem::getProgramFolder());
    struct Case {
        const char* input;
        std::string expected;
    } cases[] = {
        {"", folder + "\\"},
        {"data/x.xml", folder + "\\data\\x.xml"},
        {"/data/x.xml", folder + "\\data\\x.xml"},
        {"\\data\\x.xml", folder + "\\data\\x.xml"},
        {":data/x.xml", folder + "\\data\\x.xml"},
        {"C:/x", "C:\\x"},
        {"/C:/x", "C:\\x"},
        {"a", folder + "\\a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZSystem::makeFilePath(c.input), c.expected) << "input: " << c.input;
}

TEST(ZSystemMakeFilePath, PathThatDoesNotFitIsRefusedNotCut) {
    // The longest relative path is 259 characters with the folder and its separator; a drive
    // path may have 260. One more names no file at all rather than a shorter one.
    const std::string folder = backslashed(ZSystem::getProgramFolder());
    // With a folder of 40 characters room is 218, and 40 + 1 + 218 is 259. The subtraction is
    // unsigned, so the folder itself must not be longer than 258 characters.
    const size_t room = 259 - folder.size() - 1;
    // For the drive rows the three characters of "C:/" count too: 3 + 257 is 260 and fits, 3 + 258
    // is 261 and gives an empty string.
    struct Case {
        std::string input;
        std::string expected;
    } cases[] = {
        {std::string(room, 'n'), folder + "\\" + std::string(room, 'n')},
        {std::string(room + 1, 'n'), ""},
        {std::string(400, 'n'), ""},
        {"C:/" + std::string(257, 'd'), "C:\\" + std::string(257, 'd')},
        {"C:/" + std::string(258, 'd'), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZSystem::makeFilePath(c.input.c_str()), c.expected) << "length " << c.input.size();
    // The empty result of a refused path must not be taken for an existing file or folder.
    EXPECT_FALSE(ZSystem::fileExists(ZSystem::makeFilePath(std::string(400, 'n').c_str())));
}

// The product type chooses between names that share a version: 6.0 is Windows Vista with type 1
// and Windows Server 2008 with type 3. A service pack is appended after a space, and an empty one
// adds nothing.
TEST(ZSystemOsName, Table) {
    struct Case {
        int major, minor, productType;
        const char* servicePack;
        const char* expected;
    } cases[] = {
        {4, 0, 1, "", "Windows 95"},
        {4, 90, 1, "", "Windows ME"},
        {4, 10, 1, "", "Windows 98"},
        {5, 0, 1, "", "Windows 2000"},
        {5, 2, 3, "", "Windows Server 2003"},
        {5, 1, 1, "Service Pack 3", "Windows XP Service Pack 3"},
        {6, 0, 1, "", "Windows Vista"},
        {6, 0, 3, "", "Windows Server 2008"},
        {6, 1, 1, "Service Pack 1", "Windows 7 Service Pack 1"},
        {6, 1, 2, "", "Windows Server 2008 RC2"},
        {6, 2, 1, "", "Windows Vista"},
        {10, 0, 1, "", "Windows"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZSystem::nameOperatingSystem(c.major, c.minor, c.productType, c.servicePack), c.expected);
}

// The name in brackets is the one the table above expects for 6.1, type 1, with Service Pack 1.
TEST(ZSystemOsName, DescriptionUsesTheVersionRecord) {
    EXPECT_STREQ(ZSystem::getOSDescription(), "Windows 6.1 build 7601 (Windows 7 Service Pack 1)");
}

class ZSystemFiles : public ::testing::Test {
protected:
    // An empty root would turn "/Data" into a path at the top of the file system; a fatal failure
    // here keeps the test body from running.
    void SetUp() override { ASSERT_FALSE(root_.empty()); }
    void touch(const std::string& relative) { folder_.write(relative, ""); }
    // Must stay declared before root_, which is initialised from it: members are constructed in
    // order of declaration.
    testsupport::TempFolder folder_;
    const std::string root_ = folder_.path();
};

TEST_F(ZSystemFiles, FoldersAndFilesResolveIgnoringCaseAndSeparators) {
    ASSERT_TRUE(ZSystem::createFolderAnsi((root_ + "/Data").c_str()));
    EXPECT_FALSE(ZSystem::createFolderAnsi((root_ + "/Data").c_str())) << "an existing folder is a failure";
    EXPECT_FALSE(ZSystem::createFolderAnsi((root_ + "/data").c_str())) << "same folder, other case";
    touch("Data/Level_1.XML");
    EXPECT_TRUE(ZSystem::fileExists((root_ + "/data/level_1.xml").c_str()));
    EXPECT_TRUE(ZSystem::fileExists((root_ + "\\DATA\\LEVEL_1.xml").c_str()));
    EXPECT_TRUE(ZSystem::fileExists((root_ + "/data").c_str())) << "a folder counts";
    EXPECT_FALSE(ZSystem::fileExists((root_ + "/data/level_2.xml").c_str()));
    EXPECT_FALSE(ZSystem::fileExists(nullptr));
    // The root is widened byte by byte, which is right only while it is plain ASCII. The new name
    // goes in as UTF-16.
    EXPECT_TRUE(
        ZSystem::createFolder(u"" + std::u16string(root_.begin(), root_.end()) + u"/Data/\u00e9t\u00e9"));
    // The same name in UTF-8, where U+00E9 is the two bytes C3 A9, finds the folder made through
    // the UTF-16 call.
    EXPECT_EQ(Platform::fileAttributes(root_ + "/data/\xc3\xa9t\xc3\xa9"), Platform::kFileAttributeDirectory);
}

TEST_F(ZSystemFiles, EnumerateFolderPassesEveryEntryUntilTheCallbackStops) {
    touch("b.txt");
    touch("a.txt");
    ASSERT_TRUE(ZSystem::createFolderAnsi((root_ + "/sub").c_str()));
    struct Seen {
        std::vector<std::string> names;
        std::vector<bool> folders;
        size_t stopAfter;
    };
    // The lambda captures nothing, so it can be passed as a plain function pointer, and its state
    // travels through user. Returning false stops the listing: with stopAfter 2 the second call
    // compares 2 < 2.
    auto collect = [](const char* name, bool isFolder, void* user) {
        auto* seen = static_cast<Seen*>(user);
        seen->names.push_back(name);
        seen->folders.push_back(isFolder);
        return seen->names.size() < seen->stopAfter;
    };
    Seen all{{}, {}, 100};
    ZSystem::enumerateFolder(root_.c_str(), collect, &all);
    // b.txt was created first, so this order shows that the names come back sorted, after the two
    // dot entries.
    EXPECT_EQ(all.names, (std::vector<std::string>{".", "..", "a.txt", "b.txt", "sub"}));
    EXPECT_EQ(all.folders, (std::vector<bool>{true, true, false, false, true}));

    Seen two{{}, {}, 2};
    ZSystem::enumerateFolder(root_.c_str(), collect, &two);
    EXPECT_EQ(two.names.size(), 2u);

    // A missing folder, a null folder and a null callback must each return without a single call.
    Seen none{{}, {}, 100};
    ZSystem::enumerateFolder((root_ + "/missing").c_str(), collect, &none);
    ZSystem::enumerateFolder(nullptr, collect, &none);
    ZSystem::enumerateFolder(root_.c_str(), nullptr, &none);
    EXPECT_TRUE(none.names.empty());
}

// Time moves only when a test or a wait advances it, so exact differences can be compared. The
// switch is global and must be turned off again for later tests.
class ZSystemClock : public ::testing::Test {
protected:
    void SetUp() override { Platform::setVirtualClock(true); }
    void TearDown() override { Platform::setVirtualClock(false); }
};

TEST_F(ZSystemClock, MillisecondsFollowTheCounter) {
    int start = ZSystem::getMilliseconds();
    Platform::advanceVirtualClockMs(17);
    EXPECT_EQ(ZSystem::getMilliseconds() - start, 17);
    Platform::advanceVirtualClockMs(1000 * 60 * 60 * 24);
    // The total is 86400017 ms, well inside an int, whose limit is reached after about 24.8 days.
    EXPECT_EQ(ZSystem::getMilliseconds() - start, 17 + 1000 * 60 * 60 * 24) << "a day later, no overflow";
}

TEST_F(ZSystemClock, WaitReturnsAfterTheTime) {
    int start = ZSystem::getMilliseconds();
    ZSystem::wait(0, false);
    EXPECT_EQ(ZSystem::getMilliseconds() - start, 0);
    ZSystem::wait(25, true);
    EXPECT_EQ(ZSystem::getMilliseconds() - start, 25);
}

// No other instance is found, so the call returns false, but it still sets the class name as a
// side effect.
TEST(ZSystemInstance, ClassNameIsBuiltFromTheFirst255KeyCharacters) {
    EXPECT_FALSE(ZSystem::activateRunningInstance("Ravenmoor"));
    EXPECT_TRUE(ZSystem::isWindowClassNameSet());
    EXPECT_EQ(ZSystem::getWindowClassName(), u"__quarn_wclass_Ravenmoor__");

    // The prefix takes 15 characters, leaving 240 for the key within 255. The closing underscores
    // are cut off too, which the search for anything but k from index 15 confirms.
    std::string longKey(300, 'k');
    ZSystem::activateRunningInstance(longKey.c_str());
    std::u16string name = ZSystem::getWindowClassName();
    EXPECT_EQ(name.size(), 255u);
    EXPECT_EQ(name.substr(0, 15), u"__quarn_wclass_");
    EXPECT_EQ(name.find_first_not_of(u'k', 15), std::u16string::npos);

    ZSystem::activateRunningInstance("\xe9t\xe9");
    EXPECT_EQ(ZSystem::getWindowClassName(), u"__quarn_wclass_\u00e9t\u00e9__")
        << "bytes are widened one by one";
}

TEST(ZSystemWarning, ShowsATopMostWarningBox) {
    Platform::setMessageBoxAutoAnswer(true);
    // Boxes recorded by earlier tests would upset the count and the index used below.
    Platform::clearRecordedMessageBoxes();
    ZSystem::showWarning("Caption", "Something is off");
    // Fatal, because element 0 is read next.
    ASSERT_EQ(Platform::recordedMessageBoxes().size(), 1u);
    const Platform::MessageBoxRecord& box = Platform::recordedMessageBoxes()[0];
    EXPECT_EQ(box.caption, "Caption");
    EXPECT_EQ(box.text, "Something is off");
    EXPECT_EQ(box.flags, Platform::kMbTopmost | Platform::kMbSetForeground | Platform::kMbIconWarning);
    Platform::setMessageBoxAutoAnswer(false);
}

// gRendererType is a global, so it is compared after each refused call to show that a failed
// creation leaves it alone.
TEST(ZSystemFactory, UnknownTypesGiveNullAndKeepTheRendererType) {
    int before = gRendererType;
    EXPECT_EQ(ZSystem::createWindow(2, 0), nullptr);
    EXPECT_EQ(gRendererType, before);
    EXPECT_EQ(ZSystem::createWindow(-1, 0), nullptr);
    EXPECT_EQ(gRendererType, before);
}

} // namespace
