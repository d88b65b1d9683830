/*
 * Derives the fonts folder from the system folder and caches it; while the system folder is empty
 * nothing is cached, so later calls ask again.
 */
#include "framework/util/SystemFolders.h"

#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "platform/system/FileSystem.h"

namespace {
std::u16string gFontsFolderCache;
}

std::u16string GetFontsFolder() {
    if (gFontsFolderCache.empty()) {
        std::string system = RemoveTrailingSeparator(Platform::systemFolder());
        if (!system.empty())
            gFontsFolderCache = ToWide(system) + u"\\Fonts\\";
    }
    return gFontsFolderCache;
}
