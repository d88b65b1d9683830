#pragma once
#include "engine/resource/ZResourceFile.h"
#include "engine/resource/ZResourceInfo.h"

#include <cstdint>
#include <memory>

// One place files are looked up in: a zip file, a tar file or the plain folder tree.
class ZResourceArchive {
public:
    // Called for each entry directly inside a folder; returning false stops the walk.
    using EnumerateCallback = bool (*)(const char* name, bool isFolder, void* user);

    virtual ~ZResourceArchive() = default;
    virtual int open(const char* path, int flags, const char* password) = 0;
    virtual bool enumerate(const char* folder, EnumerateCallback callback, void* user) = 0;
    virtual bool stat(const char* path, ZResourceInfo& info) = 0;
    virtual std::unique_ptr<ZResourceFile> openFile(const char* path) = 0;
    // The whole entry in a new array; on failure buffer and size are left as they were.
    virtual bool loadFile(const char* path, std::unique_ptr<unsigned char[]>& buffer, int32_t& size) = 0;

protected:
    ZResourceArchive() = default;
    ZResourceArchive(const ZResourceArchive&) = delete;
    ZResourceArchive& operator=(const ZResourceArchive&) = delete;
};
