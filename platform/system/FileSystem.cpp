/*
 * Wraps POSIX file calls for callers whose paths may have backslashes or the wrong letter case.
 * The calls that resolve pass their path through resolvePath first, while fileStatus and
 * restrictToOwner use it exactly as given. The temporary folder is made on first request and then
 * shared for the rest of the process. The system folder is built inside it, so its font links go
 * away with the same clean-up at exit.
 */
#include "platform/system/FileSystem.h"

#include <dirent.h>
#include <ftw.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <mutex>

namespace Platform {
namespace {

bool exists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a link whose target is gone still counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

// Finds an entry of the folder whose name equals the given one ignoring ASCII case.
bool findIgnoringCase(const std::string& folder, const std::string& name, std::string& found) {
    // An empty folder name means the current folder, which opendir only accepts as ".".
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return false;
    bool ok = false;
    while (dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            ok = true;
            break;
        }
    }
    ::closedir(dir);
    return ok;
}

int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
    // remove deletes both files and empty folders. A non-zero result makes nftw stop the walk.
    return ::remove(path);
}

std::string gTempFolder;
std::once_flag gTempOnce;

// FTW_DEPTH hands over a folder's contents before the folder itself, which must be empty to be
// removed. FTW_PHYS keeps the walk from following links, so the font links are deleted and not the
// fonts they lead to.
void removeTempFolder() {
    if (!gTempFolder.empty())
        ::nftw(gTempFolder.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

} // namespace

std::string resolvePath(const std::string& input) {
    std::string path = input;
    std::replace(path.begin(), path.end(), '\\', '/');
    // An exact match wins, so the folder scans below run only for a path that does not exist as
    // written.
    if (path.empty() || exists(path))
        return path;

    std::string resolved;
    size_t pos = 0;
    if (path[0] == '/') {
        resolved = "/";
        pos = 1;
    }
    // Walks the path one component at a time, with resolved holding the part already matched. If
    // only "Data/Maps" exists, "data\maps" has become "data/maps" by now. "data" is missing, so
    // the scan of "." finds "Data" and resolved becomes "Data/". The scan of that folder then
    // finds "Maps", which gives "Data/Maps".
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string::npos)
            next = path.size();
        std::string part = path.substr(pos, next - pos);
        bool last = next >= path.size();
        if (!part.empty()) {
            std::string candidate = resolved + part;
            // "." and ".." are taken as they stand, and a component that exists as written needs
            // no scan.
            if (part != "." && part != ".." && !exists(candidate)) {
                std::string found;
                std::string folder = resolved.empty() ? std::string(".") : resolved;
                // The part already matched is kept, so a file yet to be created lands in the
                // existing folder: "data/new.txt" becomes "Data/new.txt".
                if (!findIgnoringCase(folder, part, found)) {
                    // Nothing matches: keep the rest as given.
                    return resolved + path.substr(pos);
                }
                candidate = resolved + found;
            }
            resolved = candidate;
            if (!last)
                resolved += '/';
        } else if (!last && !resolved.empty() && resolved.back() != '/') {
            resolved += '/';
        }
        pos = next + 1;
    }
    return resolved;
}

std::string programFolder() {
    char buffer[PATH_MAX];
    // readlink does not end its result with a zero byte, so the string is built from the returned
    // length.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0)
        return currentFolder();
    std::string exe(buffer, static_cast<size_t>(n));
    size_t slash = exe.find_last_of('/');
    if (slash == std::string::npos)
        return currentFolder();
    // A program directly in the root has its only slash at 0, and cutting there would leave an
    // empty string.
    return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

std::string currentFolder() {
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof(buffer)))
        return ".";
    return buffer;
}

bool setCurrentFolder(const std::string& path) {
    return ::chdir(resolvePath(path).c_str()) == 0;
}

uint32_t fileAttributes(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(resolvePath(path).c_str(), &st) != 0)
        return kInvalidFileAttributes;
    // A folder returns here, so it never carries the read-only bit.
    if (S_ISDIR(st.st_mode))
        return kFileAttributeDirectory;
    uint32_t attributes = kFileAttributeNormal;
    // Judged by the owner's write bit alone, not by whether this process could write the file.
    if ((st.st_mode & S_IWUSR) == 0)
        attributes |= kFileAttributeReadOnly;
    return attributes;
}

bool fileStatus(const std::string& path, FileStatus& status) {
    struct stat st {};
    // On failure the caller's status is left untouched.
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return false;
    status.isFolder = S_ISDIR(st.st_mode);
    status.isRegularFile = S_ISREG(st.st_mode);
    status.size = static_cast<int64_t>(st.st_size);
    status.modificationTime = static_cast<int64_t>(st.st_mtime);
    // The mask drops the file type bits, which isFolder and isRegularFile already tell.
    status.permissions = static_cast<uint32_t>(st.st_mode & 07777);
    status.device = static_cast<uint64_t>(st.st_dev);
    status.fileId = static_cast<uint64_t>(st.st_ino);
    return true;
}

bool restrictToOwner(const std::string& path) {
    FileStatus status;
    if (!fileStatus(path, status))
        return false;
    // A folder also needs the execute bit, without which its owner could not enter it.
    return ::chmod(path.c_str(), status.isFolder ? 0700 : 0600) == 0;
}

bool createFolder(const std::string& path) {
    if (path.empty())
        return false;
    // mkdir makes the last component only, so the parent must exist already.
    return ::mkdir(resolvePath(path).c_str(), 0700) == 0;
}

bool listFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    std::string resolved = resolvePath(folder);
    DIR* dir = ::opendir(resolved.empty() ? "." : resolved.c_str());
    if (!dir)
        return false;
    while (dirent* entry = ::readdir(dir)) {
        FolderEntry e;
        e.name = entry->d_name;
        if (entry->d_type == DT_DIR) {
            e.isFolder = true;
        } else if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            // Some file systems leave the type unknown, and for a link d_type does not tell what
            // it leads to, so both cases ask stat. A dangling link makes stat fail and counts as
            // no folder.
            const std::string full = resolved + "/" + e.name;
            struct stat st;
            e.isFolder = ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
            e.isLink = entry->d_type == DT_LNK || (::lstat(full.c_str(), &st) == 0 && S_ISLNK(st.st_mode));
        }
        entries.push_back(std::move(e));
    }
    ::closedir(dir);
    // readdir promises no order. The comparison is by bytes, so "B" comes before "a".
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return true;
}

std::string userDataRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, since its meaning would change with the current folder.
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    std::string base;
    // HOME comes first, then the user database, and "/tmp" only when neither gives a home.
    if (home && home[0])
        base = home;
    else if (passwd* pw = ::getpwuid(::getuid()))
        base = pw->pw_dir;
    else
        base = "/tmp";
    return base + "/.local/share";
}

std::string tempFolder() {
    // Concurrent first callers wait here until one of them has made the folder, so they get the
    // same path.
    std::call_once(gTempOnce, [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/ravenmoor-XXXXXX";
        // mkdtemp writes the final name over the X characters, so it needs a writable,
        // zero-terminated buffer.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data())) { // mkdtemp makes the folder 0700
            gTempFolder = buffer.data();
            // Registered only when mkdtemp succeeded, so the clean-up never runs on the shared
            // "/tmp" fallback.
            std::atexit(removeTempFolder);
        } else {
            gTempFolder = "/tmp";
        }
    });
    return gTempFolder;
}

std::string systemFolder() {
    static std::once_flag once;
    static std::string folder;
    // tempFolder uses a once flag of its own, so calling it from inside this call_once cannot
    // deadlock.
    std::call_once(once, [] {
        folder = tempFolder() + "/system";
        std::string fonts = folder + "/Fonts";
        ::mkdir(folder.c_str(), 0700);
        ::mkdir(fonts.c_str(), 0700);
        // The usual font file names, served by the metric-compatible Liberation fonts.
        static const char* const kLinks[][2] = {
            {"arial.ttf", "LiberationSans-Regular.ttf"},  {"arialbd.ttf", "LiberationSans-Bold.ttf"},
            {"ariali.ttf", "LiberationSans-Italic.ttf"},  {"arialbi.ttf", "LiberationSans-BoldItalic.ttf"},
            {"times.ttf", "LiberationSerif-Regular.ttf"}, {"timesbd.ttf", "LiberationSerif-Bold.ttf"},
            {"cour.ttf", "LiberationMono-Regular.ttf"},   {"courbd.ttf", "LiberationMono-Bold.ttf"},
        };
        const std::string source = "/usr/share/fonts/truetype/liberation/";
        for (const auto& link : kLinks) {
            std::string target = source + link[1];
            std::string name = fonts + "/" + link[0];
            // A font that is not installed gets no link, so no dangling names appear in the
            // folder.
            if (exists(target) && !exists(name) && ::symlink(target.c_str(), name.c_str()) != 0) {
                // A font we cannot link is simply missing; callers fall back to their defaults.
            }
        }
    });
    return folder;
}

} // namespace Platform
