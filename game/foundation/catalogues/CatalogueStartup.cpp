/*
 * Fills the catalogue tables at start-up, taking each from its file or, failing that, from a
 * folder scan whose result is written back. A failed write is only traced, as the tables in memory
 * are already complete by then.
 */
#include "game/foundation/catalogues/CatalogueStartup.h"

#include "framework/util/Debug.h"
#include "game/foundation/catalogues/AtlasCatalogue.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/catalogues/ImageGroupCatalogue.h"
#include "game/foundation/catalogues/SoundGroupCatalogue.h"
#include "game/foundation/tuning/GameSettings.h"

namespace {

const char kTownResourcesFile[] = "town_resources.xml";
const char kAllAnimationsFile[] = "all_animations.xml";

void TraceUnwritten(bool written, const char* file) {
    if (!written)
        DebugTrace("Game: the rebuilt catalogue %s could not be written; it is used from memory, WARNING",
                   file);
}

} // namespace

// Reading comes first because a scan walks the whole image folder; it runs only when the read
// reports failure.
void LoadAtlasCatalogue() {
    if (ReadAtlasesInfo())
        return;
    ScanAtlases("images");
    TraceUnwritten(WriteAtlasesInfo(), kAtlasesInfoFile);
}

void LoadSoundCatalogue() {
    if (ReadSoundGroups())
        return;
    ScanSounds("sounds");
    TraceUnwritten(WriteSoundGroups(), "sound_groups.xml");
}

// The reads stop at the first failure, so some tables may be filled and others not when the
// rebuild begins.
void LoadImageGroupsAndPreloadLists() {
    if (ReadImagesGroups() && ReadResourceList(kTownResourcesFile, gTownPreloadSet) &&
        ReadResourceList(kAllAnimationsFile, gAnimationFileSet))
        return;

    // Readers and scans add to what a table holds, so leftovers from a partly successful read
    // would otherwise mix with the scanned names and be written out.
    gAnimationFileSet.clear();
    gTownPreloadSet.clear();
    gImageGroups.clear();
    // Without the flag the image groups and the town list stay empty and are written that way; the
    // animation scan runs regardless.
    if (gLoadAllImages) {
        static const char* const kPersonGroups[] = {"bear",     "carpenter", "indian", "main_person",
                                                    "neighbor", "pastor",    "robber", "sheriff",
                                                    "wolf",     "worker"};
        for (const char* group : kPersonGroups)
            AddImageGroup(std::string("images/persons/") + group, group);
        // One group per building type, named after the type, so gBuildingsSettings has to be
        // filled before this runs.
        for (const auto& [type, settings] : gBuildingsSettings) {
            (void)settings;
            AddImageGroup("images/buildings/" + type, type);
        }
        ScanTownImages("images/town_persons", gTownPreloadSet);
        ScanTownImages("images/town_buildings", gTownPreloadSet);
    }
    ScanAnimationFiles("data/animations", gAnimationFileSet);
    TraceUnwritten(WriteImagesGroups(), "images_groups.xml");
    TraceUnwritten(WriteResourceList(kTownResourcesFile, gTownPreloadSet), kTownResourcesFile);
    TraceUnwritten(WriteResourceList(kAllAnimationsFile, gAnimationFileSet), kAllAnimationsFile);
}
