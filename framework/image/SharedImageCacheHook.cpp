/*
 * Holds one process-wide cache pointer; replacing it never deletes the previous cache.
 */
#include "framework/image/SharedImageCacheHook.h"

namespace {

ImageCache* gSharedImageCache = nullptr;

} // namespace

ImageCache* GetSharedImageCache() {
    return gSharedImageCache;
}

void SetSharedImageCache(ImageCache* cache) {
    gSharedImageCache = cache;
}
