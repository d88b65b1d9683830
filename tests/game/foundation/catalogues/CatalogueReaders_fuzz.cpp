// Any bytes as each catalogue file (the atlas catalogue, an atlas description, the image
// groups, a preload list, the sound groups): the readers must never crash or hang, and every
// frame grid they keep is one the drawing and the cell updates can use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "game/foundation/catalogues/AtlasCatalogue.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/catalogues/FrameGrid.h"
#include "game/foundation/catalogues/ImageGroupCatalogue.h"
#include "game/foundation/catalogues/SoundGroupCatalogue.h"

namespace {

// The readers take paths relative to the current folder: a folder of this target's own,
// entered for each input only (the fuzzer's own paths are relative to the folder it started
// in). The fuzzer ends without running exit handlers, so the folder has a fixed name and is
// reused by the next run rather than left behind once per run.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made =
            std::filesystem::temp_directory_path() / "ravenmoor_catalogue_fuzz";
        std::filesystem::create_directories(made / "images");
        return made;
    }();
    return folder;
}

void Write(const char* name, const uint8_t* data, size_t size) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(Folder());
    for (const char* name : {"images/atlases_info.xml", "images/atlas_fuzz.xml", "images_groups.xml",
                             "town_resources.xml", "sound_groups.xml"})
        Write(name, data, size);
    ClearCatalogueTables();
    ReadAtlasesInfo();
    ReadAnimationDescriptor("images/atlas_fuzz.xml");
    for (const auto& [key, entry] : gAtlasFrameSequences)
        if (!IsFrameGridAllowed(entry.rows, entry.columns))
            std::abort();
    ReadImagesGroups();
    std::set<std::string> names;
    ReadResourceList("town_resources.xml", names);
    ReadSoundGroups();
    ClearCatalogueTables();
    std::filesystem::current_path(started);
    return 0;
}
