#pragma once
#include "engine/resource/ZResourceArchive.h"

#include <memory>
#include <string>
#include <vector>

// A zip file read through minizip. The index is built once at open; entries are always
// decompressed whole, also when opened as a stream.
class ZResourceArchiveZip : public ZResourceArchive {
public:
    struct Entry {
        std::string name; // at most 259 characters, as stored
        bool folder = false;
        uint16_t method = 0;
        uint32_t dosDate = 0; // time in the low 16 bits, date in the high 16 bits
        uint32_t crc = 0;
        uint64_t compressedSize = 0;
        uint64_t uncompressedSize = 0;
        uint64_t directoryOffset = 0; // the library's position record
        uint64_t entryNumber = 0;
    };

    ZResourceArchiveZip() = default;

    // 1004 when the zip library refuses the file.
    int open(const char* path, int flags, const char* password) override;
    bool enumerate(const char* folder, EnumerateCallback callback, void* user) override;
    bool stat(const char* path, ZResourceInfo& info) override;
    std::unique_ptr<ZResourceFile> openFile(const char* path) override;
    bool loadFile(const char* path, std::unique_ptr<unsigned char[]>& buffer, int32_t& size) override;

    const std::vector<Entry>& entries() const { return entries_; }
    // Local time of a DOS date and time word pair, in seconds since 1970.
    static int64_t dosTimeToSeconds(uint32_t dosDate);

private:
    // Closes a zip handle of the library (and the entry open in it).
    struct ZipCloser {
        void operator()(void* zip) const;
    };

    void close();
    const Entry* findFile(const char* path) const;
    bool extract(const Entry& entry, std::unique_ptr<unsigned char[]>& buffer, int32_t& size);

    std::unique_ptr<void, ZipCloser> zip_;
    std::string password_;
    int64_t archiveSize_ = 0;
    std::vector<Entry> entries_;
};
