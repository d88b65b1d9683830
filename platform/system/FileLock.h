#pragma once
// An exclusive lock on a file, held for the life of the object. The lock belongs to the open
// file, so the kernel drops it when the process ends however it ends, and a second open of the
// same file (in this process or another) cannot take it meanwhile. The file is created when
// missing (mode 0600) and left in place: only the lock matters, not the file.
#include <memory>
#include <string>

namespace Platform {

class FileLock;

// What an attempt to take a lock gave: the lock, or why not. Only heldByAnother means that
// another holder has it; anything else (a folder or a link where the file should be, a folder
// that cannot be written or is not a folder) is an error, told in reason.
struct FileLockAttempt {
    std::unique_ptr<FileLock> lock;
    bool heldByAnother = false;
    std::string reason;
};

class FileLock {
public:
    static FileLockAttempt acquire(const std::string& path);
    // The lock, or null when another holder has it or the file cannot be opened.
    static std::unique_ptr<FileLock> tryAcquire(const std::string& path);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    const std::string& path() const { return path_; }

private:
    FileLock(int descriptor, std::string path) : descriptor_(descriptor), path_(std::move(path)) {}

    int descriptor_ = -1;
    std::string path_;
};

} // namespace Platform
