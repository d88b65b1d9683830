#pragma once
// A file opened for reading by position. Readers pass their own offset, so readers on
// different threads sharing one file never disturb each other. The file closes with its owner.
#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

class PositionalFile {
public:
    // Opens the file at a native path (see resolvePath); null when it cannot be opened.
    static std::unique_ptr<PositionalFile> open(const std::string& path);
    ~PositionalFile();
    PositionalFile(const PositionalFile&) = delete;
    PositionalFile& operator=(const PositionalFile&) = delete;

    // Reads up to count bytes at offset; returns the number of bytes read (0 at the end or
    // on error).
    int64_t readAt(int64_t offset, void* buffer, int64_t count) const;
    // The file's size now; 0 when it cannot be told.
    int64_t size() const;

private:
    explicit PositionalFile(int descriptor) : descriptor_(descriptor) {}

    int descriptor_;
};

} // namespace Platform
