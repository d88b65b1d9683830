// Loading declared resources through the caches and managers: whole groups and one per call,
// the preparation of images, missing files, releasing and reloading groups with the caches'
// counts, and the lookups.
#include <gtest/gtest.h>

#include "ResourceTestSupport.h"

#include <cstdint>
#include <functional>

#include "framework/fonts/RubaFont.h"
#include "framework/image/RubaImage.h"
#include "framework/image/RubaMovie.h"
#include "framework/image/SharedImageCacheHook.h"
#include "framework/util/SystemFolders.h"

namespace {

using restest::ResourceManagerTest;
using restest::rgba;
using Ruba::BaseRes;
using Ruba::ResourceManagerException;

// Each test declares records by parsing XML text, loads them by group name through the manager,
// then checks the records, the two caches and the sound and music managers for what the load left
// there. A record holds a reference or a slot from its load until its group is deleted or the
// manager goes, and a cache entry can be purged once nobody refers to it. Tests that count entries
// therefore drop their own handles first, then the manager's, and purge last. GoogleTest builds a
// new fixture for each test, so the three files written here exist before any body runs.
class ResourceLoadingTest : public ResourceManagerTest {
protected:
    ResourceLoadingTest() {
        Write("tree.png", restest::SolidPng(64, 32, rgba(200, 100, 50)));
        Write("click.wav", restest::Wave());
        Write("tune.ogg", restest::Ogg());
    }
    // The handle is a temporary that dies at the end of the statement, so the pointer returned
    // rests on the reference the loaded record holds. Use it only while the record's group stays
    // loaded and the manager lives. An id that is not loaded throws instead of giving null.
    Ruba::RubaImage* Image(const std::u16string& id) { return manager->GetImageThrow(id).Get(); }
    // Finds a record as soon as it is declared, loaded or not, which lets tests ask IsLoaded()
    // where a Get...Throw lookup would throw.
    const BaseRes* Record(int kind, const std::u16string& id) { return manager->FindResource(kind, id); }
};

TEST_F(ResourceLoadingTest, LoadReleaseAndReloadKeepTheCachesCountsRight) {
    // No id is given, so the lookups below use what the path yields: "tree.png" becomes "tree",
    // "intro.ogv" becomes "intro", and "!face" keeps its mark.
    ASSERT_TRUE(Parse(Defaults() + R"(<Image path="tree.png"/><Sound path="click"/><Music path="tune.ogg"/>)"
                                   R"(<Font path="!face" variant="12"/><Movie path="intro.ogv"/>)",
                      "Level"))
        << Error();
    EXPECT_FALSE(manager->IsGroupLoaded(u"Level"));
    // The group is declared as "Level", loaded as "level" and asked for as "LEVEL": group names
    // ignore case, while resource ids do not.
    ASSERT_TRUE(manager->LoadResources(u"level")) << Error();
    EXPECT_TRUE(manager->IsGroupLoaded(u"LEVEL"));

    SharedImageHandle tree = manager->GetImageThrow(u"tree");
    ASSERT_NE(tree.Get(), nullptr);
    EXPECT_EQ(tree.Get()->GetWidth(), 64);
    EXPECT_EQ(tree.GetEntry()->refCount, 2); // the record's and ours
    // Our own reference has to go here, or the entry would outlive the group and the count of 0
    // expected after the second purge would fail.
    tree.Release();
    const int sample = manager->GetSoundThrow(u"click");
    // The first sound loaded gets the highest slot.
    EXPECT_EQ(sample, Ruba::SoundManager::kSlotCount - 1);
    EXPECT_FALSE(sounds->IsSampleIdFree(sample));
    EXPECT_EQ(sounds->GetSampleVolume(sample), 100);
    const int stream = manager->GetMusicThrow(u"tune");
    EXPECT_GE(stream, 0);
    EXPECT_EQ(music->GetMusicName(stream), WidePath("tune.ogg"));
    SharedFontRef face = manager->GetFontThrow(u"!face");
    ASSERT_NE(face.Get(), nullptr);
    EXPECT_EQ(face.GetEntry()->refCount, 2);
    face.Release();
    Ruba::RubaMovie* movie = manager->GetMovieThrow(u"intro");
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->GetRowCount(), 1);

    // Releasing the group lets the caches purge what it held and frees the manager slots.
    images.Purge(false);
    fonts.PurgeFonts(false);
    // The purge just made removes nothing, because the records still refer to both entries. The
    // same two calls after DeleteResources bring the counts to 0, so it is the group's release
    // that makes the difference.
    EXPECT_EQ(images.EntryCount(), 1u);
    EXPECT_EQ(fonts.EntryCount(), 1u);
    manager->DeleteResources(u"LEVEL");
    EXPECT_FALSE(manager->IsGroupLoaded(u"Level"));
    EXPECT_TRUE(sounds->IsSampleIdFree(sample));
    // A stream slot that holds nothing reports an empty name, which is how the tests recognise a
    // released stream.
    EXPECT_EQ(music->GetMusicName(stream), u"");
    EXPECT_THROW(manager->GetImageThrow(u"tree"), ResourceManagerException);
    EXPECT_THROW(manager->GetMovieThrow(u"intro"), ResourceManagerException);
    images.Purge(false);
    fonts.PurgeFonts(false);
    EXPECT_EQ(images.EntryCount(), 0u);
    EXPECT_EQ(fonts.EntryCount(), 0u);

    // The records stay declared and load again.
    ASSERT_TRUE(manager->LoadResources(u"Level")) << Error();
    EXPECT_EQ(images.EntryCount(), 1u);
    // The count is 2 again: the record's reference and the temporary handle's, which lives until
    // the end of the full expression.
    EXPECT_EQ(manager->GetImageThrow(u"tree").GetEntry()->refCount, 2);
    EXPECT_GE(manager->GetSoundThrow(u"click"), 0);

    // The destructor releases everything it still holds.
    manager.reset();
    images.Purge(false);
    fonts.PurgeFonts(false);
    EXPECT_EQ(images.EntryCount(), 0u);
    EXPECT_EQ(fonts.EntryCount(), 0u);
    for (int id = 0; id < Ruba::SoundManager::kSlotCount; ++id)
        ASSERT_TRUE(sounds->IsSampleIdFree(id));
}

TEST_F(ResourceLoadingTest, OnePerCallSkipsProgramAndLoadedResources) {
    ASSERT_TRUE(
        Parse(Defaults() + R"(<Image path="tree.png"/><Image path="!program"/><Sound path="click"/>)"));
    manager->StartLoadResources(u"Test");
    // A call loads one record and returns true. Here the first call takes tree and the second
    // click, and the third returns false because nothing is left. A failure returns false as well,
    // so HasFailed() is needed to tell the two apart.
    EXPECT_TRUE(manager->LoadNextResource());
    EXPECT_TRUE(Record(BaseRes::kImage, u"tree")->IsLoaded());
    EXPECT_FALSE(Record(BaseRes::kSound, u"click")->IsLoaded());
    EXPECT_TRUE(manager->LoadNextResource()); // the program's image is passed over
    EXPECT_TRUE(Record(BaseRes::kSound, u"click")->IsLoaded());
    EXPECT_FALSE(manager->LoadNextResource());
    EXPECT_FALSE(manager->HasFailed());
    // Starting again finds everything loaded.
    manager->StartLoadResources(u"test");
    EXPECT_FALSE(manager->LoadNextResource());
    // An unknown group is an empty one.
    manager->StartLoadResources(u"Nowhere");
    EXPECT_FALSE(manager->LoadNextResource());
    EXPECT_TRUE(manager->LoadResources(u"Nowhere"));

    // Program resources fail their lookup unless allowed, then they give empty results.
    EXPECT_THROW(manager->GetImageThrow(u"!program"), ResourceManagerException);
    EXPECT_EQ(Error(), "ERROR : Image resource not found: !program");
    // The switch is read at lookup time: the record was parsed before it was set, and the same
    // lookup that threw a moment ago now succeeds.
    manager->SetAllowProgramResources(true);
    EXPECT_EQ(manager->GetImageThrow(u"!program").Get(), nullptr);
    // The same id can be declared once for each kind, as ids are looked up within a kind. The
    // group "Made" is never loaded, yet its lookups answer, because program records need no load.
    // Object kinds give null, and sounds and music give -1, as 0 would be a valid slot number.
    ASSERT_TRUE(Parse(R"(<Sound path="!program"/><Music path="!program"/><Font path="!program"/>)"
                      R"(<Movie path="!program"/>)",
                      "Made"));
    EXPECT_EQ(manager->GetSoundThrow(u"!program"), -1);
    EXPECT_EQ(manager->GetMusicThrow(u"!program"), -1);
    EXPECT_EQ(manager->GetFontThrow(u"!program").Get(), nullptr);
    EXPECT_EQ(manager->GetMovieThrow(u"!program"), nullptr);
}

TEST_F(ResourceLoadingTest, LookupsOfAnotherKindOrNotYetLoadedThrow) {
    ASSERT_TRUE(Parse(Defaults() + R"(<Image path="tree.png"/><Sound path="click"/>)"));
    // A lookup fails with the same text whether the id is unknown, belongs to another kind or is
    // declared but not loaded yet. The text names the kind asked for, not the kind the record has.
    struct Row {
        const char* what;
        std::function<void()> lookup;
        const char* error;
    } rows[] = {
        {"not loaded", [&] { manager->GetImageThrow(u"tree"); }, "ERROR : Image resource not found: tree"},
        {"unknown", [&] { manager->GetFontThrow(u"nothing"); }, "ERROR : Font resource not found: nothing"},
        {"image as sound", [&] { manager->GetSoundThrow(u"tree"); },
         "ERROR : Sound resource not found: tree"},
        {"sound as music", [&] { manager->GetMusicThrow(u"click"); },
         "ERROR : Music resource not found: click"},
        {"sound as movie", [&] { manager->GetMovieThrow(u"click"); },
         "ERROR : Movie resource not found: click"},
        {"ids are exact", [&] { manager->GetImageThrow(u"TREE"); }, "ERROR : Image resource not found: TREE"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        manager->StartLoadResources(u"Other"); // clears the kept failure
        try {
            row.lookup();
            // Reached only if the lookup returns. The catch takes just the manager's own exception
            // type, so any other type escapes the loop and fails the test.
            ADD_FAILURE() << "no exception";
        } catch (const ResourceManagerException& e) {
            EXPECT_EQ(std::string(e.what()), row.error);
        }
    }
    // In the table "TREE" could have failed merely because nothing was loaded. With the group
    // loaded, "tree" is found and "TREE" still throws, which shows that the case of the id is what
    // matters.
    ASSERT_TRUE(manager->LoadResources(u"Test"));
    EXPECT_NO_THROW(manager->GetImageThrow(u"tree"));
    EXPECT_THROW(manager->GetImageThrow(u"TREE"), ResourceManagerException);
}

TEST_F(ResourceLoadingTest, MissingFilesFailWithTheirTextAndKeepWhatLoadedBefore) {
    // This file exists but cannot be read as a font, and tree.png below exists but is no stream.
    // Both give the same text as a file that is absent.
    Write("fonts/broken.xml", "<<<>>>");
    // Main paths appear in the errors with the default folder in front, while alphaimage and
    // alphagrid appear just as written: the default path does not apply to them.
    struct Row {
        const char* xml;
        std::string error;
    } rows[] = {
        {R"(<Image path="absent.png"/>)", "Failed to load image: " + Path("absent.png")},
        {R"(<Sound path="absent"/>)", "Failed to load sound: " + Path("absent")},
        {R"(<Music path="absent.ogg"/>)", "Failed to load stream: " + Path("absent.ogg")},
        {R"(<Music path="tree.png"/>)", "Failed to load stream: " + Path("tree.png")},
        {R"(<Font path="absent.ttf" size="10"/>)", "Failed to load font: " + Path("absent.ttf")},
        {R"(<Font path="fonts/broken.xml"/>)", "Failed to load font: " + Path("fonts/broken.xml")},
        {R"(<Image path="tree.png" alphaimage="nomask.png"/>)", "Failed to load alpha image: nomask.png"},
        {R"(<Image path="tree.png" alphagrid="nogrid.png"/>)", "Failed to load AlphaGridImage: nogrid.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        // A new manager lets each row declare "before" and "after" again without meeting the
        // previous row's records. The old manager is destroyed by this assignment, which drops its
        // references before the purge below.
        manager = std::make_unique<Ruba::ResourceManager>();
        // The manager has no services until this call. It receives plain pointers and the fixture
        // keeps the objects, so they have to outlive the manager.
        manager->SetServices({&images, &fonts, sounds.get(), music.get()});
        images.Purge(false); // every row reads its pictures afresh
        ASSERT_TRUE(Parse(Defaults() + R"(<Sound id="before" path="click"/>)" + row.xml +
                          R"(<Image id="after" path="tree.png"/>)"))
            << Error();
        // The faulty record sits between two good ones: the load stops at it, "before" stays
        // loaded, "after" is not reached, and the group does not count as loaded.
        EXPECT_FALSE(manager->LoadResources(u"Test"));
        EXPECT_EQ(Error(), row.error);
        EXPECT_FALSE(manager->IsGroupLoaded(u"Test"));
        EXPECT_TRUE(Record(BaseRes::kSound, u"before")->IsLoaded());
        EXPECT_FALSE(Record(BaseRes::kImage, u"after")->IsLoaded());
        // The failure stops one-per-call loading until a load starts again.
        EXPECT_FALSE(manager->LoadNextResource());
        EXPECT_FALSE(Record(BaseRes::kImage, u"after")->IsLoaded());
    }
    // Nothing half prepared stays in the caches: only the tree of the last row remains, and
    // only until it is released.
    manager.reset();
    images.Purge(false);
    fonts.PurgeFonts(false);
    EXPECT_EQ(images.EntryCount(), 0u);
    EXPECT_EQ(fonts.EntryCount(), 0u);
    // Without the services nothing loads, and nothing crashes.
    manager = std::make_unique<Ruba::ResourceManager>();
    ASSERT_TRUE(Parse(Defaults() + R"(<Image path="tree.png"/>)"));
    // tree.png exists, so the failure comes from having no image cache. The text is the one a
    // missing file gives.
    EXPECT_FALSE(manager->LoadResources(u"Test"));
    EXPECT_EQ(Error(), "Failed to load image: " + Path("tree.png"));
}

TEST_F(ResourceLoadingTest, FontsFromTheCache) {
    Write("fonts/page.png", restest::SolidPng(16, 8, rgba(255, 255, 255)));
    // The plane's path is relative to the font's own folder: "page.png" here means fonts/page.png.
    Write("fonts/tiny.xml",
          "<QuarnFont ascent=\"6\" height=\"8\"><ImagePlanes><Plane id=\"0\" path=\"page.png\"/>"
          "</ImagePlanes><FontTable><Char code=\"A\" sx1=\"0\" sy1=\"0\" sx2=\"4\" sy2=\"8\""
          " advance=\"5\" graphic_id=\"0\"/></FontTable></QuarnFont>");
    // The bitmap font's glyph page is a picture too, and this hook supplies the cache for code
    // that is not handed one through the manager's services.
    SetSharedImageCache(&images);
    const std::string arial = ResourceTextUtf8(GetFontsFolder() + u"arial.ttf");
    // The empty SetDefaults path clears the default folder, which would otherwise be put in front
    // of the full path to the system font.
    ASSERT_TRUE(Parse(Defaults() + R"(<Font id="tiny" path="fonts/tiny.xml"/><SetDefaults path=""/>)" +
                      "<Font id=\"big\" path=\"" + arial + "\" size=\"30\" variant=\"30\"/>" +
                      "<Font id=\"small\" path=\"" + arial + "\" size=\"10\" variant=\"10\"/>"))
        << Error();
    ASSERT_TRUE(manager->LoadResources(u"Test")) << Error();
    SharedFontRef tiny = manager->GetFontThrow(u"tiny");
    // The only glyph, A, has an advance of 5, so two of them measure 10.
    EXPECT_EQ(tiny->StringWidth(u"AA"), 10);
    // The variant tells the cache's entries apart; the size is given to each outline font.
    SharedFontRef big = manager->GetFontThrow(u"big");
    SharedFontRef small = manager->GetFontThrow(u"small");
    EXPECT_NE(big.Get(), small.Get());
    EXPECT_EQ(big->GetPixelHeight(), 30);
    EXPECT_EQ(small->GetPixelHeight(), 10);
    EXPECT_GT(big->StringWidth(u"Wave"), small->StringWidth(u"Wave"));
    // The hook lies outside the fixture and would keep pointing at this test's cache after the
    // fixture is destroyed.
    SetSharedImageCache(nullptr);
}

TEST_F(ResourceLoadingTest, ImageSettingsAndPixelOperations) {
    // A 2x2 picture: red, green / blue, white.
    Write("quad.png",
          restest::Png(2, 2, {rgba(255, 0, 0), rgba(0, 255, 0), rgba(0, 0, 255), rgba(255, 255, 255)}));
    // All but the sheet read the same file, so each needs its own variant to get its own cache
    // entry and pixels. Flags such as mirrorx, noblend and nopurge count by being present, even
    // with an empty value.
    ASSERT_TRUE(Parse(Defaults() +
                      R"(<Image id="plain" path="quad.png" variant="plain"/>)"
                      R"(<Image id="turned" path="quad.png" variant="turned" rotation="90"/>)"
                      R"(<Image id="mirrored" path="quad.png" variant="mirrored" mirrorx="" mirrory=""/>)"
                      R"(<Image id="tinted" path="quad.png" variant="tinted" colorize="255,255,255,128"/>)"
                      R"(<Image id="shifted" path="quad.png" variant="shifted" hue="85"/>)"
                      R"(<Image id="reddened" path="quad.png" variant="reddened" colorize="255,0,0,255"/>)"
                      R"(<Image id="sheet" path="tree.png" rows="2" cols="4" anim="loop" framedelay="3")"
                      R"( wrapmode="repeat" noblend="" nopurge=""/>)"))
        << Error();
    ASSERT_TRUE(manager->LoadResources(u"Test")) << Error();
    // Pixels lie row by row from the top: (1, 1) in the 2x2 picture is index 1 * 2 + 1 = 3, the
    // white one.
    const auto pixel = [&](const char16_t* id, int x, int y) {
        Ruba::RubaImage* image = Image(id);
        return image->GetBits()[y * image->GetWidth() + x];
    };
    // Expected pixels in the engine order the picture keeps (rgba() puts red in the low byte).
    const uint32_t red = rgba(255, 0, 0), green = rgba(0, 255, 0), blue = rgba(0, 0, 255),
                   white = rgba(255, 255, 255);
    EXPECT_EQ(pixel(u"plain", 0, 0), red);
    // After the turn the rows read green, white / red, blue: the right column has become the top
    // row.
    EXPECT_EQ(pixel(u"turned", 0, 0), green); // a quarter turn counter-clockwise
    EXPECT_EQ(pixel(u"turned", 0, 1), red);
    // Mirroring both ways gives white, blue / green, red.
    EXPECT_EQ(pixel(u"mirrored", 0, 0), white);
    EXPECT_EQ(pixel(u"mirrored", 1, 0), blue);
    EXPECT_EQ(pixel(u"mirrored", 1, 1), red);
    // A channel is multiplied by its tint and divided by 256, rounding down: 255 * 255 / 256 gives
    // 254 (0xFE) and 255 * 128 / 256 gives 127 (0x7F). Even a full tint of 255 thus takes one off
    // a full channel.
    EXPECT_EQ(pixel(u"tinted", 1, 1), 0x7FFEFEFEu);
    EXPECT_EQ(pixel(u"shifted", 1, 1), white); // grey stays grey
    // The colour operations read a pixel as 0xAARRGGBB over the engine's order, so a tint's red
    // component acts on the byte shown as blue: the resources files' tints are made for that.
    EXPECT_EQ(pixel(u"reddened", 0, 0), rgba(0, 0, 0, 254));
    EXPECT_EQ(pixel(u"reddened", 0, 1), rgba(0, 0, 254, 254));
    EXPECT_EQ(pixel(u"reddened", 1, 1), rgba(0, 0, 254, 254));
    // For the same reason a hue shift turns the colours shown the other way round the circle:
    // by a third of it, red becomes blue.
    EXPECT_EQ(pixel(u"shifted", 0, 0), rgba(3, 0, 254));

    Ruba::RubaImage* sheet = Image(u"sheet");
    EXPECT_EQ(sheet->GetRowCount(), 2);
    EXPECT_EQ(sheet->GetColumnCount(), 4);
    EXPECT_EQ(sheet->GetAnimation().kind, ImageAnimation::kLoop);
    // Two rows of four columns make 8 frames, and 8 frames at a delay of 3 make the total time of
    // 24.
    EXPECT_EQ(sheet->GetAnimation().frameCount, 8);
    EXPECT_EQ(sheet->GetAnimation().totalTime, 24);
    EXPECT_EQ(sheet->GetWrapMode(), 1);
    // "noblend" leaves the draw flag that a blended record sets; it does not change how the
    // picture is filtered.
    EXPECT_FALSE(sheet->GetDrawFlag());
    EXPECT_TRUE(Image(u"plain")->GetDrawFlag());
    EXPECT_FALSE(sheet->GetNearestFilter());
    EXPECT_FALSE(sheet->GetPurgeBits());
    EXPECT_FALSE(Image(u"plain")->GetNearestFilter());

    // The operations ran once, when the picture was read: reloading the group before the
    // cache lets go of the pictures turns nothing a second time.
    manager->DeleteResources(u"Test");
    ASSERT_TRUE(manager->LoadResources(u"Test")) << Error();
    EXPECT_EQ(pixel(u"turned", 0, 0), green);
    EXPECT_EQ(pixel(u"tinted", 1, 1), 0x7FFEFEFEu);
}

TEST_F(ResourceLoadingTest, AlphaFromAnotherPictureOrAGrid) {
    // A 4x2 picture of two 2x2 cells, a whole-picture mask and a one-cell grid mask.
    Write("cells.png", restest::SolidPng(4, 2, rgba(10, 20, 30)));
    Write("mask.png", restest::Png(4, 2,
                                   {rgba(0, 0, 0), rgba(1, 0, 0), rgba(2, 0, 0), rgba(3, 0, 0), rgba(4, 0, 0),
                                    rgba(5, 0, 0), rgba(6, 0, 0), rgba(7, 0, 0)}));
    Write("cell.png",
          restest::Png(2, 2, {rgba(100, 0, 0), rgba(110, 0, 0), rgba(120, 0, 0), rgba(130, 0, 0)}));
    // Masks are given by full path because the default folder is not put in front of them.
    const std::string cells = Path("cells.png"), mask = Path("mask.png"), cell = Path("cell.png");
    ASSERT_TRUE(Parse(
        Defaults() + "<Image id=\"masked\" path=\"cells.png\" variant=\"m\" alphaimage=\"" + mask +
        "\"/><Image id=\"gridded\" path=\"cells.png\" variant=\"g\" cols=\"2\" alphagrid=\"" + cell + "\"/>"))
        << Error();
    ASSERT_TRUE(manager->LoadResources(u"Test")) << Error();
    const uint32_t* masked = Image(u"masked")->GetBits();
    // The mask's red values run from 0 to 7, so pixel i must get alpha i and keep its own colour.
    // The shift binds tighter than the bitwise or, so i moves to the top byte first.
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(masked[i], (rgba(10, 20, 30) & 0x00FFFFFFu) | i << 24) << i;
    const uint32_t* gridded = Image(u"gridded")->GetBits();
    // The 2x2 grid mask is repeated for each of the two cells: the top row reads 100, 110 twice
    // and the bottom row 120, 130 twice.
    const uint32_t alphas[8] = {100, 110, 100, 110, 120, 130, 120, 130};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(gridded[i] >> 24, alphas[i]) << i;
    // Taking alpha from another picture does not set useAlpha. The static_cast checks nothing at
    // run time and relies on kImage records being ImageRes.
    EXPECT_FALSE(static_cast<const Ruba::ImageRes*>(Record(BaseRes::kImage, u"masked"))->useAlpha);

    // An alpha image must match the whole picture, and a grid mask one cell. Without cols the 4x2
    // picture is a single 4x2 cell, which the 2x2 mask does not fit. Zero columns or negative rows
    // give no usable cell size and end in the same error.
    struct Row {
        std::string xml;
        std::string error;
    } rows[] = {
        {"<Image path=\"tree.png\" alphaimage=\"" + mask + "\"/>",
         "ERROR : AlphaImage size mismatch between " + Path("tree.png") + " and " + mask},
        {"<Image path=\"cells.png\" variant=\"x\" alphagrid=\"" + cell + "\"/>",
         "ERROR : AlphaGridImage size mismatch between " + cells + " and " + cell},
        {"<Image path=\"cells.png\" variant=\"y\" cols=\"0\" alphagrid=\"" + cell + "\"/>",
         "ERROR : AlphaGridImage size mismatch between " + cells + " and " + cell},
        {"<Image path=\"cells.png\" variant=\"z\" rows=\"-5\" cols=\"2\" alphagrid=\"" + cell + "\"/>",
         "ERROR : AlphaGridImage size mismatch between " + cells + " and " + cell},
    };
    int group = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.xml);
        // One manager serves all the rows and keeps their records, so each row gets its own group
        // and prefix, "Bad1" with "Bad1_" and so on.
        const std::string name = "Bad" + std::to_string(++group);
        ASSERT_TRUE(Parse(Defaults(name + "_") + row.xml, name)) << Error();
        EXPECT_FALSE(manager->LoadResources(ToWide(name)));
        EXPECT_EQ(Error(), row.error);
    }
}

TEST_F(ResourceLoadingTest, ScaleFactors) {
    // A picture whose sizes do not divide the wanted ones: the factor N / 3 must still give N.
    Write("narrow.png", restest::SolidPng(3, 5, rgba(1, 2, 3)));
    // A scale is a plain factor, a percentage or a wanted size in pixels, and each axis is set on
    // its own. For the 64x32 tree "50%", and "32px" as 32 / 64, both give a width of 32 and leave
    // the height alone. Zero, negative, non-numeric and huge values are refused with an error
    // naming the axis and the id.
    struct Row {
        const char* attributes;
        int width; // 0: the load fails
        int height;
        const char* error = nullptr;
    } rows[] = {
        {R"(scalex="50%")", 32, 32},
        {R"(scalex="32px")", 32, 32},
        {R"(scaley="16px")", 64, 16},
        {R"(scalex="0.25" scaley="2")", 16, 64},
        {R"(scalex="200%" scaley="50%")", 128, 16},
        {R"(scalex="1")", 64, 32},
        {R"(scalex="0%")", 0, 0, "ERROR : Scale X out of range: tree"},
        {R"(scalex="0px")", 0, 0, "ERROR : Scale X out of range: tree"},
        {R"(scalex="wide")", 0, 0, "ERROR : Scale X out of range: tree"},
        {R"(scalex="-2")", 0, 0, "ERROR : Scale X out of range: tree"},
        {R"(scalex="nan")", 0, 0, "ERROR : Scale X out of range: tree"},
        {R"(scalex="99999999999%")", 0, 0, "ERROR : Scale X out of range: tree"},
        {R"(scaley="99999999999%")", 0, 0, "ERROR : Scale Y out of range: tree"},
        {R"(scaley="99999999999px")", 0, 0, "ERROR : Scale Y out of range: tree"},
        {R"(scaley="0")", 0, 0, "ERROR : Scale Y out of range: tree"},
        {R"(path="narrow.png" scalex="5px")", 5, 5},
        {R"(path="narrow.png" scalex="7px" scaley="140%")", 7, 7},
        {R"(path="narrow.png" scalex="4px" scaley="8px")", 4, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.attributes);
        manager = std::make_unique<Ruba::ResourceManager>();
        manager->SetServices({&images, &fonts, sounds.get(), music.get()});
        const std::string attributes = row.attributes;
        // An XML element may not carry the same attribute twice, so the default path is added only
        // when the row names none.
        const std::string path = attributes.find("path=") == std::string::npos ? R"(path="tree.png" )" : "";
        ASSERT_TRUE(Parse(Defaults() + "<Image id=\"tree\" " + path + attributes + "/>")) << Error();
        const bool loaded = manager->LoadResources(u"Test");
        if (row.error != nullptr) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(Error(), row.error);
            EXPECT_FALSE(Record(BaseRes::kImage, u"tree")->IsLoaded());
        } else {
            ASSERT_TRUE(loaded) << Error();
            EXPECT_EQ(Image(u"tree")->GetWidth(), row.width);
            EXPECT_EQ(Image(u"tree")->GetHeight(), row.height);
        }
        // The records must release the picture before the purge. Otherwise the next row, which
        // uses the same path and no variant, could be handed the picture already scaled.
        manager.reset();
        images.Purge(false); // every row reads the picture afresh
    }
}

TEST_F(ResourceLoadingTest, RecordsOfOneFileShareTheSampleUntilTheLastGoes) {
    ASSERT_TRUE(Parse(Defaults() + R"(<Sound id="a" path="click"/><Music id="ma" path="tune.ogg"/>)", "One"));
    ASSERT_TRUE(Parse(Defaults() +
                          R"(<Sound id="b" path="click" volume="50"/><Music id="mb" path="tune.ogg"/>)"
                          R"(<Music id="mc" path="tune.ogg" forceload=""/>)",
                      "Two"));
    ASSERT_TRUE(manager->LoadResources(u"One"));
    ASSERT_TRUE(manager->LoadResources(u"Two"));
    const int sample = manager->GetSoundThrow(u"a");
    // Asking for another volume does not give b a sample of its own: the same file leads to the
    // same slot.
    EXPECT_EQ(manager->GetSoundThrow(u"b"), sample);
    const int stream = manager->GetMusicThrow(u"ma");
    EXPECT_EQ(manager->GetMusicThrow(u"mb"), stream);
    const int own = manager->GetMusicThrow(u"mc");
    EXPECT_NE(own, stream); // forced: a stream of its own
    EXPECT_EQ(music->GetMusicVolume(own), 100);

    manager->DeleteResources(u"One");
    EXPECT_FALSE(sounds->IsSampleIdFree(sample));
    EXPECT_EQ(manager->GetSoundThrow(u"b"), sample);
    EXPECT_EQ(manager->GetMusicThrow(u"mb"), stream);
    // The shared sample is still there for b, but a lookup depends on whether its own record is
    // loaded.
    EXPECT_THROW(manager->GetSoundThrow(u"a"), ResourceManagerException);
    // The empty name releases the records of every group, but only a group loaded under
    // that name stops counting as loaded.
    ASSERT_TRUE(manager->LoadResources(u""));
    EXPECT_TRUE(manager->IsGroupLoaded(u""));
    manager->DeleteResources(u"");
    EXPECT_TRUE(sounds->IsSampleIdFree(sample));
    EXPECT_EQ(music->GetMusicName(stream), u"");
    EXPECT_EQ(music->GetMusicName(own), u"");
    EXPECT_THROW(manager->GetSoundThrow(u"b"), ResourceManagerException);
    EXPECT_FALSE(manager->IsGroupLoaded(u""));
    // IsGroupLoaded follows the names passed to load and delete, not the state of the records:
    // "Two" still counts although its b has just thrown. "One" was deleted under its own name
    // earlier.
    EXPECT_TRUE(manager->IsGroupLoaded(u"Two"));
    EXPECT_FALSE(manager->IsGroupLoaded(u"One"));
}

} // namespace
