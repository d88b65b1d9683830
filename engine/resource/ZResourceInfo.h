#pragma once
#include <cstdint>

// What a lookup reports about an entry.
struct ZResourceInfo {
    bool isFolder = false;
    bool isInArchive = false;
    int64_t modificationTime = 0; // seconds since 1970-01-01
    int32_t size = 0;             // bytes (uncompressed for zip entries)
};
