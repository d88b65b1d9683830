/*
 * Defines the shared tables that the catalogue readers, scans and lookups work on.
 */
#include "game/foundation/catalogues/CatalogueTables.h"

std::map<std::string, CImageEntry> gAtlasFrameSequences;
std::vector<std::string> gAtlasDescriptions;
std::map<std::string, std::set<std::string>> gImageGroups;
std::set<std::string> gTownPreloadSet;
std::set<std::string> gLevelPreloadSet;
std::set<std::string> gAnimationFileSet;
std::map<std::string, std::vector<std::string>> gSoundGroups;

// A table added above has to be cleared here too. The frames in gFrameSequenceCache are kept
// elsewhere and survive this call.
void ClearCatalogueTables() {
    gAtlasFrameSequences.clear();
    gAtlasDescriptions.clear();
    gImageGroups.clear();
    gTownPreloadSet.clear();
    gLevelPreloadSet.clear();
    gAnimationFileSet.clear();
    gSoundGroups.clear();
}
