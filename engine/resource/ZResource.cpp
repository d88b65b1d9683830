/*
 * Finds files by asking the added archives in turn and falling back to the folder archive on disk,
 * so an archive entry hides a disk file of the same name. stat, loadFile and openFile share this
 * path: askArchives hands each archive the name from archiveName, and the folder archive gets the
 * one from diskName. addArchive and setFolderArchive put the archives in place, and cleanup
 * deletes them.
 */
#include "engine/resource/ZResource.h"

#include "engine/resource/ZResourceArchiveDirect.h"
#include "engine/resource/ZResourceArchiveTar.h"
#include "engine/resource/ZResourceArchiveZip.h"
#include "engine/system/DebugTrace.h"
#include "engine/system/ZSystem.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxPath = 259;

// Archives in the order added; lookups walk from the first.
std::vector<std::unique_ptr<ZResourceArchive>>& archiveList() {
    static std::vector<std::unique_ptr<ZResourceArchive>> list;
    return list;
}

std::unique_ptr<ZResourceArchive>& folderArchiveSlot() {
    static std::unique_ptr<ZResourceArchive> archive;
    return archive;
}

// Gates the per-file diagnostics; nothing turns it on.
bool gVerbose = false;

// Keeps the program folder and uses backslashes, unlike the names the archives get; a path longer
// than kMaxPath is cut.
std::string diskName(const char* path) {
    std::string name(path, strnlen(path, kMaxPath));
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

// The first archive that answers, or null.
template <typename Ask> ZResourceArchive* askArchives(const char* path, Ask ask) {
    if (archiveList().empty())
        return nullptr;
    // Built once for the whole walk. The ask callback does the real work, such as filling the
    // caller's buffer, and its true result ends the walk.
    std::string name = ZResource::archiveName(path);
    for (auto& archive : archiveList())
        if (ask(*archive, name.c_str()))
            return archive.get();
    return nullptr;
}

} // namespace

namespace ZResource {

std::string archiveName(const char* path) {
    const char* rest = path;
    const char* folder = ZSystem::getProgramFolder();
    size_t folderLength = folder ? std::strlen(folder) : 0;
    // With program folder "/game", "/Game/data\a.png" loses the folder and one separator and
    // becomes "data/a.png"; a path outside the folder just has its separators changed.
    if (folderLength > 0 && strncasecmp(path, folder, folderLength) == 0) {
        rest = path + folderLength;
        if (*rest == '/' || *rest == '\\' || *rest == ':')
            ++rest;
    }
    std::string name(rest, strnlen(rest, kMaxPath));
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

int addArchive(const char* path, int flags, const char* password) {
    if (path) {
        // Each format is tried on a fresh object, which joins the list once its open succeeds, so
        // a failed attempt leaves no trace in the list. A null path skips both and ends in
        // kBadArchive.
        auto zip = std::make_unique<ZResourceArchiveZip>();
        if (zip->open(path, flags, password) == ZResourceCode::kOk) {
            archiveList().push_back(std::move(zip));
            return ZResourceCode::kOk;
        }
        zip.reset();
        auto tar = std::make_unique<ZResourceArchiveTar>();
        if (tar->open(path, flags, password) == ZResourceCode::kOk) {
            archiveList().push_back(std::move(tar));
            return ZResourceCode::kOk;
        }
    }
    if (!(flags & kQuiet))
        DebugTrace("Resource: missing archive '%s'", path ? path : "");
    return ZResourceCode::kBadArchive;
}

bool stat(const char* path, ZResourceInfo& info) {
    if (!path)
        return false;
    if (askArchives(path, [&](ZResourceArchive& a, const char* name) { return a.stat(name, info); }))
        return true;
    ZResourceArchive* folder = folderArchive();
    return folder && folder->stat(diskName(path).c_str(), info);
}

bool loadFile(const char* path, std::unique_ptr<unsigned char[]>& buffer, int32_t& size) {
    if (!path)
        return false;
    if (askArchives(path,
                    [&](ZResourceArchive& a, const char* name) { return a.loadFile(name, buffer, size); })) {
        if (gVerbose)
            DebugTrace("Resource: opened '%s' (archive)", path);
        return true;
    }
    ZResourceArchive* folder = folderArchive();
    if (folder && folder->loadFile(diskName(path).c_str(), buffer, size)) {
        if (gVerbose)
            DebugTrace("Resource: opened '%s' (filesystem)", path);
        return true;
    }
    if (gVerbose)
        DebugTrace("Resource: failed to open '%s'", path);
    return false;
}

int openFile(std::unique_ptr<ZResourceFile>& stream, const char* path) {
    // Reset first so that every failure, a null path included, leaves the caller with no stream.
    stream.reset();
    if (!path)
        return ZResourceCode::kOpenFailed;
    if (askArchives(path, [&](ZResourceArchive& a, const char* name) {
            // The assignment is part of the test: a miss stores null and the walk goes on, a hit
            // keeps the stream and stops it.
            return (stream = a.openFile(name)) != nullptr;
        })) {
        if (gVerbose)
            DebugTrace("Resource: opened '%s' (archive)", path);
        return ZResourceCode::kOk;
    }
    if (ZResourceArchive* folder = folderArchive())
        stream = folder->openFile(diskName(path).c_str());
    if (stream) {
        if (gVerbose)
            DebugTrace("Resource: opened '%s' (filesystem)", path);
        return ZResourceCode::kOk;
    }
    if (gVerbose)
        DebugTrace("Resource: failed to open '%s'", path);
    return ZResourceCode::kOpenFailed;
}

void cleanup() {
    auto& list = archiveList();
    // Deleted one by one from the front, because clear() alone promises no order of destruction.
    for (auto& archive : list)
        archive.reset();
    list.clear();
    folderArchiveSlot().reset();
}

void setFolderArchive(std::unique_ptr<ZResourceArchive> archive) {
    folderArchiveSlot() = std::move(archive);
}

ZResourceArchive* folderArchive() {
    return folderArchiveSlot().get();
}

int archiveCount() {
    return static_cast<int>(archiveList().size());
}

} // namespace ZResource
