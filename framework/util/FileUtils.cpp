/*
 * Wraps the engine's and platform's file calls for both string widths.
 */
#include "framework/util/FileUtils.h"

#include "engine/system/ZSystem.h"
#include "framework/util/StringUtils.h"
#include "platform/system/FileSystem.h"

std::string NativePath(const std::string& path) {
    return Platform::resolvePath(path);
}

void CreateFolderTreeA(const std::string& path) {
    // Parents come before children: "a/b/c" creates "a", then "a/b", and the whole path after the
    // loop. Starting at 1 avoids an empty prefix for a leading separator.
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] == '/' || path[i] == '\\')
            ZSystem::createFolderAnsi(path.substr(0, i).c_str());
    }
    ZSystem::createFolderAnsi(path.c_str());
}

bool CreateFolderTree(const std::u16string& path) {
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] == u'/' || path[i] == u'\\')
            ZSystem::createFolder(path.substr(0, i));
    }
    return ZSystem::createFolder(path);
}

bool FileExists(const std::string& path) {
    return !path.empty() && ZSystem::fileExists(path.c_str());
}

bool FileExistsWide(const std::u16string& path) {
    // A path that ToNarrow cannot convert becomes empty and counts as missing.
    return FileExists(ToNarrow(path));
}
