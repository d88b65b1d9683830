#include "framework/system/FrameworkGlobals.h"
#include "framework/util/FileUtils.h"
#include "framework/util/StringUtils.h"
#include "framework/util/SystemFolders.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

// The per-user data root: $XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share; empty when neither is known.
std::string UserDataRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/share";
    return std::string();
}

} // namespace

std::u16string GetAppDataFolder() {
    if (gAppDataFolderCache.empty()) {
        std::string root = UserDataRoot();
        if (root.empty())
            return std::u16string();
        while (root.size() > 1 && root.back() == '/')
            root.pop_back();
        std::u16string folder = ToWide(root) + u"/" + gCompanyName + u"/" + gProductName + u"/";
        std::string narrow = ToNarrow(folder);
        if (narrow.empty())
            return std::u16string();
        CreateFolderTreeA(narrow);
        GrantEveryoneFullAccess(folder);
        gAppDataFolderCache = folder;
    }
    return gAppDataFolderCache;
}

bool GrantEveryoneFullAccess(const std::u16string& path) {
    std::string native = NativePath(ToNarrow(path));
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    struct stat info {};
    if (native.empty() || ::stat(native.c_str(), &info) != 0)
        return false;
    mode_t mode = S_ISDIR(info.st_mode) ? 0700 : 0600;
    return ::chmod(native.c_str(), mode) == 0;
}
