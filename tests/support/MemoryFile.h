#pragma once
// Hands fuzz input to code that reads files, as a file that never touches the disk.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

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

} // namespace fuzzing
