#pragma once
// One font of the shared font cache with the number of references to it.
#include <memory>

#include "framework/fonts/RubaFont.h"

struct SharedFontEntry {
    std::unique_ptr<Ruba::RubaFont> font; // null only while the entry is being filled
    int refCount = 0;
    // Set when the cache let go of the entry while references still held it (a purge of
    // everything): its font is gone and the last reference deletes the entry itself.
    bool orphaned = false;

    // Called by a reference that lets go of the entry.
    static void Unreference(SharedFontEntry* entry) {
        if (!entry)
            return;
        --entry->refCount;
        if (entry->orphaned && entry->refCount <= 0)
            delete entry;
    }
};
