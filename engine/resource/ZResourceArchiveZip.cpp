/*
 * Serves files out of a zip archive through minizip. Opening walks the central directory once and
 * copies what later lookups need into entries_, so listing and stat work from memory alone.
 * Opening or loading a file finds its name in that index and goes through extract, which jumps
 * back to the recorded directory position and unpacks the entry whole. The one library handle
 * carries a single current entry, so two extractions from the same archive must not overlap.
 */
#include "engine/resource/ZResourceArchiveZip.h"

#include "engine/resource/ZArchiveNames.h"
#include "engine/resource/ZResourceCodes.h"
#include "engine/resource/ZResourceFileZip.h"
#include "engine/system/DebugTrace.h"
#include "platform/system/FileSystem.h"

#include <minizip/unzip.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <new>

namespace {

constexpr size_t kMaxZipName = 259;
constexpr size_t kMaxPassword = 255;
// Deflate cannot expand data by more than about 1032:1; a header claiming more lies.
constexpr uint64_t kMaxDeflateRatio = 1032;

unzFile asHandle(void* handle) {
    return static_cast<unzFile>(handle);
}

} // namespace

// Runs when zip_ lets go of its handle. The result of closing the entry is ignored, since often
// none is open.
void ZResourceArchiveZip::ZipCloser::operator()(void* zip) const {
    unzCloseCurrentFile(asHandle(zip));
    unzClose(asHandle(zip));
}

void ZResourceArchiveZip::close() {
    zip_.reset();
    entries_.clear();
}

// The previous archive is dropped before anything is checked, so a failed open leaves an empty
// index and not the old one.
int ZResourceArchiveZip::open(const char* path, int, const char* password) {
    close();
    if (!path || !*path)
        return ZResourceCode::kBadArchive;
    std::string resolved = Platform::resolvePath(path);
    unzFile zip = unzOpen64(resolved.c_str());
    if (!zip)
        return ZResourceCode::kBadArchive;
    // Ownership passes to zip_ here; the returns below need no cleanup, and zip remains a plain
    // alias of the handle.
    zip_.reset(zip);
    Platform::FileStatus status;
    // An unknown size becomes 0, which makes extract refuse entries with a compressed size above
    // 0.
    archiveSize_ = Platform::fileStatus(resolved, status) ? status.size : 0;
    password_ = password ? std::string(password, strnlen(password, kMaxPassword)) : std::string();

    unz_global_info64 global{};
    unzGetGlobalInfo64(zip, &global);
    DebugTrace("Resource: added archive '%s' with %d %s", path, static_cast<int>(global.number_entry),
               global.number_entry == 1 ? "entry" : "entries");

    if (unzGoToFirstFile(zip) != UNZ_OK)
        return ZResourceCode::kOk;
    // A failure part way ends the index but not the open: entries gathered so far stay usable and
    // the result is still kOk.
    do {
        unz_file_info64 info{};
        // One zeroed byte more than the longest name kept; longer names are cut to 259 characters.
        char name[kMaxZipName + 1] = {};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        Entry entry;
        entry.name.assign(name, strnlen(name, kMaxZipName));
        entry.folder = !entry.name.empty() && entry.name.back() == '/';
        entry.method = static_cast<uint16_t>(info.compression_method);
        entry.dosDate = static_cast<uint32_t>(info.dosDate);
        entry.crc = static_cast<uint32_t>(info.crc);
        entry.compressedSize = info.compressed_size;
        entry.uncompressedSize = info.uncompressed_size;
        // Recorded so that extract can return to the entry without searching the directory by
        // name.
        unz64_file_pos position{};
        if (unzGetFilePos64(zip, &position) != UNZ_OK)
            break;
        entry.directoryOffset = position.pos_in_zip_directory;
        entry.entryNumber = position.num_of_file;
        entries_.push_back(std::move(entry));
    } while (unzGoToNextFile(zip) == UNZ_OK);
    return ZResourceCode::kOk;
}

bool ZResourceArchiveZip::enumerate(const char* folder, EnumerateCallback callback, void* user) {
    return ZArchiveNames::enumerateDirectChildren(entries_, folder, callback, user);
}

// Unpacks the bit fields and has mktime read them as local time. For 0x58216000, the date word
// 0x5821 gives year field 44 (2024), month 1 and day 1, and the time word 0x6000 gives 12:00:00.
int64_t ZResourceArchiveZip::dosTimeToSeconds(uint32_t dosDate) {
    std::tm parts{};
    uint32_t time = dosDate & 0xFFFF;
    uint32_t date = dosDate >> 16;
    // Seconds are stored halved, so results are always even.
    parts.tm_sec = static_cast<int>(2 * (time & 0x1F));
    parts.tm_min = static_cast<int>((time >> 5) & 0x3F);
    parts.tm_hour = static_cast<int>((time >> 11) & 0x1F);
    parts.tm_mday = static_cast<int>(date & 0x1F);
    parts.tm_mon = static_cast<int>((date >> 5) & 0x0F) - 1;
    parts.tm_year = static_cast<int>((date >> 9) & 0x7F) + 1980 - 1900;
    // Leaves it to mktime to work out whether daylight saving applied on that date.
    parts.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&parts));
}

bool ZResourceArchiveZip::stat(const char* path, ZResourceInfo& info) {
    if (!path)
        return false;
    for (const Entry& entry : entries_) {
        if (ZArchiveNames::equalNoCase(entry.name, path)) {
            info.isFolder = false;
            info.isInArchive = true;
            info.size =
                entry.uncompressedSize > INT32_MAX ? INT32_MAX : static_cast<int32_t>(entry.uncompressedSize);
            info.modificationTime = dosTimeToSeconds(entry.dosDate);
            return true;
        }
    }
    return false;
}

// A linear search that ignores case and skips folders. With duplicate names the entry listed first
// wins.
const ZResourceArchiveZip::Entry* ZResourceArchiveZip::findFile(const char* path) const {
    if (!path)
        return nullptr;
    for (const Entry& entry : entries_)
        if (!entry.folder && ZArchiveNames::equalNoCase(entry.name, path))
            return &entry;
    return nullptr;
}

// Unpacks one entry into a new buffer. The caller's buffer and size are written only on success.
bool ZResourceArchiveZip::extract(const Entry& entry, std::unique_ptr<unsigned char[]>& buffer,
                                  int32_t& size) {
    if (!zip_)
        return false;
    // The sizes come from the archive: check them before allocating anything.
    const uint64_t expected = entry.uncompressedSize;
    if (expected > INT32_MAX || entry.compressedSize > static_cast<uint64_t>(archiveSize_))
        return false;
    if (entry.method == 0 && expected > entry.compressedSize)
        return false;
    // With 100 compressed bytes the limit is 100 * 1032 + 1024 = 104224 bytes.
    if (entry.method == Z_DEFLATED && expected > entry.compressedSize * kMaxDeflateRatio + 1024)
        return false;
    if (entry.method != 0 && entry.method != Z_DEFLATED)
        return false;

    unzFile zip = asHandle(zip_.get());
    unz64_file_pos position{entry.directoryOffset, entry.entryNumber};
    if (unzGoToFilePos64(zip, &position) != UNZ_OK)
        return false;
    // An empty password must go in as null, because minizip decrypts the entry whenever it is
    // given a password.
    if (unzOpenCurrentFile3(zip, nullptr, nullptr, 0, password_.empty() ? nullptr : password_.c_str()) !=
        UNZ_OK)
        return false;
    // The extra zeroed byte puts a terminator behind the data; it is not counted in size.
    std::unique_ptr<unsigned char[]> data(
        new (std::nothrow) unsigned char[static_cast<size_t>(expected) + 1]());
    bool ok = data != nullptr;
    uint64_t done = 0;
    // One call may deliver less than asked, so reading goes on until the expected size is reached.
    // An empty entry skips the loop and still counts as complete.
    while (ok && done < expected) {
        int got = unzReadCurrentFile(zip, data.get() + done, static_cast<unsigned>(expected - done));
        if (got <= 0)
            break;
        done += static_cast<uint64_t>(got);
    }
    ok = ok && done == expected;
    // Closing checks the CRC once everything has been read; damaged data is refused.
    int closed = unzCloseCurrentFile(zip);
    if (!ok || closed != UNZ_OK)
        return false;
    buffer = std::move(data);
    size = static_cast<int32_t>(expected);
    return true;
}

std::unique_ptr<ZResourceFile> ZResourceArchiveZip::openFile(const char* path) {
    const Entry* entry = findFile(path);
    std::unique_ptr<unsigned char[]> data;
    int32_t size = 0;
    if (!entry || !extract(*entry, data, size))
        return nullptr;
    return std::make_unique<ZResourceFileZip>(std::move(data), size);
}

bool ZResourceArchiveZip::loadFile(const char* path, std::unique_ptr<unsigned char[]>& buffer,
                                   int32_t& size) {
    const Entry* entry = findFile(path);
    return entry && extract(*entry, buffer, size);
}
