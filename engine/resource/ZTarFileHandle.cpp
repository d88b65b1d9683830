/*
 * Reads an archive file by absolute offset with pread, which leaves the descriptor's own file
 * position alone.
 */
#include "engine/resource/ZTarFileHandle.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

ZTarFileHandle::~ZTarFileHandle() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

int64_t ZTarFileHandle::readAt(int64_t offset, void* buffer, int64_t count) const {
    if (offset < 0 || count <= 0)
        return 0;
    auto* out = static_cast<unsigned char*>(buffer);
    int64_t done = 0;
    // pread may return fewer bytes than asked or be interrupted by a signal. Only end of file or a
    // real error ends the loop early, keeping what was read.
    while (done < count) {
        ssize_t got = ::pread(descriptor_, out + done, static_cast<size_t>(count - done), offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}

int64_t ZTarFileHandle::size() const {
    struct stat st {};
    if (::fstat(descriptor_, &st) != 0)
        return 0;
    return static_cast<int64_t>(st.st_size);
}
