#pragma once
// The folder walk of the catalogue scans: the entries of a folder in sorted name order (so a
// scan gives the same result on every file system), hidden entries (a leading '.') left out.
#include <cstddef>
#include <string>
#include <vector>

struct CFolderEntry {
    std::string name;
    bool isFolder = false;
    bool isLink = false; // a symbolic link (to a folder when isFolder)
};

// False when the folder cannot be searched (it then yields no names).
bool ListCatalogueFolder(const std::string& folder, std::vector<CFolderEntry>& entries);

// Scans stop descending below this many levels, and stop after this many entries in all
// (CFolderWalk); far beyond the game's data.
constexpr int kMaxScanDepth = 32;
constexpr size_t kMaxScanEntries = 1000000;
