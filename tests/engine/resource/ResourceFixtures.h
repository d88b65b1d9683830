#pragma once
#include "support/TempFolder.h"
#include "support/TraceCapture.h"
// Archives built inside the tests: tar files written block by block, zip files through
// minizip's writer, and a private temporary folder that is removed afterwards.
#include "platform/system/TraceSink.h"

#include <minizip/zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace fixtures {

using testsupport::TraceCapture;

using testsupport::TempFolder;

inline std::string bytesOf(const std::vector<unsigned char>& v) {
    return std::string(v.begin(), v.end());
}

// A tar stream written header by header.
class TarBuilder {
public:
    struct Header {
        explicit Header(std::string entryName) : name(std::move(entryName)) {}
        std::string name;
        std::string size; // octal text as stored; empty: taken from the data
        char type = '0';
        bool ustar = true;
        std::string prefix;
        std::string mtime = "14000000000"; // octal
    };

    TarBuilder& add(const Header& header, const std::string& data) {
        unsigned char block[512] = {};
        std::memcpy(block, header.name.data(), std::min<size_t>(header.name.size(), 100));
        std::memcpy(block + 100, "0000644", 7);
        char size[13] = {};
        if (header.size.empty())
            std::snprintf(size, sizeof(size), "%011o", static_cast<unsigned>(data.size()));
        else
            std::snprintf(size, sizeof(size), "%s", header.size.c_str());
        std::memcpy(block + 124, size, std::min<size_t>(std::strlen(size), 12));
        std::memcpy(block + 136, header.mtime.data(), std::min<size_t>(header.mtime.size(), 12));
        block[156] = static_cast<unsigned char>(header.type);
        if (header.ustar) {
            std::memcpy(block + 257,
                        "ustar\0"
                        "00",
                        8);
        } else {
            std::memcpy(block + 257, "ustar  ", 8);
        }
        std::memcpy(block + 345, header.prefix.data(), std::min<size_t>(header.prefix.size(), 155));
        std::memset(block + 148, ' ', 8);
        unsigned sum = 0;
        for (unsigned char c : block)
            sum += c;
        std::snprintf(reinterpret_cast<char*>(block + 148), 8, "%06o", sum);
        bytes_.append(reinterpret_cast<char*>(block), 512);
        bytes_ += data;
        bytes_.append((512 - data.size() % 512) % 512, '\0');
        return *this;
    }
    TarBuilder& file(const std::string& name, const std::string& data) { return add(Header{name}, data); }
    TarBuilder& folder(const std::string& name) {
        Header h{name};
        h.type = '5';
        return add(h, "");
    }
    TarBuilder& longName(const std::string& name) {
        Header h{"././@LongLink"};
        h.type = 'L';
        return add(h, name + std::string(1, '\0'));
    }
    TarBuilder& zeroBlock() {
        bytes_.append(512, '\0');
        return *this;
    }
    TarBuilder& raw(const std::string& bytes) {
        bytes_ += bytes;
        return *this;
    }
    std::string finish() const { return bytes_ + std::string(1024, '\0'); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

struct ZipItem {
    std::string name;
    std::string data;
    const char* password = nullptr;
    int method = Z_DEFLATED;
};

// A zip file written by minizip.
inline bool writeZip(const std::string& path, const std::vector<ZipItem>& items) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    for (const ZipItem& item : items) {
        zip_fileinfo info{};
        info.tmz_date = tm_zip{30, 15, 10, 14, 11, 2020}; // 2020-12-14 10:15:30
        uLong crc =
            crc32(0L, reinterpret_cast<const Bytef*>(item.data.data()), static_cast<uInt>(item.data.size()));
        if (zipOpenNewFileInZip3(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, item.method,
                                 item.method ? Z_DEFAULT_COMPRESSION : 0, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                 Z_DEFAULT_STRATEGY, item.password, item.password ? crc : 0) != ZIP_OK)
            return false;
        if (!item.data.empty())
            zipWriteInFileInZip(zip, item.data.data(), static_cast<unsigned>(item.data.size()));
        zipCloseFileInZip(zip);
    }
    return zipClose(zip, nullptr) == ZIP_OK;
}

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A recognisable pattern of n bytes.
inline std::string pattern(size_t n, unsigned seed) {
    std::string s(n, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        s[i] = static_cast<char>(x >> 16);
    }
    return s;
}

} // namespace fixtures
