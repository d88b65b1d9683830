/*
 * Takes an exclusive, non-blocking flock on a file and ties it to the life of one object. A failed
 * attempt leaves no descriptor open and says whether another holder was the cause.
 */
#include "platform/system/FileLock.h"

#include "platform/system/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Platform {

FileLockAttempt FileLock::acquire(const std::string& path) {
    FileLockAttempt attempt;
    const std::string native = resolvePath(path);
    // A link is not followed: a planted link cannot make the guard lock another file.
    const int descriptor = ::open(native.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        const int error = errno;
        attempt.reason =
            error == ELOOP ? "it is a symbolic link, which is not followed" : std::strerror(error);
        return attempt;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved before close, which may overwrite it.
        const int error = errno;
        ::close(descriptor);
        // LOCK_NB makes flock fail with EWOULDBLOCK at once instead of waiting for the holder.
        if (error == EWOULDBLOCK)
            attempt.heldByAnother = true;
        else
            attempt.reason = std::strerror(error);
        return attempt;
    }
    // The constructor is private, so std::make_unique cannot be used here.
    attempt.lock.reset(new FileLock(descriptor, native));
    return attempt;
}

std::unique_ptr<FileLock> FileLock::tryAcquire(const std::string& path) {
    return acquire(path).lock;
}

FileLock::~FileLock() {
    if (descriptor_ >= 0) {
        ::flock(descriptor_, LOCK_UN);
        ::close(descriptor_);
    }
}

} // namespace Platform
