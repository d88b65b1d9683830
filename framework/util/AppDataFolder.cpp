/*
 * Builds the per-user folder path once, creates the folder, sets its permissions and caches the
 * path. Each early return leaves the cache empty, so the next call tries again.
 */
#include "framework/system/FrameworkGlobals.h"
#include "framework/util/FileUtils.h"
#include "framework/util/StringUtils.h"
#include "framework/util/SystemFolders.h"
#include "platform/system/FileSystem.h"

std::u16string GetAppDataFolder() {
    if (gAppDataFolderCache.empty()) {
        std::string root = Platform::userDataRoot();
        if (root.empty())
            return std::u16string();
        while (root.size() > 1 && root.back() == '/')
            root.pop_back();
        std::u16string folder = ToWide(root) + u"/" + gCompanyName + u"/" + gProductName + u"/";
        // Empty when a character of the path is above 0xFF; no folder is created then.
        std::string narrow = ToNarrow(folder);
        if (narrow.empty())
            return std::u16string();
        CreateFolderTreeA(narrow);
        GrantEveryoneFullAccess(folder);
        gAppDataFolderCache = folder;
    }
    return gAppDataFolderCache;
}

// The effect is that of Platform::restrictToOwner, whatever the name says. Trailing slashes are
// removed first, but a lone "/" is kept.
bool GrantEveryoneFullAccess(const std::u16string& path) {
    std::string native = NativePath(ToNarrow(path));
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    return !native.empty() && Platform::restrictToOwner(native);
}
