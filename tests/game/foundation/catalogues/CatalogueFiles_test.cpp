/*
 * Runs the catalogue scans, writers and readers over a small data tree and compares the resulting
 * tables and files with values written by hand. The scans fill global tables, the writers turn
 * those into XML, and the readers fill the tables again, so several tests clear the tables in
 * between to prove that the file alone carries the data. The fixture writes its tree before each
 * test body, relative to the current folder. Other tests use the plain base fixture and feed the
 * readers single crafted files: oversized grids, huge attribute lists, unusual attribute names.
 */
#include <gtest/gtest.h>

#include "CatalogueSupport.h"

#include <filesystem>
#include <set>
#include <string>

#include "game/foundation/catalogues/AtlasCatalogue.h"
#include "game/foundation/catalogues/CatalogueStartup.h"
#include "game/foundation/catalogues/ImageGroupCatalogue.h"
#include "game/foundation/catalogues/SoundGroupCatalogue.h"
#include "support/TraceCapture.h"

namespace {

using cataloguetest::CatalogueTest;
using cataloguetest::ReadBytes;

// The files are compared byte for byte, so every expected text starts with this declaration, its
// line end included.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"no\" ?>\n";

// A data folder as the game lays it out: atlas descriptions, images, sounds and animations,
// with hidden entries the scans must pass over.
class GeneratedData : public CatalogueTest {
protected:
    // The base constructor has already entered the private folder, cleared the tables and reset
    // the settings, so these relative names land there and the farm entry below survives.
    GeneratedData() {
        // Covers a mixed-case name, a grid of 0 columns, and an element other than inf, which must
        // add no sequence.
        Write(
            "images/persons/worker/atlas_walk.xml",
            "<atlas><inf n='Worker_Walk' r='0 0 64 32' m_x_shift='3' m_y_shift='-2' numb_cols='4' "
            "numb_rows='2'"
            " frame_delay='0.1'/><inf n='worker_idle' r='0 32 16 16' numb_cols='0'/><other n='x'/></atlas>");
        Write("images/persons/worker/atlas_walk.png", "not read by the scan");
        // The first rectangle has three numbers instead of four, and the second entry differs from
        // the first in case only, so both map to the key "fire".
        Write("images/fx/atlas_fire.xml",
              "<atlas><inf n='fire' r='1 2 3'/><inf n='FIRE' r='9 9 9 9'/></atlas>");
        Write("images/fx/.atlas_hidden.xml", "<atlas><inf n='hidden'/></atlas>");
        Write("images/persons/bear/bear_0000.png", "");
        Write("images/persons/bear/bear_0001.jpg", "");
        Write("images/persons/bear/notes.txt", "");
        Write("images/buildings/farm/farm.png", "");
        Write("images/buildings/farm/town/extra.png", "");
        Write("images/town_persons/kid/kid_0000.png", "");
        Write("images/town_buildings/church/church.png", "");
        Write("images/town_buildings/.cache/c.png", "");
        // Number 0003 is left out on purpose: the series must end at 0002 and not pick up 0004
        // beyond the gap.
        Write("sounds/walk/step_0000.ogg", "");
        Write("sounds/walk/step_0001.ogg", "");
        Write("sounds/walk/step_0002.ogg", "");
        Write("sounds/walk/step_0004.ogg", "");
        Write("sounds/door/open_0000.ogg", "");
        Write("sounds/music.ogg", "");
        // A .anm and a .bnm of the same stem must give one list entry, while walk exists as .bnm
        // alone and is still listed as walk.anm.
        Write("data/animations/house.anm", "");
        Write("data/animations/house.bnm", "");
        Write("data/animations/persons/walk.bnm", "");
        Write("data/animations/readme.txt", "");
        // The building types in the settings decide which building groups exist; this one is why a
        // "farm" group is expected beside the person groups.
        gBuildingsSettings["farm"] = CBuildingSettings();
    }
};

TEST_F(GeneratedData, AtlasScanFillsTheCatalogueAndItsFileReadsBackTheSame) {
    ScanAtlases("images");
    // Three remain of the six elements: Worker_Walk, worker_idle and the first fire. The second
    // fire, the element named other and the hidden file add nothing.
    ASSERT_EQ(gAtlasFrameSequences.size(), 3u);
    // Keys are lower case while the entry keeps the spelling of its description. The reference
    // ends with the entry when the tables are cleared, so the later checks look the key up again.
    const CImageEntry& walk = gAtlasFrameSequences["worker_walk"];
    EXPECT_EQ(walk.name, "Worker_Walk");
    EXPECT_EQ(walk.path, "images\\persons\\worker\\atlas_walk");
    EXPECT_EQ(walk.frameRect, IntRect(0, 0, 64, 32));
    EXPECT_EQ(walk.shiftX, 3);
    EXPECT_EQ(walk.shiftY, -2);
    EXPECT_EQ(walk.columns, 4);
    EXPECT_EQ(walk.rows, 2);
    EXPECT_FLOAT_EQ(walk.animation.frameDelay, 0.1f);
    EXPECT_FALSE(walk.wholeImage);
    EXPECT_EQ(gAtlasFrameSequences["worker_idle"].columns, 1) << "a grid of 0 columns has one";
    // An empty rectangle shows two things at once: "1 2 3" is not accepted as a rectangle, and the
    // later 9 9 9 9 did not overwrite the entry.
    EXPECT_EQ(gAtlasFrameSequences["fire"].frameRect, IntRect()) << "the first entry of a name stays";
    EXPECT_EQ(gAtlasFrameSequences.count("hidden"), 0u);
    EXPECT_EQ(gAtlasDescriptions,
              (std::vector<std::string>{"images/fx/atlas_fire.xml", "images/persons/worker/atlas_walk.xml"}));

    ASSERT_TRUE(WriteAtlasesInfo());
    const std::string written = ReadBytes(kAtlasesInfoFile);
    // Entries follow their lower-case keys: sorted by the stored spelling, "Worker_Walk" would
    // come before "fire". The grid, delay and shift attributes appear only for the entry that has
    // them; the one-cell entries are written without.
    EXPECT_EQ(written,
              kHeader +
                  "<root>\n"
                  "    <inf n=\"fire\" fn=\"images\\fx\\atlas_fire\" w=\"0\" h=\"0\" r=\"0 0 0 0\" />\n"
                  "    <inf n=\"worker_idle\" fn=\"images\\persons\\worker\\atlas_walk\" w=\"0\" h=\"0\""
                  " r=\"0 32 16 16\" />\n"
                  "    <inf n=\"Worker_Walk\" fn=\"images\\persons\\worker\\atlas_walk\" w=\"0\" h=\"0\""
                  " r=\"0 0 64 32\" nr=\"2\" nc=\"4\" fd=\"0.100000\" cx=\"3\" cy=\"-2\" />\n"
                  "</root>\n");
    // Without this the entries of the scan would still be in the table and the read would prove
    // nothing.
    ClearCatalogueTables();
    ASSERT_TRUE(ReadAtlasesInfo());
    EXPECT_EQ(gAtlasFrameSequences["worker_walk"].rows, 2);
    EXPECT_TRUE(gAtlasFrameSequences["worker_walk"].wholeImage) << "the flag is not stored in the catalogue";
    // A second write must give the same bytes although wholeImage changed on the way, which shows
    // that nothing the file stores is lost by reading it.
    ASSERT_TRUE(WriteAtlasesInfo());
    EXPECT_EQ(ReadBytes(kAtlasesInfoFile), written);
}

TEST_F(GeneratedData, ARebuiltCatalogueEqualsTheStoredOne) {
    // What the catalogue files of this data folder hold, written by hand.
    const std::string groups = kHeader + "<root>\n"
                                         "    <bear fn_0=\"images/persons/bear/bear_0000\""
                                         " fn_1=\"images/persons/bear/bear_0001\" />\n"
                                         "    <carpenter />\n"
                                         "    <farm fn_0=\"images/buildings/farm/farm\""
                                         " fn_1=\"images/buildings/farm/town/extra\" />\n"
                                         "    <indian />\n"
                                         "    <main_person />\n"
                                         "    <neighbor />\n"
                                         "    <pastor />\n"
                                         "    <robber />\n"
                                         "    <sheriff />\n"
                                         "    <wolf />\n"
                                         "    <worker fn_0=\"images/persons/worker/atlas_walk\" />\n"
                                         "</root>\n";
    // Both town folders feed one sorted list, numbered from rn_0; the image below the hidden
    // .cache folder is absent.
    const std::string town = kHeader + "<root rn_0=\"images/town_buildings/church/church\""
                                       " rn_1=\"images/town_persons/kid/kid_0000\" />\n";
    const std::string animations =
        kHeader + "<root rn_0=\"data/animations/house.anm\" rn_1=\"data/animations/persons/walk.anm\" />\n";
    // The first file of a series is stored without its extension and the following ones with it.
    // The lone door sound and music.ogg form no group.
    const std::string sounds =
        kHeader + "<root>\n"
                  "    <sound_group name=\"sounds/walk/step_0000\" sound_0=\"sounds/walk/step_0000\""
                  " sound_1=\"sounds/walk/step_0001.ogg\" sound_2=\"sounds/walk/step_0002.ogg\" />\n"
                  "</root>\n";

    // No catalogue file exists yet, so both calls scan the folders and store what they find; the
    // comparisons below check those stored files.
    LoadImageGroupsAndPreloadLists();
    LoadSoundCatalogue();
    EXPECT_EQ(ReadBytes("images_groups.xml"), groups);
    EXPECT_EQ(ReadBytes("town_resources.xml"), town);
    EXPECT_EQ(ReadBytes("all_animations.xml"), animations);
    EXPECT_EQ(ReadBytes("sound_groups.xml"), sounds);
    // Ten person groups are there whatever the folders hold, and farm is the eleventh.
    EXPECT_EQ(gImageGroups.size(), 11u) << "every person group and one per building type, empty or not";

    // Read back from the stored files, the tables write the same files again.
    const auto tables = std::make_tuple(gImageGroups, gTownPreloadSet, gAnimationFileSet, gSoundGroups);
    ClearCatalogueTables();
    LoadImageGroupsAndPreloadLists();
    LoadSoundCatalogue();
    EXPECT_EQ(std::make_tuple(gImageGroups, gTownPreloadSet, gAnimationFileSet, gSoundGroups), tables);
    // The tables now come from the readers. Writing them out explicitly makes the comparisons
    // below test the writers on that data instead of looking at the files of the first load again.
    ASSERT_TRUE(WriteImagesGroups());
    ASSERT_TRUE(WriteResourceList("town_resources.xml", gTownPreloadSet));
    ASSERT_TRUE(WriteSoundGroups());
    EXPECT_EQ(ReadBytes("images_groups.xml"), groups);
    EXPECT_EQ(ReadBytes("town_resources.xml"), town);
    EXPECT_EQ(ReadBytes("sound_groups.xml"), sounds);
}

TEST_F(GeneratedData, OneMissingListRebuildsAllThreeAndImagesCanBeLeftOut) {
    // Two of the three lists exist and can be read, but town_resources.xml does not, so their old
    // contents must be dropped and not mixed with the new scan.
    Write("images_groups.xml", "<root><old fn_0='x'/></root>");
    Write("all_animations.xml", "<root rn_0='old.anm'/>");
    LoadImageGroupsAndPreloadLists();
    EXPECT_EQ(gImageGroups.count("old"), 0u);
    EXPECT_EQ(gAnimationFileSet.count("old.anm"), 0u);
    EXPECT_EQ(gImageGroups.count("farm"), 1u);
    EXPECT_NE(ReadBytes("all_animations.xml").find("house.anm"), std::string::npos);

    // The rebuild above has stored all three lists, so one has to go again to force another
    // rebuild, this time with images switched off.
    std::filesystem::remove("town_resources.xml");
    ClearCatalogueTables();
    gLoadAllImages = false;
    LoadImageGroupsAndPreloadLists();
    EXPECT_EQ(ReadBytes("images_groups.xml"), kHeader + "<root />\n");
    EXPECT_EQ(ReadBytes("town_resources.xml"), kHeader + "<root />\n");
    // The switch concerns images only: house.anm and walk.anm are still collected while both image
    // lists are written as empty roots.
    EXPECT_EQ(gAnimationFileSet.size(), 2u);
}

// A sub-folder named "town" ends its folder's walk while the set being filled holds what the
// level board's preload set holds, compared when the folder is met: the town folder and the
// entries sorting after it are passed over, the ones before it are scanned.
TEST_F(GeneratedData, ASetHoldingTheLevelPreloadSetsNamesLeavesTownFoldersOut) {
    // In sort order mill has an image on each side of its town folder (Attic, town, wheel), while
    // in well the town folder comes first. The two folders therefore separate a comparison made
    // after an image was added from one made before.
    Write("images/buildings/mill/Attic.png", "");
    Write("images/buildings/mill/town/m.png", "");
    Write("images/buildings/mill/wheel.png", "");
    Write("images/buildings/well/town/w.png", "");
    Write("images/buildings/well/well.png", "");
    const std::string mill = "images/buildings/mill/";
    const std::string well = "images/buildings/well/";
    // level becomes the level's preload set, start is what the scanned set holds beforehand, and
    // expected is its whole content afterwards, the starting names included.
    struct Case {
        const char* name;
        const char* folder;
        std::set<std::string> level, start, expected;
    } cases[] = {
        {"both empty: a town folder met before any image ends the walk", "images/buildings/well", {}, {}, {}},
        {"both empty: an image sorting first is taken, then the set differs",
         "images/buildings/mill",
         {},
         {},
         {mill + "Attic", mill + "town/m", mill + "wheel"}},
        {"the same names in another set", "images/buildings/well", {"x"}, {"x"}, {"x"}},
        {"the same names, an image sorting first",
         "images/buildings/mill",
         {"x"},
         {"x"},
         {"x", mill + "Attic", mill + "town/m", mill + "wheel"}},
        {"other names", "images/buildings/well", {"x"}, {"y"}, {"y", well + "town/w", well + "well"}},
        {"the level's set not empty, the scanned one empty",
         "images/buildings/well",
         {"x"},
         {},
         {well + "town/w", well + "well"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gLevelPreloadSet = c.level;
        std::set<std::string> names = c.start;
        // The two sets are separate objects, so only their contents can match. With {x} in both,
        // well meets town while they are equal and stays {x}; mill first adds Attic, the sets
        // differ, and town/m and wheel follow.
        ScanTownImages(c.folder, names);
        EXPECT_EQ(names, c.expected);
    }

    // Scanned into the level's set itself, every town folder is left out (with what follows it).
    gLevelPreloadSet.clear();
    // Here the set is compared with itself, so it is equal at every town folder. farm gives its
    // image and stops, mill gives Attic and loses wheel, and well gives nothing. Stopping in one
    // folder does not stop its siblings.
    ScanTownImages("images/buildings", gLevelPreloadSet);
    EXPECT_EQ(gLevelPreloadSet, (std::set<std::string>{"images/buildings/farm/farm", mill + "Attic"}));
}

// At start-up the level's preload set is empty, so a new building group whose folder meets its
// town sub-folder before any image leaves that folder's rest out; a folder whose first image
// comes before its town sub-folder keeps the town images.
TEST_F(GeneratedData, StartUpGroupsFollowTheEmptyLevelPreloadSet) {
    Write("images/buildings/well/town/w.png", "");
    Write("images/buildings/well/well.png", "");
    // Without a settings entry the folder would get no group of its own.
    gBuildingsSettings["well"] = CBuildingSettings();
    ASSERT_TRUE(gLevelPreloadSet.empty());
    LoadImageGroupsAndPreloadLists();
    EXPECT_EQ(gImageGroups["well"], std::set<std::string>{});
    EXPECT_EQ(gImageGroups["farm"],
              (std::set<std::string>{"images/buildings/farm/farm", "images/buildings/farm/town/extra"}));
}

TEST_F(GeneratedData, SoundSeriesAndAnimationNames) {
    // The argument is the name of the first file without its extension, the same form that becomes
    // the group's key.
    CollectSoundFrames("sounds/door/open_0000");
    EXPECT_EQ(gSoundGroups.count("sounds/door/open_0000"), 0u) << "a single file is no series";
    CollectSoundFrames("sounds/walk/step_0001");
    EXPECT_TRUE(gSoundGroups.empty()) << "only _0000 starts a series";
    // Counting goes up from 0000 until a file is missing: 0001 and 0002 are found, 0003 is not, so
    // 0004 is never reached.
    CollectSoundFrames("sounds/walk/step_0000");
    EXPECT_EQ(gSoundGroups["sounds/walk/step_0000"],
              (std::vector<std::string>{"sounds/walk/step_0000", "sounds/walk/step_0001.ogg",
                                        "sounds/walk/step_0002.ogg"}));
    std::set<std::string> animations;
    ScanAnimationFiles("data/animations", animations);
    EXPECT_EQ(animations,
              (std::set<std::string>{"data/animations/house.anm", "data/animations/persons/walk.anm"}));
    std::set<std::string> none;
    // A folder that does not exist counts as empty: the scan returns normally and adds nothing.
    ScanAnimationFiles("data/no_such_folder", none);
    EXPECT_TRUE(none.empty());
}

TEST_F(GeneratedData, UnreadableCataloguesAreRebuiltAndUnwritableOnesUsedFromMemory) {
    // The text breaks off inside an attribute value, so it is not well-formed XML and the loader
    // has to fall back to the scan.
    Write("sound_groups.xml", "<root><sound_group name='");
    LoadSoundCatalogue();
    EXPECT_EQ(gSoundGroups.size(), 1u);
    EXPECT_NE(ReadBytes("sound_groups.xml").find("step_0002.ogg"), std::string::npos) << "rewritten";

    // An installed copy: the catalogue files cannot be written.
    std::filesystem::create_directories(kAtlasesInfoFile);
    // A folder that bears the file's name cannot be opened for writing, which makes the write fail
    // without relying on file permissions.
    std::filesystem::create_directories("images_groups.xml");
    testsupport::TraceCapture trace;
    LoadAtlasCatalogue();
    LoadImageGroupsAndPreloadLists();
    // A failed write must not cost the data: the tables keep what the scan found, and the failure
    // shows only in the trace.
    EXPECT_EQ(gAtlasFrameSequences.size(), 3u);
    EXPECT_EQ(gImageGroups.count("farm"), 1u);
    EXPECT_TRUE(trace.contains("images/atlases_info.xml could not be written"));
    EXPECT_TRUE(trace.contains("images_groups.xml could not be written"));
}

TEST_F(GeneratedData, AFolderLinkedIntoItselfEndsTheScan) {
    // The link leads from images/persons back to images, which contains persons again, so a walk
    // that simply followed it would never end. The target is absolute because a relative one would
    // be resolved from the link's own folder.
    std::filesystem::create_directory_symlink(std::filesystem::absolute("images"), "images/persons/loop");
    std::set<std::string> names;
    ScanTownImages("images/persons", names);
    EXPECT_EQ(names.count("images/persons/bear/bear_0000"), 1u);
    ScanAtlases("images");
    EXPECT_EQ(gAtlasFrameSequences.count("worker_walk"), 1u);
}

// Links that loop in several ways at once: a walk that followed them all would branch at every
// level; each folder is walked once, and what the links lead to is found under its real path.
TEST_F(GeneratedData, LinksThatLoopAreWalkedOnceEach) {
    const auto images = std::filesystem::absolute("images");
    std::filesystem::create_directory_symlink(images, "images/persons/loop_a");
    std::filesystem::create_directory_symlink(images, "images/persons/loop_b");
    // fx sorts before persons, so this link is met before the real folder. A walk that took the
    // folder at first sight would list the bear under images/fx/loop_c and then skip its real
    // path.
    std::filesystem::create_directory_symlink(images / "persons", "images/fx/loop_c");
    std::filesystem::create_directory_symlink(std::filesystem::absolute("data"), "data/animations/up");
    std::filesystem::create_directory_symlink(std::filesystem::absolute("sounds"), "sounds/walk/again");
    std::set<std::string> names;
    ScanTownImages("images", names);
    EXPECT_EQ(names.count("images/persons/bear/bear_0000"), 1u);
    for (const std::string& name : names)
        EXPECT_EQ(name.find("loop_"), std::string::npos) << name;
    ScanAtlases("images");
    EXPECT_EQ(gAtlasFrameSequences.size(), 3u);
    std::set<std::string> animations;
    ScanAnimationFiles("data/animations", animations);
    EXPECT_EQ(animations,
              (std::set<std::string>{"data/animations/house.anm", "data/animations/persons/walk.anm"}));
    ScanSounds("sounds");
    EXPECT_EQ(gSoundGroups.count("sounds/walk/step_0000"), 1u);
}

// Frame grids from the atlas catalogue and atlas descriptions: a grid of more cells than
// allowed becomes one cell; the cell count is never taken in int.
TEST_F(CatalogueTest, OversizedFrameGridsBecomeOneCell) {
    // 64 x 64 and 1 x 4096 are exactly 4096 cells and stay, 4097 is one too many. In 32 bits 65536
    // x 65536 would wrap to 0 and 2147483647 x 2 to -2, both seemingly small. A count of 0 becomes
    // 1 and leaves the other count alone, so 0 x 8 gives 1 x 8.
    const struct {
        const char* rows;
        const char* columns;
        int keptRows;
        int keptColumns;
    } cases[] = {
        {"65536", "65536", 1, 1}, {"2147483647", "2", 1, 1}, {"4097", "1", 1, 1}, {"64", "64", 64, 64},
        {"1", "4096", 1, 4096},   {"-65536", "65536", 1, 1}, {"0", "8", 1, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rows) + " x " + c.columns);
        // Each round uses the same sequence names, and a description does not replace an entry
        // that is already there, so one left over would hide the new grid.
        gAtlasFrameSequences.clear();
        Write("images/atlases_info.xml", std::string("<root><inf n='seq' fn='images\\a' r='0 0 8 8' nr='") +
                                             c.rows + "' nc='" + c.columns + "'/></root>");
        // An oversized grid is corrected in its entry; it does not make the whole catalogue
        // unreadable.
        ASSERT_TRUE(ReadAtlasesInfo());
        EXPECT_EQ(gAtlasFrameSequences["seq"].rows, c.keptRows);
        EXPECT_EQ(gAtlasFrameSequences["seq"].columns, c.keptColumns);

        gAtlasFrameSequences.clear();
        // Descriptions spell the counts numb_rows and numb_cols where the catalogue uses nr and
        // nc, but the same limit must hold for both.
        Write("images/fx/atlas_grid.xml", std::string("<atlas><inf n='grid' r='0 0 8 8' numb_rows='") +
                                              c.rows + "' numb_cols='" + c.columns + "'/></atlas>");
        ReadAnimationDescriptor("images/fx/atlas_grid.xml");
        EXPECT_EQ(gAtlasFrameSequences["grid"].rows, c.keptRows);
        EXPECT_EQ(gAtlasFrameSequences["grid"].columns, c.keptColumns);
    }
}

// A catalogue whose element holds 100,000 attributes is refused whole by their count (the XML
// library would take minutes over its duplicate check): the reader reports it unreadable, so
// the catalogue is rebuilt from the folders.
TEST_F(CatalogueTest, CataloguesOfTooManyAttributesAreRefused) {
    std::string attributes;
    // Every name is different, so the element is well-formed and its attribute count is the only
    // reason to refuse it.
    for (int i = 0; i < 100000; ++i)
        attributes += " rn_" + std::to_string(i) + "='images/town/x" + std::to_string(i) + "'";
    Write("town_resources.xml", "<root" + attributes + "/>");
    // In this file and the next the attributes sit on a child element, so a check of the root
    // alone would not be enough.
    Write("sound_groups.xml", "<root><sound_group name='g'" + attributes + "/></root>");
    Write("images_groups.xml", "<root><g" + attributes + "/></root>");
    std::set<std::string> names;
    EXPECT_FALSE(ReadResourceList("town_resources.xml", names));
    // A refused file must leave nothing half read behind, neither in the caller's set nor in the
    // global tables.
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(ReadSoundGroups());
    EXPECT_FALSE(ReadImagesGroups());
    EXPECT_TRUE(gSoundGroups.empty());
    EXPECT_TRUE(gImageGroups.empty());
}

TEST_F(CatalogueTest, ListsAndGroupsReadWhateverTheirAttributesAreNamed) {
    Write("list.xml", "<root a='one' rn_7='two' b='one'/>");
    // The reader adds to the set it is given, so "kept" must survive; the value "one" occurs twice
    // and is held once.
    std::set<std::string> names{"kept"};
    ASSERT_TRUE(ReadResourceList("list.xml", names));
    EXPECT_EQ(names, (std::set<std::string>{"kept", "one", "two"}));
    EXPECT_FALSE(ReadResourceList("missing.xml", names));

    Write("images_groups.xml", "<root><g x='a' y='b' z='c'/><g q='d'/></root>");
    ASSERT_TRUE(ReadImagesGroups());
    EXPECT_EQ(gImageGroups["g"], (std::set<std::string>{"d"})) << "a later group of the same name replaces";
    // A set has no attribute names to remember, so the writer numbers the values afresh from fn_0
    // in sorted order.
    gImageGroups["three"] = {"a", "b", "c"};
    ASSERT_TRUE(WriteImagesGroups());
    EXPECT_NE(ReadBytes("images_groups.xml").find("<three fn_0=\"a\" fn_1=\"b\" fn_2=\"c\" />"),
              std::string::npos);
    gImageGroups.clear();
    ASSERT_TRUE(ReadImagesGroups());
    EXPECT_EQ(gImageGroups["three"], (std::set<std::string>{"a", "b", "c"}));

    // Neither the element's name nor the place of the name attribute matters: the group is g both
    // times. The other attributes are its sounds, and the second element replaces b and c with d.
    Write("sound_groups.xml", "<root><any sound_1='b' name='g' x='c'/><sound_group name='g' s='d'/></root>");
    ASSERT_TRUE(ReadSoundGroups());
    EXPECT_EQ(gSoundGroups["g"], (std::vector<std::string>{"d"}));
    EXPECT_EQ(gSoundGroups.size(), 1u);

    // Covers values that cannot be used: a row count of 0, a missing column count and a delay that
    // is no number. They fall back to 1, 1 and 0 and the entry is still kept.
    Write("images/atlases_info.xml",
          "<root><inf n='Seq' fn='images\\a' w='5' h='6' r='1 2 3 4' nr='0' fd='x'/></root>");
    ASSERT_TRUE(ReadAtlasesInfo());
    const CImageEntry& seq = gAtlasFrameSequences["seq"];
    EXPECT_EQ(seq.w, 5);
    EXPECT_EQ(seq.h, 6);
    EXPECT_EQ(seq.rows, 1) << "a grid without rows has one";
    EXPECT_EQ(seq.columns, 1);
    EXPECT_FLOAT_EQ(seq.animation.frameDelay, 0);
}

} // namespace
