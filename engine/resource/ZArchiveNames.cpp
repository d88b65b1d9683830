/*
 * Compares archive entry names without regard to case and decides whether an entry lies directly
 * in a folder.
 */
#include "engine/resource/ZArchiveNames.h"

#include <strings.h>

#include <cstring>

namespace ZArchiveNames {

bool equalNoCase(const std::string& a, const char* b) {
    size_t length = std::strlen(b);
    return a.size() == length && strncasecmp(a.c_str(), b, length) == 0;
}

bool directChild(const std::string& entryName, const char* folder, std::string& rest) {
    size_t prefix = std::strlen(folder);
    if (entryName.size() < prefix || strncasecmp(entryName.c_str(), folder, prefix) != 0)
        return false;
    size_t start = prefix;
    while (start < entryName.size() && entryName[start] == '/')
        ++start;
    if (start >= entryName.size())
        return false;
    rest = entryName.substr(start);
    // A slash may stand only at the very end: under "data", "data/gfx/" passes as "gfx/" and
    // "data/gfx/a.png" does not.
    size_t slash = rest.find('/');
    return slash == std::string::npos || slash + 1 == rest.size();
}

} // namespace ZArchiveNames
