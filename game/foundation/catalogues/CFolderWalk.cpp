/*
 * Walks a folder tree by recursion, handing each entry to the visitor before going into it. The
 * visited folders, the entry count and the cut-short flag are shared by all levels and not reset,
 * so each scan needs its own object, as in ScanAtlases.
 */
#include "game/foundation/catalogues/CFolderWalk.h"

#include <vector>

#include "framework/util/Debug.h"
#include "platform/system/FileSystem.h"

void CFolderWalk::Walk(const std::string& folder, const Visitor& visit) {
    WalkFolder(folder, 0, visit);
}

bool CFolderWalk::FirstVisit(const std::string& folder) {
    Platform::FileStatus status;
    // A folder that tells nothing of itself is walked; its listing fails just the same.
    if (!Platform::fileStatus(Platform::resolvePath(folder), status))
        return true;
    // Device and file id name the folder itself, so a second path to it is recognised; emplace
    // reports false for a pair already held.
    return visited_.emplace(status.device, status.fileId).second;
}

void CFolderWalk::WalkFolder(const std::string& folder, int depth, const Visitor& visit) {
    if (cutShort_ || depth > kMaxScanDepth)
        return;
    if (!FirstVisit(folder)) {
        DebugTrace("Game: %s leads to a folder scanned already and is passed over", folder.c_str());
        return;
    }
    std::vector<CFolderEntry> entries;
    ListCatalogueFolder(folder, entries);
    for (const CFolderEntry& entry : entries) {
        // Counted before the visit, so the entry that exceeds the limit is not visited.
        if (++entries_ > kMaxScanEntries) {
            DebugTrace("Game: the scan stops after %zu entries at %s, WARNING", kMaxScanEntries,
                       folder.c_str());
            cutShort_ = true;
            return;
        }
        if (visit(folder, entry) == Step::kLeaveFolder)
            return;
        if (entry.isFolder && !entry.isLink)
            WalkFolder(folder + "/" + entry.name, depth + 1, visit);
        // A deeper level may have used up the budget; this ends the loops of the levels above it.
        if (cutShort_)
            return;
    }
}
