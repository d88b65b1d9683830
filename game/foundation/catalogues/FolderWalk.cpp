/*
 * Converts the platform's folder listing into catalogue entries, dropping empty and dot-led names
 * and keeping the listed order; a failed listing leaves the output empty.
 */
#include "game/foundation/catalogues/FolderWalk.h"

#include "platform/system/FileSystem.h"

bool ListCatalogueFolder(const std::string& folder, std::vector<CFolderEntry>& entries) {
    entries.clear();
    std::vector<Platform::FolderEntry> listed;
    if (!Platform::listFolder(folder, listed))
        return false;
    for (const Platform::FolderEntry& entry : listed)
        if (!entry.name.empty() && entry.name[0] != '.')
            entries.push_back(CFolderEntry{entry.name, entry.isFolder, entry.isLink});
    return true;
}
