#pragma once
#include "engine/resource/ZResourceArchive.h"
#include "platform/system/PositionalFile.h"

#include <memory>
#include <string>
#include <vector>

// A tar file read by the engine's own reader: indexed once at open, entries read in place.
class ZResourceArchiveTar : public ZResourceArchive {
public:
    struct Entry {
        std::string name;       // at most 255 characters; folders keep their trailing '/'
        int64_t dataOffset = 0; // header offset + 512; 0 for folders
        int32_t size = 0;       // 0 for folders
        int64_t modificationTime = 0;
        bool folder = false;
    };

    ZResourceArchiveTar() = default;
    ~ZResourceArchiveTar() override = default;

    // 1003 when the file cannot be opened; 1004 when it holds neither a well-formed header
    // nor the end-of-archive block of an empty archive. A damaged header later on ends the
    // index with the entries found before it.
    int open(const char* path, int flags, const char* password) override;
    bool enumerate(const char* folder, EnumerateCallback callback, void* user) override;
    bool stat(const char* path, ZResourceInfo& info) override;
    std::unique_ptr<ZResourceFile> openFile(const char* path) override;
    bool loadFile(const char* path, std::unique_ptr<unsigned char[]>& buffer, int32_t& size) override;

    const std::vector<Entry>& entries() const { return entries_; }

private:
    const Entry* findFile(const char* path) const;

    std::shared_ptr<const Platform::PositionalFile> file_;
    std::vector<Entry> entries_;
};
