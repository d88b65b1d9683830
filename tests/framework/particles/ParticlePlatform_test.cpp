// The desktop platform of the particle wrapper: its folders, the search for effect files,
// text conversion, and a file removal that stays inside the private temporary folder.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/particles/MP_Platform_WINDOWS.h"
#include "platform/system/Clock.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Utf.h"
#include "support/TempFolder.h"

namespace {

// Checks the platform through its public calls, with each test building its own platforms on a
// made-up, temporary or default program folder. The calls hand out UTF-16 pointers, which narrow()
// copies into UTF-8 strings, so a result can be kept and compared after later calls. Where files
// matter, a TempFolder or the platform's own temporary folder holds them.
std::string narrow(const char16_t* text) {
    return Platform::utf16ToUtf8(text);
}

TEST(ParticlePlatformTest, FoldersBesideTheProgramAndAPrivateTemporaryFolder) {
    MP_Platform_WINDOWS platform("/games/ravenmoor/");
    // The given folder already ends in a slash, and no second one is added.
    EXPECT_EQ(narrow(platform.GetPtcFolder()), "/games/ravenmoor/particles/");
    EXPECT_EQ(narrow(platform.GetTextureFolder()), "/games/ravenmoor/particles/images/particles");
    const std::string temp = narrow(platform.GetTempFolder());
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), '/');
    // Exactly 0700: a single permission for the group or for others would break the equality.
    EXPECT_EQ(std::filesystem::status(temp).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(narrow(platform.GetTempFolder()), temp); // made once
    // Two platforms never share one.
    MP_Platform_WINDOWS other("/x");
    EXPECT_NE(narrow(other.GetTempFolder()), temp);
    // The running program's folder by default.
    MP_Platform_WINDOWS running;
    const std::string beside = narrow(running.GetPtcFolder());
    EXPECT_EQ(beside, Platform::programFolder() + "/particles/");
}

TEST(ParticlePlatformTest, SearchFindsEffectFilesOnly) {
    testsupport::TempFolder folder;
    // Only the ending counts, in either case: ptc has no dot and c.ptc.bak ends otherwise.
    for (const char* name : {"b.ptc", "A.PTC", "notes.txt", "ptc", "c.ptc.bak"})
        folder.write(std::string("particles/") + name, "x");
    // A folder is passed over even when its name ends like an effect file's.
    std::filesystem::create_directories(folder.file("particles/sub.ptc"));
    MP_Platform_WINDOWS platform(folder.path());
    std::vector<std::string> found;
    for (const char16_t* name = platform.FindFirstPtcFile(); name; name = platform.FindNextPtcFile())
        found.push_back(narrow(name));
    EXPECT_EQ(found, (std::vector<std::string>{"A.PTC", "b.ptc"}));
    EXPECT_EQ(platform.FindNextPtcFile(), nullptr);
    // A missing folder gives nothing.
    MP_Platform_WINDOWS empty(folder.file("nowhere"));
    EXPECT_EQ(empty.FindFirstPtcFile(), nullptr);
}

TEST(ParticlePlatformTest, RemovalReachesOnlyFilesOfThePrivateFolder) {
    testsupport::TempFolder outside;
    const std::string keep = outside.write("keep.txt", "mine");
    MP_Platform_WINDOWS platform("/x");
    const std::string temp = narrow(platform.GetTempFolder());
    const std::string own = temp + "mp0";
    std::filesystem::copy_file(keep, own);
    struct Case {
        std::string path;
        int result;
        int error;
    };
    // The last two depend on their order: the first removal of own succeeds, the second finds
    // nothing left. The other paths are refused for their form, since even sub/file, which does
    // not exist, gives EACCES and not ENOENT.
    const Case cases[] = {
        {keep, -1, EACCES},
        {temp + "../" + std::filesystem::path(keep).filename().string(), -1, EACCES},
        {temp + "sub/file", -1, EACCES},
        {temp, -1, EACCES},
        {temp + "..", -1, EACCES},
        {"", -1, EACCES},
        {own, 0, 0},
        {own, -1, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared so that an error left by the case before cannot pass for this one's.
        errno = 0;
        const std::u16string wide = Platform::utf8ToUtf16(c.path);
        EXPECT_EQ(platform.RemoveFile(wide.c_str()), c.result);
        if (c.result != 0) {
            EXPECT_EQ(errno, c.error);
        }
    }
    EXPECT_TRUE(std::filesystem::exists(keep));
    EXPECT_FALSE(std::filesystem::exists(own));
}

TEST(ParticlePlatformTest, ClockAndTextConversion) {
    // The virtual clock moves only when told, so the difference is exactly 25. It is switched off
    // below because the setting would outlast this test.
    Platform::setVirtualClock(true);
    MP_Platform_WINDOWS platform("/x");
    const unsigned before = platform.GetTickMs();
    Platform::advanceVirtualClockMs(25);
    EXPECT_EQ(platform.GetTickMs() - before, 25u);
    Platform::setVirtualClock(false);
    EXPECT_STREQ(platform.ToUtf8(u"caf\u00E9"), "caf\xC3\xA9");
    EXPECT_EQ(std::u16string(platform.ToUtf16("caf\xC3\xA9")), u"caf\u00E9");
}

} // namespace
