#pragma once
// Reading a small file whole, with the reason when it cannot be read, so that a caller can
// tell a file that is not there from one that is there but cannot be used (and must then not
// be written over).
#include <cstddef>
#include <string>

namespace Platform {

enum class WholeFileRead {
    kRead,       // content holds the file
    kMissing,    // nothing of that name (a link to nothing counts as nothing)
    kNotAFile,   // a folder, pipe, device or socket of that name
    kTooLarge,   // larger than the limit; nothing was read
    kUnreadable, // there, but opening or reading it failed (no permission, an input error)
};

// Reads the regular file at a native path (links followed). reason, when given, receives the
// system's words for a failure.
WholeFileRead readWholeFile(const std::string& path, size_t maxSize, std::string& content,
                            std::string* reason = nullptr);

// Test seam: reads of exactly this native path fail with the error number, as a file without
// read permission does for an ordinary user (0 ends it for that path; an empty path ends all).
void setReadFailure(const std::string& path, int errorNumber);

} // namespace Platform
