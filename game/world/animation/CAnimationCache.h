#pragma once
// Every keyframe animation file parsed during the run, by its normalised .anm path. Entries
// are never dropped or reloaded before DestroyAnimationCache: a file changed during the run is
// seen by the next run.
#include <map>
#include <memory>
#include <string>

#include "game/world/animation/CAnimationData.h"

class CAnimationCache {
public:
    // The data of the (normalised) path; loaded through LoadAnimationFiles on first use.
    std::shared_ptr<const CAnimationData> Get(const std::string& path, const std::string& binaryPath);
    // Enters data made elsewhere (a tool, a test) under the path, replacing what was there.
    void Put(const std::string& path, CAnimationData data);
    bool Contains(const std::string& path) const { return entries_.count(path) != 0; }
    size_t GetCount() const { return entries_.size(); }

private:
    std::map<std::string, std::shared_ptr<const CAnimationData>> entries_;
};

// The process-wide cache, made on first use; the game's shutdown destroys it.
extern std::unique_ptr<CAnimationCache> gAnimationCache;
CAnimationCache& GetAnimationCache();
void DestroyAnimationCache();
