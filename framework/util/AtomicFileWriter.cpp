#include "framework/util/AtomicFileWriter.h"

#include "framework/util/FileUtils.h"
#include "framework/util/PathUtils.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

AtomicFileWriter::AtomicFileWriter(const std::string& path) : target_(NativePath(path)) {
    if (target_.empty() || target_.back() == '/')
        return;
    std::vector<char> pattern(target_.begin(), target_.end());
    const char suffix[] = ".tmpXXXXXX";
    pattern.insert(pattern.end(), suffix, suffix + sizeof(suffix)); // with the terminating zero
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0)
        return;
    temporary_ = pattern.data();
    // Keep the access rights of the file being replaced; a new file is private (0600).
    struct stat info {};
    if (::stat(target_.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        ::fchmod(fd_, info.st_mode & 07777);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!committed_)
        Discard();
}

void AtomicFileWriter::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool AtomicFileWriter::Write(const void* data, size_t size) {
    if (fd_ < 0 || failed_)
        return false;
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = ::write(fd_, bytes, size);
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

bool AtomicFileWriter::Commit() {
    if (fd_ < 0 || failed_ || committed_) {
        Discard();
        return false;
    }
    bool ok = ::fsync(fd_) == 0;
    ok = (::close(fd_) == 0) && ok;
    fd_ = -1;
    if (!ok || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Discard();
        return false;
    }
    temporary_.clear();
    committed_ = true;
    // Make the rename itself durable; the file is already complete whether or not this works.
    std::string folder = ExtractFolderPath(target_, true);
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool AtomicFileWriter::WriteWholeFile(const std::string& path, const void* data, size_t size) {
    AtomicFileWriter writer(path);
    if (!writer.IsOpen())
        return false;
    if (size > 0 && !writer.Write(data, size))
        return false;
    return writer.Commit();
}
