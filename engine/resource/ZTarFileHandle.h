#pragma once
#include <cstdint>

// An archive file opened for reading by position. The tar archive and every stream taken
// from it share one handle; each reader passes its own offset, so readers on different
// threads never disturb each other. The descriptor closes with the last owner.
class ZTarFileHandle {
public:
    explicit ZTarFileHandle(int descriptor) : descriptor_(descriptor) {}
    ~ZTarFileHandle();
    ZTarFileHandle(const ZTarFileHandle&) = delete;
    ZTarFileHandle& operator=(const ZTarFileHandle&) = delete;

    // Reads up to count bytes at offset; returns the number of bytes read (0 at the end or
    // on error).
    int64_t readAt(int64_t offset, void* buffer, int64_t count) const;
    int64_t size() const;

private:
    int descriptor_;
};
