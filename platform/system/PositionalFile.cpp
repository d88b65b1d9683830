/*
 * Reads a file through pread, which takes the offset as an argument and leaves the descriptor's
 * own position alone. That is why one object can serve several threads without a lock.
 */
#include "platform/system/PositionalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Platform {

std::unique_ptr<PositionalFile> PositionalFile::open(const std::string& path) {
    if (path.empty())
        return nullptr;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    return std::unique_ptr<PositionalFile>(new PositionalFile(descriptor));
}

PositionalFile::~PositionalFile() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

int64_t PositionalFile::readAt(int64_t offset, void* buffer, int64_t count) const {
    if (offset < 0 || count <= 0)
        return 0;
    auto* out = static_cast<unsigned char*>(buffer);
    int64_t done = 0;
    // pread may return less than asked, so it is repeated until the count is met. Asking for 100
    // bytes at offset 950 of a 1000-byte file gets 50, then 0, and returns 50.
    while (done < count) {
        const ssize_t got =
            ::pread(descriptor_, out + done, static_cast<size_t>(count - done), offset + done);
        // A signal interrupted the call before any data came, so the same read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}

int64_t PositionalFile::size() const {
    struct stat st {};
    if (::fstat(descriptor_, &st) != 0)
        return 0;
    return static_cast<int64_t>(st.st_size);
}

} // namespace Platform
