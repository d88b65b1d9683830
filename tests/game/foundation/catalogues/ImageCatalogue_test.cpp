#include <gtest/gtest.h>

#include "CatalogueSupport.h"

#include "game/foundation/catalogues/CImageCatalogue.h"

#include <set>
#include <string>

#include "framework/image/RubaImage.h"
#include "framework/util/StringUtils.h"
#include "support/TraceCapture.h"

namespace {

using cataloguetest::CatalogueTest;

class ImageCatalogueTest : public CatalogueTest {
protected:
    ImageCatalogueTest() {
        Image("images/no_image.png", 8, 8);
        catalogue.LoadDefaultImage();
    }
    CImageCatalogue catalogue;
};

TEST_F(ImageCatalogueTest, NamesInAnyCaseAndSlashesShareOneLoad) {
    Image("images/persons/Bear.png", 6, 3);
    const CImageEntry first = catalogue.GetImage("images/Persons/Bear.png", true, true, false);
    ASSERT_NE(first.image, nullptr);
    const CImageEntry second = catalogue.GetImage("images\\persons\\bear", false, false, true);
    EXPECT_EQ(second.image, first.image);
    EXPECT_EQ(catalogue.GetLoadedCount(), 1u);
    EXPECT_EQ(first.frameRect, IntRect(0, 0, 6, 3));
    EXPECT_EQ(first.rows, 1);
    EXPECT_EQ(first.columns, 1);
    EXPECT_TRUE(first.wholeImage);
    EXPECT_EQ(first.name, "images\\persons\\bear.png") << "the file the image was loaded from";
}

TEST_F(ImageCatalogueTest, MissingImagesFallBackOnlyWhenAskedAndAreTriedAgain) {
    testsupport::TraceCapture missing;
    EXPECT_EQ(catalogue.GetImage("images/ghost", false, false, false).image, nullptr);
    EXPECT_TRUE(missing.lines().empty()) << "a look-up without the fallback is a question, not a fault";
    const CImageEntry fallback = catalogue.GetImage("images/ghost", false, true, false);
    // The default picture stands in; the trace names the missing one once, however often and
    // in whatever spelling it is asked for.
    catalogue.GetImage("Images\\Ghost", false, true, false);
    ASSERT_EQ(missing.lines().size(), 1u);
    EXPECT_NE(missing.lines()[0].find("ghost is missing"), std::string::npos) << missing.lines()[0];
    EXPECT_EQ(fallback.image, catalogue.GetDefaultImage());
    EXPECT_EQ(fallback.frameRect, IntRect(0, 0, 8, 8));
    EXPECT_EQ(catalogue.GetLoadedCount(), 0u);
    Image("images/ghost.png");
    const CImageEntry later = catalogue.GetImage("images/ghost", false, true, false);
    ASSERT_NE(later.image, nullptr);
    EXPECT_NE(later.image, catalogue.GetDefaultImage());

    // Without the default picture there is none: a missing picture shows nothing, and the
    // entry says so (no image, no frame) whether or not the fallback was asked for.
    CImageCatalogue bare;
    testsupport::TraceCapture trace;
    bare.LoadDefaultImage("images/not_there");
    EXPECT_EQ(bare.GetDefaultImage(), nullptr);
    EXPECT_TRUE(trace.contains("images/not_there"));
    for (bool askFallback : {true, false}) {
        const CImageEntry nothing = bare.GetImage("images/ghost2", false, askFallback, false);
        EXPECT_EQ(nothing.image, nullptr) << askFallback;
        EXPECT_EQ(nothing.frameRect, IntRect(0, 0, 0, 0)) << askFallback;
    }
    EXPECT_TRUE(trace.contains("ghost2 is missing; nothing is shown"));
}

TEST_F(ImageCatalogueTest, SeasonalVariantsComeFirst) {
    Image("images/trees/pine.png", 2, 2);
    Image("images/trees/pine_winter.png", 3, 3);
    Image("images/trees/oak.png", 4, 4);
    Image("images/hud/path.png", 5, 5);
    Image("images/hud/path_winter.png", 6, 6);
    gCurrentSeason = "winter";
    gTrySeasonImages = true;
    EXPECT_EQ(catalogue.GetImage("images/trees/pine", true, true, false).frameRect.width, 3);
    EXPECT_EQ(catalogue.GetImage("images/trees/oak", true, true, false).frameRect.width, 4);
    EXPECT_EQ(catalogue.GetImage("images/HUD/path.png", true, true, false).frameRect.width, 5)
        << "a file named path is never tried with the suffix";
    EXPECT_EQ(catalogue.GetImage("images/hud/Path.png", true, true, false).frameRect.width, 6)
        << "the file part is compared as the name spells it";
    EXPECT_TRUE(gTrySeasonImages);
    gTrySeasonImages = false;
    EXPECT_EQ(catalogue.GetImage("images/trees/pine", true, true, false).frameRect.width, 2);
    gTrySeasonImages = true;
    gCurrentSeason.clear();
    EXPECT_EQ(catalogue.GetImage("images/trees/pine", true, true, false).frameRect.width, 2);
}

TEST_F(ImageCatalogueTest, ADescriptionBesideTheImageSetsItsGridOnce) {
    Image("images/x/anim.png", 8, 4);
    Write("images/x/anim.xml", "<d cols='4' rows='2' frame_delay='0.25'/>");
    Image("images/x/bad.png", 8, 4);
    Write("images/x/bad.xml", "<d cols='0' rows='-3' frame_delay='0.5'/>");
    const CImageEntry anim = catalogue.GetImage("images/x/anim", true, true, false);
    ASSERT_NE(anim.image, nullptr);
    EXPECT_EQ(anim.columns, 4);
    EXPECT_EQ(anim.rows, 2);
    EXPECT_FLOAT_EQ(anim.animation.frameDelay, 0.25f);
    EXPECT_EQ(anim.image->GetColumnCount(), 4);
    // The description is read with the first load only.
    Write("images/x/anim.xml", "<d cols='8' rows='1'/>");
    EXPECT_EQ(catalogue.GetImage("images/x/anim", true, true, false).columns, 4);
    // A grid without rows or columns is refused.
    const CImageEntry bad = catalogue.GetImage("images/x/bad", true, true, false);
    EXPECT_EQ(bad.columns, 1);
    EXPECT_EQ(bad.rows, 1);
    EXPECT_FLOAT_EQ(bad.animation.frameDelay, 0.5f);
}

// A description's grid is checked as a whole: more cells than allowed leave the image's own
// grid, however the product would wrap in int.
TEST_F(ImageCatalogueTest, ADescriptionGridOfTooManyCellsIsRefused) {
    const struct {
        const char* cols;
        const char* rows;
        int columns;
        int keptRows;
    } cases[] = {
        {"65536", "65536", 1, 1}, {"2147483647", "2147483647", 1, 1},
        {"4097", "1", 1, 1},      {"4096", "1", 4096, 1},
        {"16", "256", 16, 256},   {"65536", "0", 1, 1},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cols) + " x " + c.rows);
        const std::string name = "images/grid/g" + std::to_string(index++);
        Image(name + ".png", 8, 4);
        Write(name + ".xml", std::string("<d cols='") + c.cols + "' rows='" + c.rows + "'/>");
        const CImageEntry entry = catalogue.GetImage(name, true, true, false);
        ASSERT_NE(entry.image, nullptr);
        EXPECT_EQ(entry.columns, c.columns);
        EXPECT_EQ(entry.rows, c.keptRows);
    }
}

TEST_F(ImageCatalogueTest, AtlasSequencesComeFromTheirAtlasImage) {
    Image("images/atlas/walk.png", 16, 8);
    CImageEntry sequence;
    sequence.name = "Walk_Seq";
    sequence.path = "images\\atlas\\walk";
    sequence.frameRect = IntRect(2, 2, 8, 4);
    sequence.rows = 2;
    sequence.columns = 4;
    sequence.wholeImage = false;
    gAtlasFrameSequences["images\\persons\\walk_seq"] = sequence;
    const CImageEntry entry = catalogue.GetImage("images/persons/Walk_Seq", true, true, false);
    ASSERT_NE(entry.image, nullptr);
    EXPECT_EQ(entry.name, "Walk_Seq");
    EXPECT_EQ(entry.frameRect, IntRect(2, 2, 8, 4));
    EXPECT_EQ(entry.columns, 4);
    EXPECT_FALSE(entry.wholeImage);
    EXPECT_EQ(entry.image->GetWidth(), 16);
    // The atlas image is shared by every sequence cut from it.
    gAtlasFrameSequences["images\\persons\\run_seq"] = sequence;
    EXPECT_EQ(catalogue.GetImage("images/persons/run_seq", true, true, false).image, entry.image);
    EXPECT_EQ(catalogue.GetLoadedCount(), 1u);
}

TEST_F(ImageCatalogueTest, ABoardSwitchLetsGoOfWhatOnlyEarlierBoardsWanted) {
    for (const char* name :
         {"cursor", "old", "shared", "preloaded", "seq_atlas", "winter_pine", "winter_pine_winter", "new"})
        Image(std::string("images/b/") + name + ".png", 4, 4);
    CImageEntry sequence;
    sequence.path = "images\\b\\seq_atlas";
    sequence.wholeImage = false;
    gAtlasFrameSequences["images\\b\\walk"] = sequence;
    auto image = [&](const std::string& name) { return catalogue.GetImage(name, true, true, false).image; };

    // Before the first board: kept to the end.
    Ruba::RubaImage* cursor = image("images/b/cursor");
    catalogue.BeginBoard();
    Ruba::RubaImage* old = image("images/b/old");
    Ruba::RubaImage* shared = image("images/b/shared");
    Ruba::RubaImage* preloaded = image("images/b/preloaded");
    Ruba::RubaImage* atlas = image("images/b/walk");
    Ruba::RubaImage* pine = image("images/b/winter_pine");
    Ruba::RubaImage* pineWinter = image("images/b/winter_pine_winter");
    EXPECT_EQ(catalogue.ReleaseUnwanted(nullptr), 0u) << "the current board's pictures stay";

    // The next board asks for one picture while it is made and preloads others, named in any
    // spelling, as atlas sequences and as seasonal variants of the season it shows.
    catalogue.BeginBoard();
    image("images/b/shared");
    image("images/b/new");
    gCurrentSeason = "winter";
    const std::set<std::string> preload{"Images/B/Preloaded.png", "images\\b\\walk", "images/b/winter_pine",
                                        "data/animations/x.anm"};
    EXPECT_EQ(catalogue.ReleaseUnwanted(&preload), 1u);
    EXPECT_TRUE(old->IsPictureReleased());
    for (Ruba::RubaImage* kept : {cursor, shared, preloaded, atlas, pine, pineWinter})
        EXPECT_FALSE(kept->IsPictureReleased()) << ToNarrow(kept->GetPath());
    EXPECT_EQ(catalogue.GetHeldCount(), catalogue.GetLoadedCount() - 1);

    // Asked for again, the same image reads its picture again.
    const CImageEntry again = catalogue.GetImage("images/b/old", true, true, false);
    EXPECT_EQ(again.image, old);
    EXPECT_FALSE(old->IsPictureReleased());
    EXPECT_EQ(again.frameRect, IntRect(0, 0, 4, 4));

    // A board that preloads nothing: everything the boards before asked for goes, but for
    // the pictures made before the first board and pictures that are their only copy.
    shared->GetBits()[0] = 0;
    shared->FlagBitsChanged();
    catalogue.BeginBoard();
    catalogue.ReleaseUnwanted(nullptr);
    EXPECT_FALSE(cursor->IsPictureReleased());
    EXPECT_FALSE(shared->IsPictureReleased());
    for (Ruba::RubaImage* gone : {old, preloaded, atlas, pine, pineWinter})
        EXPECT_TRUE(gone->IsPictureReleased()) << ToNarrow(gone->GetPath());
    EXPECT_EQ(catalogue.GetHeldCount(), 2u);
}

} // namespace
