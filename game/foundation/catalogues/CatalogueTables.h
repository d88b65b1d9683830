#pragma once
// The catalogue tables kept beside the game data: read from their files at start-up, or
// rebuilt from folder scans when a file is missing.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/foundation/catalogues/CImageEntry.h"

// Normalised sequence name to the atlas-cut frame sequence.
extern std::map<std::string, CImageEntry> gAtlasFrameSequences;
// The atlas description files read by the scan, in the order read.
extern std::vector<std::string> gAtlasDescriptions;
// Group name to the image names of the group; the level board preloads them.
extern std::map<std::string, std::set<std::string>> gImageGroups;
// The town board's preload names.
extern std::set<std::string> gTownPreloadSet;
// The level board's preload names.
extern std::set<std::string> gLevelPreloadSet;
// Every keyframe animation file (".anm").
extern std::set<std::string> gAnimationFileSet;
// Group name (the first file, ending in _0000) to its member sounds.
extern std::map<std::string, std::vector<std::string>> gSoundGroups;

// Every table empty.
void ClearCatalogueTables();
