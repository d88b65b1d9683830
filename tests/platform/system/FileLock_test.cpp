#include "support/TempFolder.h"

#include "platform/system/FileLock.h"

#include <gtest/gtest.h>

#include <filesystem>

using Platform::FileLock;

// The lock is the single-instance guard: a second holder is refused for as long as the first
// lives, and the lock comes free with its holder.
TEST(FileLock, OneHolderAtATime) {
    testsupport::TempFolder folder;
    const std::string path = folder.file("instance.lock");
    auto first = FileLock::tryAcquire(path);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(FileLock::tryAcquire(path), nullptr); // a second open of the file is refused too
    first.reset();
    auto again = FileLock::tryAcquire(path);
    EXPECT_NE(again, nullptr);
    // The file stays; only the lock mattered.
    again.reset();
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(FileLock, UnusableFileGivesNoLock) {
    testsupport::TempFolder folder;
    EXPECT_EQ(FileLock::tryAcquire(folder.file("missing/folder/instance.lock")), nullptr);
    // A link is not followed: a planted link cannot make the guard lock another file.
    const std::string target = folder.write("target", "x");
    std::filesystem::create_symlink(target, folder.file("link.lock"));
    EXPECT_EQ(FileLock::tryAcquire(folder.file("link.lock")), nullptr);
}
