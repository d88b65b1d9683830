/*
 * Loads animation data on the first request for a path and hands the same read-only data to later
 * requests, so animations made from one file share it. The cache object itself is made by the
 * first GetAnimationCache call.
 */
#include "game/world/animation/CAnimationCache.h"

#include "game/world/animation/AnimationFiles.h"

std::unique_ptr<CAnimationCache> gAnimationCache;

std::shared_ptr<const CAnimationData> CAnimationCache::Get(const std::string& path,
                                                           const std::string& binaryPath) {
    auto found = entries_.find(path);
    if (found != entries_.end())
        return found->second;
    auto data = std::make_shared<const CAnimationData>(LoadAnimationFiles(path, binaryPath));
    entries_.emplace(path, data);
    return data;
}

void CAnimationCache::Put(const std::string& path, CAnimationData data) {
    data.path = path;
    // An animation that already holds the old data keeps it alive through its shared pointer; only
    // later Get calls see the replacement.
    entries_[path] = std::make_shared<const CAnimationData>(std::move(data));
}

CAnimationCache& GetAnimationCache() {
    if (!gAnimationCache)
        gAnimationCache = std::make_unique<CAnimationCache>();
    return *gAnimationCache;
}

void DestroyAnimationCache() {
    gAnimationCache.reset();
}
