/*
 * Collects numbered image files into animations through the installed CImageSource, and looks up
 * atlas sequences and loop frames in their tables.
 */
#include "game/foundation/catalogues/FrameSequences.h"

#include "framework/util/StringUtils.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"

std::map<std::string, std::vector<CImageEntry>> gFrameSequenceCache;

bool LoadFrameSequence(std::vector<CImageEntry>& frames, const std::string& prefix) {
    frames.clear();
    auto cached = gFrameSequenceCache.find(prefix);
    // An empty list is cached as well, so a prefix found without frames answers false from then on
    // without asking for images again.
    if (cached != gFrameSequenceCache.end()) {
        frames = cached->second;
        return !frames.empty();
    }
    for (int i = 0; i < kMaxSequenceFrames; ++i) {
        // Prefix "run_" asks for "run_0000", "run_0001" and so on. The fallback must be off: a
        // default image would never be null, and the series would not end at the first gap.
        CImageEntry frame =
            CImageSource::Get().GetImage(prefix + FormatString("%.4i", i), false, false, true);
        if (!frame.image) {
            gFrameSequenceCache[prefix] = frames;
            return !frames.empty();
        }
        frames.push_back(frame);
    }
    return true;
}

bool FindFrameSequence(CImageEntry& sequence, const std::string& name) {
    auto found = gAtlasFrameSequences.find(name);
    if (found == gAtlasFrameSequences.end())
        return false;
    sequence = found->second;
    return true;
}

int GetSequenceLoopFrame(const std::string& fileName) {
    // The table is searched by normalised path, so the caller may pass any spelling of it.
    auto found = gSequenceLoopFrames.find(NormalizePath(fileName));
    return found == gSequenceLoopFrames.end() ? 0 : found->second;
}
