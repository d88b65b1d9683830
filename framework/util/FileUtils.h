#pragma once
// Folder creation and file tests. Paths may use '/' or '\\'.
#include <string>

// Creates every folder along the path, then the path itself; failures (an existing folder
// among them) are ignored. New folders are private to the user (mode 0700).
void CreateFolderTreeA(const std::string& path);
// The same for a wide path; true when the last folder was created (false when it existed).
bool CreateFolderTree(const std::u16string& path);
// Name used by the byte buffer for the 8-bit form.
inline void CreateFolderPath(const std::string& path) {
    CreateFolderTreeA(path);
}

bool FileExists(const std::string& path);
bool FileExistsWide(const std::u16string& path);

// The path as the file system here expects it: '/' separators, each existing component
// matched case-insensitively.
std::string NativePath(const std::string& path);
