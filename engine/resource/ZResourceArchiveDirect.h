#pragma once
#include "engine/resource/ZResourceArchive.h"

// The plain folder tree on disk. Paths are taken as the caller gives them (either separator,
// relative to the current folder) and resolved case-insensitively.
class ZResourceArchiveDirect : public ZResourceArchive {
public:
    ZResourceArchiveDirect() = default;

    // The folder tree is never opened as an archive: always 1000.
    int open(const char* path, int flags, const char* password) override;
    // Reports nothing: the disk is scanned through the system's folder scan instead.
    bool enumerate(const char* folder, EnumerateCallback callback, void* user) override;
    bool stat(const char* path, ZResourceInfo& info) override;
    std::unique_ptr<ZResourceFile> openFile(const char* path) override;
    bool loadFile(const char* path, std::unique_ptr<unsigned char[]>& buffer, int32_t& size) override;
};
