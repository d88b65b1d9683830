/*
 * Indexes a tar file once in open and answers later requests from that index. open walks the
 * 512-byte header blocks, checks each and stores name, size, time and data offset in entries_,
 * without reading file contents apart from long names. stat and enumerate use the list alone,
 * while openFile and loadFile also need file_, which stays open for them. Lookups go through the
 * list from the front, so the first of two entries with the same name wins.
 */
#include "engine/resource/ZResourceArchiveTar.h"

#include "engine/resource/ZArchiveNames.h"
#include "engine/resource/ZResourceCodes.h"
#include "engine/resource/ZResourceFileTar.h"
#include "engine/system/DebugTrace.h"
#include "platform/system/FileSystem.h"
#include "platform/system/PositionalFile.h"

#include <strings.h>

#include <cstring>
#include <new>

namespace {

constexpr int64_t kBlock = 512;
constexpr size_t kMaxName = 255;
constexpr size_t kMaxLongName = 259;

// Octal ASCII as tar stores it: leading blanks skipped, stops at the first non-octal
// character. false when the value does not fit in a signed 32-bit number.
bool parseOctal(const unsigned char* field, size_t length, int64_t& value) {
    size_t i = 0;
    while (i < length && field[i] == ' ')
        ++i;
    value = 0;
    for (; i < length && field[i] >= '0' && field[i] <= '7'; ++i) {
        value = value * 8 + (field[i] - '0');
        // Tested after each digit, so the 64-bit value cannot overflow itself. "1750" gives 8 * (8
        // * (8 * 1 + 7) + 5) + 0 = 1000, and a field with no digits gives 0.
        if (value > INT32_MAX)
            return false;
    }
    return true;
}

std::string fieldText(const unsigned char* field, size_t length) {
    size_t n = 0;
    // A field filled to its full width has no terminating zero, so the length has to bound the
    // scan.
    while (n < length && field[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char*>(field), n);
}

bool allZero(const unsigned char* block) {
    for (int64_t i = 0; i < kBlock; ++i)
        if (block[i] != 0)
            return false;
    return true;
}

// The header's checksum: the sum of its bytes with the checksum field read as blanks, stored
// as octal. Old writers summed signed bytes, so either sum is accepted.
bool checksumMatches(const unsigned char* block) {
    int64_t stored = 0;
    if (!parseOctal(block + 148, 8, stored))
        return false;
    int64_t unsignedSum = 0;
    int64_t signedSum = 0;
    for (int64_t i = 0; i < kBlock; ++i) {
        const bool inField = i >= 148 && i < 156;
        unsignedSum += inField ? ' ' : block[i];
        signedSum += inField ? ' ' : static_cast<signed char>(block[i]);
    }
    return stored == unsignedSum || stored == signedSum;
}

} // namespace

int ZResourceArchiveTar::open(const char* path, int, const char*) {
    // Dropped first so that a failed open leaves nothing of an earlier archive behind.
    file_.reset();
    entries_.clear();
    if (!path || !*path)
        return ZResourceCode::kOpenFailed;
    std::shared_ptr<const Platform::PositionalFile> file =
        Platform::PositionalFile::open(Platform::resolvePath(path));
    if (!file)
        return ZResourceCode::kOpenFailed;
    file_ = file;
    const int64_t fileSize = file->size();

    unsigned char block[kBlock];
    int64_t offset = 0;
    int zeroBlocks = 0;
    std::string longName;
    bool haveLongName = false;
    // A tar file is told from any other file by a well-formed header, or by the end-of-archive
    // block of an empty archive before anything damaged.
    int goodHeaders = 0;
    bool endBlock = false;
    bool damaged = false;
    while (offset < fileSize) {
        // A last block that is cut short ends the walk without counting as damage.
        if (file->readAt(offset, block, kBlock) != kBlock)
            break;
        int64_t size = 0;
        bool isLongNameHeader = false;
        if (allZero(block)) {
            endBlock = true;
            // Two zero blocks in a row end the archive; a single one is stepped over, since its
            // size stays 0 and the next header sets the count back.
            if (++zeroBlocks == 2)
                break;
        } else {
            zeroBlocks = 0;
            std::string name = fieldText(block, 100);
            bool sizeOk = parseOctal(block + 124, 12, size);
            // A wrong checksum, a size that does not fit, or data reaching past the end of
            // the file means the header is damaged: keep what was found so far.
            if (!checksumMatches(block) || !sizeOk || offset + kBlock + size > fileSize) {
                DebugTrace("Resource: archive '%s' seems to be invalid, WARNING", path);
                damaged = true;
                break;
            }
            ++goodHeaders;
            if (name == "././@LongLink") {
                isLongNameHeader = true;
                // The data of this header is the name of the entry that follows, cut to
                // kMaxLongName. If it cannot be read, that entry falls back to the name in its own
                // header.
                size_t want = static_cast<size_t>(std::min<int64_t>(size, kMaxLongName));
                char text[kMaxLongName + 1] = {};
                haveLongName = file->readAt(offset + kBlock, text, static_cast<int64_t>(want)) ==
                               static_cast<int64_t>(want);
                longName = haveLongName ? std::string(text, strnlen(text, want)) : std::string();
            } else {
                unsigned char type = block[156];
                // Files ('0' or zero) and folders ('5') are listed; other types are left out, but
                // their data is still skipped below.
                if (type == '0' || type == 0 || type == '5') {
                    Entry entry;
                    entry.folder = type == '5';
                    if (!entry.folder) {
                        entry.size = static_cast<int32_t>(size);
                        entry.dataOffset = offset + kBlock;
                    }
                    int64_t mtime = 0;
                    parseOctal(block + 136, 12, mtime);
                    entry.modificationTime = mtime;
                    // The zero byte is part of the test: GNU headers have a blank there and do not
                    // use the prefix field this way.
                    bool ustar = std::memcmp(block + 257, "ustar\0", 6) == 0;
                    std::string prefix = fieldText(block + 345, 155);
                    if (haveLongName)
                        entry.name = longName;
                    else if (ustar && !prefix.empty())
                        entry.name = prefix + "/" + name;
                    else
                        entry.name = name;
                    if (entry.name.size() > kMaxName)
                        entry.name.resize(kMaxName);
                    entries_.push_back(std::move(entry));
                }
            }
        }
        // Data is padded to whole blocks: for size 1000, (1000 + 511) & ~511 = 1024, so the next
        // header is 1536 bytes on.
        offset += kBlock + ((size + kBlock - 1) & ~(kBlock - 1));
        // A long name is good for just the next header, so it survives its own block and is
        // cleared after any other.
        if (!isLongNameHeader) {
            haveLongName = false;
            longName.clear();
        }
    }
    // One good header is enough, even if damage follows. Without one, a zero block and no damage
    // are needed, so a file of nothing but zero blocks opens as an empty archive.
    if (goodHeaders == 0 && (!endBlock || damaged)) {
        file_.reset();
        return ZResourceCode::kBadArchive;
    }
    DebugTrace("Resource: added archive '%s' with %d %s", path, static_cast<int>(entries_.size()),
               entries_.size() == 1 ? "entry" : "entries");
    return ZResourceCode::kOk;
}

bool ZResourceArchiveTar::enumerate(const char* folder, EnumerateCallback callback, void* user) {
    return ZArchiveNames::enumerateDirectChildren(entries_, folder, callback, user);
}

bool ZResourceArchiveTar::stat(const char* path, ZResourceInfo& info) {
    if (!path)
        return false;
    for (const Entry& entry : entries_) {
        if (ZArchiveNames::equalNoCase(entry.name, path)) {
            info.isFolder = entry.folder;
            info.isInArchive = true;
            info.modificationTime = entry.modificationTime;
            info.size = entry.size;
            return true;
        }
    }
    return false;
}

// The pointer leads into entries_ and is valid until open runs again.
const ZResourceArchiveTar::Entry* ZResourceArchiveTar::findFile(const char* path) const {
    if (!path)
        return nullptr;
    for (const Entry& entry : entries_)
        if (!entry.folder && ZArchiveNames::equalNoCase(entry.name, path))
            return &entry;
    return nullptr;
}

std::unique_ptr<ZResourceFile> ZResourceArchiveTar::openFile(const char* path) {
    const Entry* entry = findFile(path);
    if (!entry || !file_)
        return nullptr;
    return std::make_unique<ZResourceFileTar>(file_, entry->dataOffset, entry->size);
}

bool ZResourceArchiveTar::loadFile(const char* path, std::unique_ptr<unsigned char[]>& buffer,
                                   int32_t& size) {
    const Entry* entry = findFile(path);
    if (!entry || !file_)
        return false;
    std::unique_ptr<unsigned char[]> data(
        new (std::nothrow) unsigned char[static_cast<size_t>(entry->size) + 1]);
    // A short read counts as failure, and the caller's buffer is replaced after this test.
    if (!data || file_->readAt(entry->dataOffset, data.get(), entry->size) != entry->size)
        return false;
    buffer = std::move(data);
    size = entry->size;
    return true;
}
