/*
 * Reads a regular file into a string up to a size limit and tells the kinds of failure apart. What
 * stat can decide (missing, wrong kind, too large) is settled before the file is opened; the read
 * loop then applies the limit again to the bytes that really arrive. A map from path to error
 * number, guarded by a mutex, lets setReadFailure make chosen reads fail.
 */
#include "platform/system/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace Platform {

namespace {

std::mutex gFailuresMutex;
std::map<std::string, int> gFailures;

int InjectedFailure(const std::string& path) {
    std::lock_guard<std::mutex> guard(gFailuresMutex);
    const auto found = gFailures.find(path);
    return found == gFailures.end() ? 0 : found->second;
}

WholeFileRead Fail(WholeFileRead result, int error, std::string* reason) {
    if (reason)
        *reason = std::strerror(error);
    return result;
}

} // namespace

WholeFileRead readWholeFile(const std::string& path, size_t maxSize, std::string& content,
                            std::string* reason) {
    content.clear();
    struct stat info {};
    // ENOTDIR means a part of the path before the last is no folder, so nothing can be there
    // either. reason stays untouched for a missing file.
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? WholeFileRead::kMissing
                                                   : Fail(WholeFileRead::kUnreadable, errno, reason);
    if (!S_ISREG(info.st_mode)) {
        if (reason)
            *reason = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        return WholeFileRead::kNotAFile;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxSize) {
        if (reason)
            *reason = "it is larger than " + std::to_string(maxSize) + " bytes";
        return WholeFileRead::kTooLarge;
    }
    // Asked after the stat checks, so an injected path must still name a regular file within the
    // limit to fail this way.
    if (const int injected = InjectedFailure(path))
        return Fail(WholeFileRead::kUnreadable, injected, reason);
    // O_NONBLOCK keeps open from hanging should a pipe have taken the file's place since stat.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return Fail(WholeFileRead::kUnreadable, errno, reason);
    // Read to the end, but never past the limit, whatever the size said a moment ago.
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof(buffer));
        // A signal came before any data did; the read is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // Saved first because close may change errno.
            const int error = errno;
            ::close(descriptor);
            content.clear();
            return Fail(WholeFileRead::kUnreadable, error, reason);
        }
        if (got == 0)
            break;
        if (content.size() + static_cast<size_t>(got) > maxSize) {
            ::close(descriptor);
            // Drops the chunks already appended, so a failed read never hands out part of a file.
            content.clear();
            if (reason)
                *reason = "it is larger than " + std::to_string(maxSize) + " bytes";
            return WholeFileRead::kTooLarge;
        }
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(descriptor);
    return WholeFileRead::kRead;
}

void setReadFailure(const std::string& path, int errorNumber) {
    std::lock_guard<std::mutex> guard(gFailuresMutex);
    if (path.empty())
        gFailures.clear();
    else if (errorNumber == 0)
        gFailures.erase(path);
    else
        gFailures[path] = errorNumber;
}

} // namespace Platform
