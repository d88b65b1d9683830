#pragma once
// A file that is either replaced whole or left as it was: the bytes go to a temporary file in
// the same folder, which is flushed to disk and then renamed over the target. Any failed
// write, flush or close leaves the old file untouched and reports false.
#include <cstddef>
#include <string>

namespace Platform {

class AtomicFile {
public:
    // Opens a temporary file beside the target, a native path. A new file is private (0600);
    // a replaced one keeps its access rights.
    explicit AtomicFile(const std::string& target);
    // Discards the temporary file unless commit succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // False once any write has failed; later writes are ignored.
    bool write(const void* data, size_t size);
    // Flushes, closes and renames over the target; false (target unchanged) on any failure.
    bool commit();

    // Removes the temporary files a write of the target left behind when its process was
    // killed (the target's name followed by ".tmp" and six letters or digits, regular files
    // only); the number removed. Only safe while no other process writes the target.
    static int removeStaleTemporaries(const std::string& target);

private:
    void discard();

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool failed_ = false;
    bool committed_ = false;
};

} // namespace Platform
