#pragma once
// Hands fuzz input to an archive reader as a file without touching the disk.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/resource/ZResourceArchive.h"

namespace fuzzing {

class MemoryFile {
public:
    MemoryFile(const uint8_t* data, size_t size) {
        descriptor_ = memfd_create("fuzz-archive", 0);
        if (descriptor_ >= 0) {
            size_t done = 0;
            while (done < size) {
                ssize_t n = ::write(descriptor_, data + done, size - done);
                if (n <= 0)
                    break;
                done += static_cast<size_t>(n);
            }
            path_ = "/proc/self/fd/" + std::to_string(descriptor_);
        }
    }
    ~MemoryFile() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    const std::string& path() const { return path_; }

private:
    int descriptor_ = -1;
    std::string path_;
};

// Walks every entry the archive lists: stat, load and read it as a stream.
inline void exercise(ZResourceArchive& archive, const std::string& name) {
    ZResourceInfo info;
    archive.stat(name.c_str(), info);
    std::unique_ptr<unsigned char[]> buffer;
    int32_t size = 0;
    archive.loadFile(name.c_str(), buffer, size);
    std::unique_ptr<ZResourceFile> stream = archive.openFile(name.c_str());
    if (stream) {
        unsigned char chunk[600];
        stream->seek(0, -3);
        stream->read(chunk, sizeof(chunk));
        stream->seek(2, -10);
        stream->read(chunk, 20);
        int32_t position = 0;
        stream->tell(position);
    }
    archive.enumerate(
        name.c_str(), [](const char*, bool, void*) { return true; }, nullptr);
}

} // namespace fuzzing
