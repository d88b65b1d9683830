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
    const Platform::FileLockAttempt second = FileLock::acquire(path);
    EXPECT_TRUE(second.heldByAnother);
    EXPECT_EQ(second.lock, nullptr);
    first.reset();
    auto again = FileLock::tryAcquire(path);
    EXPECT_NE(again, nullptr);
    // The file stays; only the lock mattered.
    again.reset();
    EXPECT_TRUE(std::filesystem::exists(path));
}

// A lock that cannot be taken for any other reason than another holder says why, so that the
// caller does not take it for a running instance.
TEST(FileLock, UnusableFileGivesNoLockAndTheReason) {
    testsupport::TempFolder folder;
    // A link is not followed: a planted link cannot make the guard lock another file.
    const std::string target = folder.write("target", "x");
    std::filesystem::create_symlink(target, folder.file("link.lock"));
    std::filesystem::create_directory(folder.file("folder.lock"));
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {folder.file("missing/folder/instance.lock"), "No such file"},
        {folder.file("link.lock"), "symbolic link"},
        {folder.file("folder.lock"), "Is a directory"},
        {folder.file("target/instance.lock"), "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileLock::tryAcquire(c.path), nullptr);
        const Platform::FileLockAttempt attempt = FileLock::acquire(c.path);
        EXPECT_EQ(attempt.lock, nullptr);
        EXPECT_FALSE(attempt.heldByAnother);
        EXPECT_NE(attempt.reason.find(c.reason), std::string::npos) << attempt.reason;
    }
    EXPECT_EQ(std::filesystem::read_symlink(folder.file("link.lock")), target);
}
