#pragma once
// Name matching shared by the archive readers: names are compared case-insensitively.
#include <cstddef>
#include <string>

namespace ZArchiveNames {

bool equalNoCase(const std::string& a, const char* b);

// For an entry name inside an archive and a folder asked for by enumerate: true when the
// entry lies directly in the folder; rest is then the name to report.
bool directChild(const std::string& entryName, const char* folder, std::string& rest);

// Reports each entry (with a name and a folder flag) lying directly in the folder, in order,
// until the callback answers false; false then.
template <typename Entries, typename Callback>
bool enumerateDirectChildren(const Entries& entries, const char* folder, Callback callback, void* user) {
    if (!folder || !callback)
        return true;
    std::string rest;
    for (const auto& entry : entries) {
        if (directChild(entry.name, folder, rest) && !callback(rest.c_str(), entry.folder, user))
            return false;
    }
    return true;
}

} // namespace ZArchiveNames
