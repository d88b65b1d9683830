#pragma once
// Name matching shared by the archive readers: names are compared case-insensitively.
#include <cstddef>
#include <string>

namespace ZArchiveNames {

bool equalNoCase(const std::string& a, const char* b);

// For an entry name inside an archive and a folder asked for by enumerate: true when the
// entry lies directly in the folder; rest is then the name to report.
bool directChild(const std::string& entryName, const char* folder, std::string& rest);

} // namespace ZArchiveNames
