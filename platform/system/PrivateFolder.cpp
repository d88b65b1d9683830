/*
 * Builds a cleaned name pattern inside the process's temporary folder and lets mkdtemp fill in a
 * unique ending.
 */
#include "platform/system/PrivateFolder.h"

#include <stdlib.h>

#include <vector>

#include "platform/system/FileSystem.h"

namespace Platform {

std::string makePrivateFolder(const std::string& prefix) {
    // Dropping separators and dots keeps the new folder directly inside the temporary one: the
    // prefix "../a b" becomes "ab".
    std::string safe;
    for (char c : prefix)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
            c == '-')
            safe += c;
    const std::string pattern = tempFolder() + "/" + safe + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) // mkdtemp makes the folder with mode 0700
        return std::string();
    return std::string(buffer.data());
}

} // namespace Platform
