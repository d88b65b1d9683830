#pragma once
// Files and folders of the platform stand-in. Paths may use '\\' or '/'; every component is
// matched case-insensitively when the exact name does not exist, because the game's data
// was written for a case-insensitive file system.
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// File attribute bits as the desktop platform numbers them.
constexpr uint32_t kInvalidFileAttributes = 0xFFFFFFFFu;
constexpr uint32_t kFileAttributeReadOnly = 0x01;
constexpr uint32_t kFileAttributeDirectory = 0x10;
constexpr uint32_t kFileAttributeNormal = 0x80;

// '\\' becomes '/', then each missing component is looked up case-insensitively in its
// folder. A path that cannot be resolved comes back with '/' separators, otherwise unchanged.
std::string resolvePath(const std::string& path);

// Folder of the running program, without a trailing separator.
std::string programFolder();
std::string currentFolder();
bool setCurrentFolder(const std::string& path);

uint32_t fileAttributes(const std::string& path);

// What the file system tells of one entry at a native path (not resolved, links followed).
struct FileStatus {
    bool isFolder = false;
    bool isRegularFile = false; // not a folder, pipe, device or socket
    int64_t size = 0;
    int64_t modificationTime = 0; // seconds since 1970
    uint32_t permissions = 0;     // the mode's access bits (0777 and the set-id and sticky bits)
    // Together they name the entry itself, whatever path or link leads to it.
    uint64_t device = 0;
    uint64_t fileId = 0;
};
// False when there is no such entry.
bool fileStatus(const std::string& path, FileStatus& status);
// Leaves only the owner access to a native path: 0700 for a folder, 0600 for a file. False
// when it is missing or cannot be changed.
bool restrictToOwner(const std::string& path);
// Creates one folder with mode 0700; false when it exists already or cannot be made.
bool createFolder(const std::string& path);

struct FolderEntry {
    std::string name;
    bool isFolder = false; // links followed
    bool isLink = false;   // the entry itself is a symbolic link
};
// Entries of a folder in a stable (sorted) order, including "." and "..", as a folder search
// with the pattern "*.*" returns them; false when the folder cannot be opened.
bool listFolder(const std::string& folder, std::vector<FolderEntry>& entries);

// The per-user data root: $XDG_DATA_HOME, else ~/.local/share (not created here).
std::string userDataRoot();
// The folder standing in for the system folder; its "Fonts" sub-folder holds the usual
// font names ("arial.ttf" and friends) as links to the metric-compatible Liberation fonts.
std::string systemFolder();
// A private folder of this process (mode 0700), removed at exit.
std::string tempFolder();

} // namespace Platform
