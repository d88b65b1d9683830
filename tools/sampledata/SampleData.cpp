/*
 * Makes the output folder and its copies, then has each maker of pictures, fonts, sounds, music,
 * video and lists write into one shared OutputFolder. The makers run one after another in a fixed
 * order, and none is checked on its own. Success, errors and the files written are read from that
 * shared object once, at the end.
 */
#include "sampledata/SampleData.h"

#include <filesystem>

#include "sampledata/art/BannerArt.h"
#include "sampledata/art/BorderPassArt.h"
#include "sampledata/art/Cursors.h"
#include "sampledata/art/CutSceneArt.h"
#include "sampledata/art/DialogArt.h"
#include "sampledata/art/FrontEndArt.h"
#include "sampledata/art/GliderArt.h"
#include "sampledata/art/InterfaceArt.h"
#include "sampledata/art/LevelArt.h"
#include "sampledata/art/LevelFigures.h"
#include "sampledata/art/LevelHud.h"
#include "sampledata/art/MillWheelVideo.h"
#include "sampledata/art/ParticleTextures.h"
#include "sampledata/art/ProfileDialogArt.h"
#include "sampledata/art/ScriptedLevelArt.h"
#include "sampledata/art/Splashes.h"
#include "sampledata/art/SupplyPlaneArt.h"
#include "sampledata/art/SurveyArt.h"
#include "sampledata/art/TownArt.h"
#include "sampledata/art/TradeArt.h"
#include "sampledata/art/WeatherArt.h"
#include "sampledata/audio/DialogSounds.h"
#include "sampledata/audio/LevelSounds.h"
#include "sampledata/audio/Music.h"
#include "sampledata/audio/SoundEffects.h"
#include "sampledata/data/Catalogues.h"
#include "sampledata/data/OutputFolder.h"
#include "sampledata/data/SourceFiles.h"
#include "sampledata/fonts/ImageFonts.h"

namespace sampledata {

SampleDataResult WriteSampleData(const SampleDataOptions& options) {
    SampleDataResult result;
    // The main folder goes first and the copies follow: output "a" with copies "b" and "c" gives
    // a, b, c, which is split below into "a" and the list b, c.
    std::vector<std::string> folders{options.output};
    folders.insert(folders.end(), options.copies.begin(), options.copies.end());
    for (std::string& folder : folders) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // Runs only after the folder was made, since a successful absolute() would clear the error
        // code and hide the failure. The check below therefore covers both calls.
        if (!error)
            folder = std::filesystem::absolute(folder, error).generic_string();
        if (error) {
            result.errors.push_back("cannot make the folder " + folder + ": " + error.message());
            // Stops before anything is drawn, but folders made in earlier rounds stay on the disk.
            return result;
        }
    }
    OutputFolder out(folders.front(), std::vector<std::string>(folders.begin() + 1, folders.end()));

    WriteSourceFiles(options.sources, out);
    {
        // Drawn once and shared by the four makers in this block, whose end frees the canvas
        // before the rest run.
        const Canvas skyline = DrawSkyline();
        DrawSplashes(out, skyline);
        DrawInterfaceArt(out, skyline);
        DrawFrontEndArt(out, skyline);
        DrawTownArt(out, skyline);
    }
    DrawCutSceneArt(out);
    DrawDialogArt(out);
    DrawCursors(out);
    DrawParticleTextures(out);
    DrawProfileDialogArt(out);
    DrawLevelArt(out, options.sources);
    DrawBorderPassArt(out);
    DrawScriptedLevelArt(out);
    DrawSupplyPlaneArt(out);
    DrawWeatherArt(out);
    DrawBannerArt(out);
    MakeMillWheelVideo(out);
    DrawTradeArt(out);
    DrawGliderArt(out);
    DrawSurveyArt(out);
    DrawLevelFigures(out);
    DrawLevelHud(out);
    MakeImageFonts(out);
    MakeSoundEffects(out);
    MakeDialogSounds(out);
    MakeLevelSounds(out);
    MakeMusic(out);
    WriteCatalogues(out);
    out.Finish();

    // Read only after Finish(), so that whatever it adds to the outcome is counted.
    result.ok = !out.Failed();
    result.errors = out.Errors();
    result.files = out.Written();
    return result;
}

} // namespace sampledata
