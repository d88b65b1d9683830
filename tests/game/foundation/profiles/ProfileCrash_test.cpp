// A save of the profiles that dies half-way (the process killed, the disk full) must leave the
// earlier file whole.
#include <gtest/gtest.h>

#include "ProfileSupport.h"

#include <filesystem>
#include <thread>

#include "game/foundation/profiles/CUserManager.h"
#include "support/ChildProcess.h"
#include "support/TraceCapture.h"

namespace {

using profiletest::ProfileTest;
using profiletest::ReadBytes;

// Profiles big enough that writing them takes a while.
void Fill(CUserManager& manager, const std::u16string& name, const std::string& value) {
    manager.CreateProfile(name, false);
    // The new profile is taken to be the last in the list.
    CUserProfile* profile = manager.GetProfileAt(manager.GetProfileCount() - 1);
    for (int i = 0; i < 20000; ++i)
        profile->SetFlag("flag_" + std::to_string(i), value, false);
}

// Matches by prefix, because the temporary name carries a varying ending. A folder that cannot be
// opened counts as holding none.
bool HasTemporaryFile(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().rfind("profiles.xml.tmp", 0) == 0)
            return true;
    return false;
}

// A leftover would make the next attempt look caught in a write before its writer had begun one.
void RemoveTemporaryFiles(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().rfind("profiles.xml.tmp", 0) == 0)
            std::filesystem::remove(entry.path(), error);
}

TEST_F(ProfileTest, KillingTheWriterMidWriteLosesNothing) {
    Fill(manager, u"Old", "old");
    ASSERT_TRUE(manager.SaveProfiles(std::string(), false));
    const std::string oldBytes = ReadBytes(profilesFile());
    // The new contents are saved to a separate file first, so that the exact bytes of a complete
    // save are known before any writer is killed.
    CUserManager replacement;
    Fill(replacement, u"New", "new");
    ASSERT_TRUE(replacement.SaveProfiles(folder.file("new.xml"), false));
    const std::string newBytes = ReadBytes(folder.file("new.xml"));
    const std::string userFolder = folder.file("user");

    bool killedMidWrite = false;
    // A kill can land between two saves, which proves nothing about a half-finished one, so
    // attempts repeat until one is caught in the middle, up to 200 times.
    for (int attempt = 0; attempt < 200 && !killedMidWrite; ++attempt) {
        testsupport::ChildProcess writer([&replacement]() {
            // Saves without end, so the writer is still busy whenever the kill comes and can only
            // end by it; that is why wait() must give -1.
            for (;;)
                replacement.SaveProfiles(std::string(), false);
            return true;
        });
        ASSERT_TRUE(writer.started());
        // Kill the writer as soon as it is caught writing: its temporary file shows, or the
        // file itself holds neither of the two complete contents.
        auto writing = [&]() {
            std::error_code error;
            // On failure file_size returns the largest value, which matches neither size, so a
            // missing file counts as being written too.
            const auto size = std::filesystem::file_size(profilesFile(), error);
            return HasTemporaryFile(userFolder) || (size != oldBytes.size() && size != newBytes.size());
        };
        for (long spins = 0; spins < 10000000 && !writing(); ++spins)
            std::this_thread::yield();
        writer.kill();
        EXPECT_EQ(writer.wait(), -1);
        // Asked again only after wait(), when the writer is gone and the folder no longer changes.
        // The check before the kill may be out of date, as the save could have finished in
        // between.
        killedMidWrite = writing();
        const std::string bytes = ReadBytes(profilesFile());
        // Both are valid: an earlier save, in this attempt or a previous one, may already have
        // replaced the old contents.
        ASSERT_TRUE(bytes == oldBytes || bytes == newBytes)
            << "attempt " << attempt << ": " << bytes.size() << " bytes";
        if (!killedMidWrite)
            RemoveTemporaryFiles(userFolder);
    }
    EXPECT_TRUE(killedMidWrite) << "the writer was never caught inside a write";

    // Whatever the file holds, it loads whole, and what the killed save left beside it goes.
    CUserManager loaded;
    loaded.LoadProfiles(std::string());
    EXPECT_FALSE(HasTemporaryFile(userFolder));
    // Old and new contents both hold one profile with 20000 flags, so these checks fit whichever
    // survived.
    ASSERT_EQ(loaded.GetProfileCount(), 1);
    EXPECT_EQ(loaded.GetProfileAt(0)->GetFlags().size(), 20000u);
}

TEST_F(ProfileTest, AFullDiskIsReportedAndTheEarlierFileStays) {
    Fill(manager, u"Old", "old");
    ASSERT_TRUE(manager.SaveProfiles(std::string(), false));
    const std::string oldBytes = ReadBytes(profilesFile());
    CUserManager replacement;
    Fill(replacement, u"New", "new");
    // The size limit applies to the whole process, so the failing save runs in a child and the
    // test itself can go on writing. The child's findings come back only through its exit status,
    // 0 when the lambda returns true.
    testsupport::ChildProcess writer([&replacement]() {
        // 4096 bytes are far too few for 20000 flags, so the write is bound to fail part-way.
        testsupport::LimitFileSizeOfThisProcess(4096);
        testsupport::TraceCapture trace;
        const bool saved = replacement.SaveProfiles(std::string(), false);
        return !saved && trace.contains("cannot write");
    });
    EXPECT_EQ(writer.wait(), 0) << "the failed save reported success or was not traced";
    EXPECT_EQ(ReadBytes(profilesFile()), oldBytes);
    EXPECT_FALSE(HasTemporaryFile(folder.file("user")));
}

} // namespace
