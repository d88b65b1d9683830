/*
 * Replaces a file by filling a temporary beside it and renaming that over the target. The
 * constructor creates the temporary, write appends to it, commit syncs, closes and renames it, and
 * the destructor removes it if no commit succeeded. A failed write sets failed_, which makes a
 * later commit discard the data. removeStaleTemporaries recognises leftovers by the name pattern
 * the constructor builds, so the two have to change together.
 */
#include "platform/system/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Platform {

namespace {

const char kTemporarySuffix[] = ".tmp";
constexpr size_t kRandomLength = 6; // mkstemp's XXXXXX

bool IsTemporaryOf(const std::string& name, const std::string& base) {
    // sizeof counts the terminating zero, hence the minus one: for "a.xml" the prefix is 5 + 4 = 9
    // and a matching name has exactly 15 characters.
    const size_t prefix = base.size() + sizeof(kTemporarySuffix) - 1;
    if (name.size() != prefix + kRandomLength || name.compare(0, base.size(), base) != 0 ||
        name.compare(base.size(), sizeof(kTemporarySuffix) - 1, kTemporarySuffix) != 0)
        return false;
    for (size_t i = prefix; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

} // namespace

int AtomicFile::removeStaleTemporaries(const std::string& target) {
    if (target.empty() || target.back() == '/')
        return 0;
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    // Paths are collected first and removed after closedir, so the folder does not change while
    // readdir walks it.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryOf(name, base))
            continue;
        struct stat info {};
        const std::string path = folder + "/" + name;
        // lstat does not follow links, so a symbolic link with a matching name is left alone.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            stale.push_back(path);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& path : stale)
        if (::unlink(path.c_str()) == 0)
            ++removed;
    return removed;
}

AtomicFile::AtomicFile(const std::string& target) : target_(target) {
    if (target_.empty() || target_.back() == '/')
        return;
    std::vector<char> pattern(target_.begin(), target_.end());
    const char suffix[] = ".tmpXXXXXX";                             // kTemporarySuffix and kRandomLength X
    pattern.insert(pattern.end(), suffix, suffix + sizeof(suffix)); // with the terminating zero
    // mkstemp writes the chosen letters over the X's, so pattern holds the real name afterwards.
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0)
        return;
    temporary_ = pattern.data();
    // Keep the access rights of the file being replaced; a new file is private (0600).
    struct stat info {};
    if (::stat(target_.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        ::fchmod(fd_, info.st_mode & 07777);
}

AtomicFile::~AtomicFile() {
    if (!committed_)
        discard();
}

void AtomicFile::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool AtomicFile::write(const void* data, size_t size) {
    if (fd_ < 0 || failed_)
        return false;
    const char* bytes = static_cast<const char*>(data);
    // A single call may take only part of the bytes, so the loop continues behind the part
    // written.
    while (size > 0) {
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            failed_ = true;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool AtomicFile::commit() {
    if (fd_ < 0 || failed_ || committed_) {
        discard();
        return false;
    }
    // The sync comes before the rename, so the target's name is not moved to data that has yet to
    // reach the disk. The close runs even when the sync failed.
    bool ok = ::fsync(fd_) == 0;
    ok = (::close(fd_) == 0) && ok;
    // Keeps discard from closing the same number again, which could belong to another file by
    // then.
    fd_ = -1;
    if (!ok || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        discard();
        return false;
    }
    temporary_.clear();
    committed_ = true;
    // Make the rename itself durable; the file is already complete whether or not this works.
    const size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace Platform
