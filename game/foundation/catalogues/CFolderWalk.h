#pragma once
// One walk of a folder tree for a catalogue scan: depth first, the entries of each folder in
// sorted name order (hidden ones left out, see ListCatalogueFolder), a folder's own entry
// before its content. Links to folders may loop, so they are not walked into (the visitor
// still sees their entry); a folder reached again otherwise (a mount) is not walked a second
// time, and the walk stops at kMaxScanDepth levels and after kMaxScanEntries entries in all
// (with a trace line). The folder the walk starts at may itself be a link.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "game/foundation/catalogues/FolderWalk.h"

class CFolderWalk {
public:
    enum class Step {
        kGoOn,       // go on; a folder entry is walked into
        kLeaveFolder // neither this entry nor the rest of its folder is walked
    };
    // Called with the folder path (as given, then joined with '/') and one of its entries.
    using Visitor = std::function<Step(const std::string& folder, const CFolderEntry& entry)>;

    void Walk(const std::string& folder, const Visitor& visit);

    // Entries listed so far; whether the walk ran out of its budget.
    size_t GetEntryCount() const { return entries_; }
    bool IsCutShort() const { return cutShort_; }

private:
    void WalkFolder(const std::string& folder, int depth, const Visitor& visit);
    // False when the folder was walked already in this walk.
    bool FirstVisit(const std::string& folder);

    std::set<std::pair<uint64_t, uint64_t>> visited_;
    size_t entries_ = 0;
    bool cutShort_ = false;
};
