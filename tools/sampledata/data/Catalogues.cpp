/*
 * Has the game's own scans build the catalogues in the first output folder, then passes each
 * result through OutputFolder. That second step puts the files into the further folders and on the
 * list of written files. The scans read the finished data, so everything else must be written
 * before this runs.
 */
#include "sampledata/data/Catalogues.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/foundation/catalogues/CatalogueStartup.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/tuning/GameSettings.h"

namespace fs = std::filesystem;

namespace sampledata {

const char* const kCatalogueFiles[5] = {"images/atlases_info.xml", "sound_groups.xml", "images_groups.xml",
                                        "town_resources.xml", "all_animations.xml"};

void WriteCatalogues(OutputFolder& out) {
    // The scans work on the current folder, as in the game.
    std::error_code error;
    const fs::path previous = fs::current_path(error);
    fs::current_path(out.Root(), error);
    if (error) {
        out.Fail("cannot enter " + out.Root() + " to scan it: " + error.message());
        return;
    }
    for (const char* file : kCatalogueFiles)
        out.Remove(file);
    // The image groups follow the building types of the tuning.
    ResetGameSettings();
    ClearCatalogueTables();
    LoadGameSettings("data/game_settings.xml");
    LoadAtlasCatalogue();
    LoadSoundCatalogue();
    LoadImageGroupsAndPreloadLists();
    ClearCatalogueTables();
    ResetGameSettings();
    // Return before the reads below: PathOf starts from the root as given, which may be relative
    // to the previous folder.
    fs::current_path(previous, error);

    // Into every folder the tool writes.
    for (const char* file : kCatalogueFiles) {
        std::ifstream in(out.PathOf(file), std::ios::binary);
        if (!in) {
            // One missing catalogue is recorded and the others are still handled.
            out.Fail(std::string("the catalogue ") + file + " was not written");
            continue;
        }
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        // Closed first, because Write truncates this same file in the first folder.
        in.close();
        out.Write(file, bytes);
    }
}

} // namespace sampledata
