/*
 * Reads files straight from disk with the C file functions, after Platform::resolvePath has worked
 * on the path. openFile and loadFile share openForReading, which refuses anything but a regular
 * file, while stat answers for folders too. An opened handle goes to the stream in openFile and is
 * closed before the return in loadFile.
 */
#include "engine/resource/ZResourceArchiveDirect.h"

#include "engine/resource/ZResourceCodes.h"
#include "engine/resource/ZResourceFileDirect.h"
#include "platform/system/FileSystem.h"

#include <climits>
#include <cstdio>
#include <new>

namespace {

std::FILE* openForReading(const char* path) {
    if (!path || !*path)
        return nullptr;
    std::string resolved = Platform::resolvePath(path);
    Platform::FileStatus status;
    // Only regular files: fopen succeeds on folders, blocks on a pipe with no writer and
    // never ends on a device such as /dev/zero.
    if (!Platform::fileStatus(resolved, status) || !status.isRegularFile)
        return nullptr;
    return std::fopen(resolved.c_str(), "rb");
}

} // namespace

int ZResourceArchiveDirect::open(const char*, int, const char*) {
    return ZResourceCode::kNoFile;
}

bool ZResourceArchiveDirect::enumerate(const char*, EnumerateCallback, void*) {
    return true;
}

bool ZResourceArchiveDirect::stat(const char* path, ZResourceInfo& info) {
    if (!path || !*path)
        return false;
    Platform::FileStatus status;
    if (!Platform::fileStatus(Platform::resolvePath(path), status))
        return false;
    info.isFolder = status.isFolder;
    info.isInArchive = false;
    info.modificationTime = status.modificationTime;
    // The size field is 32 bits wide, so a file of 3000000000 bytes is reported as 2147483647;
    // loadFile refuses such a file.
    info.size = status.size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(status.size);
    return true;
}

std::unique_ptr<ZResourceFile> ZResourceArchiveDirect::openFile(const char* path) {
    std::FILE* file = openForReading(path);
    if (!file)
        return nullptr;
    return std::make_unique<ZResourceFileDirect>(file);
}

bool ZResourceArchiveDirect::loadFile(const char* path, std::unique_ptr<unsigned char[]>& buffer,
                                      int32_t& size) {
    std::FILE* file = openForReading(path);
    if (!file)
        return false;
    bool ok = false;
    // The length comes from seeking to the end, so the position has to go back to the start before
    // reading.
    if (std::fseek(file, 0, SEEK_END) == 0) {
        long length = std::ftell(file);
        if (length >= 0 && length <= INT32_MAX && std::fseek(file, 0, SEEK_SET) == 0) {
            // One byte more than the size so that an empty file still yields an array.
            std::unique_ptr<unsigned char[]> data(
                new (std::nothrow) unsigned char[static_cast<size_t>(length) + 1]);
            if (data &&
                std::fread(data.get(), 1, static_cast<size_t>(length), file) == static_cast<size_t>(length)) {
                // Handed over after a complete read, so a short read leaves the caller's buffer
                // and size untouched.
                buffer = std::move(data);
                size = static_cast<int32_t>(length);
                ok = true;
            }
        }
    }
    std::fclose(file);
    return ok;
}
