#pragma once
// One image of the shared-image cache with the number of references to it.
#include <memory>

#include "framework/image/RubaImage.h"

struct ImageCacheEntry {
    std::unique_ptr<Ruba::RubaImage> image; // null when loading failed
    int refCount = 0;
    // Set when the cache let go of the entry while references still held it (a purge of
    // everything): its image is gone and the last reference deletes the entry itself.
    bool orphaned = false;

    // Called by a reference that lets go of the entry.
    static void Unreference(ImageCacheEntry* entry) {
        if (!entry)
            return;
        --entry->refCount;
        if (entry->orphaned && entry->refCount <= 0)
            delete entry;
    }
};
