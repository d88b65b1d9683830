#include "platform/system/FileLock.h"

#include "platform/system/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {

std::unique_ptr<FileLock> FileLock::tryAcquire(const std::string& path) {
    const std::string native = resolvePath(path);
    const int descriptor = ::open(native.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return nullptr;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<FileLock>(new FileLock(descriptor, native));
}

FileLock::~FileLock() {
    if (descriptor_ >= 0) {
        ::flock(descriptor_, LOCK_UN);
        ::close(descriptor_);
    }
}

} // namespace Platform
