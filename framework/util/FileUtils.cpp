#include "framework/util/FileUtils.h"

#include "framework/util/StringUtils.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

bool MakeFolder(const std::string& path) {
    if (path.empty())
        return false;
    std::string native = NativePath(path);
    if (::mkdir(native.c_str(), 0700) == 0)
        return true;
    struct stat info {};
    return errno == EEXIST && ::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string NativePath(const std::string& path) {
    std::string out = path;
    for (char& c : out) {
        if (c == '\\')
            c = '/';
    }
    return out;
}

void CreateFolderTreeA(const std::string& path) {
    for (size_t i = 0; i < path.size(); ++i) {
        if ((path[i] == '/' || path[i] == '\\') && i > 0)
            MakeFolder(path.substr(0, i));
    }
    MakeFolder(path);
}

bool CreateFolderTree(const std::u16string& path) {
    std::string narrow = ToNarrow(path);
    if (narrow.empty())
        return false;
    for (size_t i = 0; i < narrow.size(); ++i) {
        if ((narrow[i] == '/' || narrow[i] == '\\') && i > 0)
            MakeFolder(narrow.substr(0, i));
    }
    return MakeFolder(narrow);
}

bool FileExists(const std::string& path) {
    if (path.empty())
        return false;
    struct stat info {};
    return ::stat(NativePath(path).c_str(), &info) == 0;
}

bool FileExistsWide(const std::u16string& path) {
    return FileExists(ToNarrow(path));
}
