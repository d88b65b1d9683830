/*
 * Checks how numbered animation frames are collected, cached and looked up. The fake services
 * stand in for the disk and note each image asked for, so a test can tell a cached answer from a
 * new search. The cache, the atlas sequences and the loop frames are globals, and the fixture
 * empties them after each test.
 */
#include <gtest/gtest.h>

#include "support/FakeGameServices.h"

#include "game/foundation/catalogues/FrameSequences.h"

#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/tuning/GameSettings.h"

namespace {

// Frames exist for the names it is told; the image pointer only marks an entry as found.
class FramesOnDisk : public testsupport::FakeGameServices {
public:
    CImageEntry GetImage(const std::string& name, bool, bool, bool) override {
        imagesAsked.push_back(name);
        CImageEntry entry;
        // An entry without an image is the sign that the frame does not exist, which ends a
        // sequence.
        if (present.count(name)) {
            entry.name = name;
            entry.image = reinterpret_cast<Ruba::RubaImage*>(&marker);
        }
        return entry;
    }
    std::set<std::string> present;
    int marker = 0;
};

class FrameSequencesTest : public ::testing::Test {
protected:
    // A sequence left in the cache would answer the next test without asking its fake.
    ~FrameSequencesTest() override {
        gFrameSequenceCache.clear();
        ClearCatalogueTables();
        ResetGameSettings();
    }
    FramesOnDisk app;
};

TEST_F(FrameSequencesTest, FramesLoadUpToTheFirstGapAndAreCached) {
    // Frame numbers have four digits, so the padding is one zero shorter from 10 on.
    for (int i = 0; i < 12; ++i)
        app.present.insert("walk_" + std::string(i < 10 ? "000" : "00") + std::to_string(i));
    app.present.insert("walk_0013");
    // The old entry must be cleared: 12 frames are expected, not 13.
    std::vector<CImageEntry> frames{CImageEntry()};
    EXPECT_TRUE(LoadFrameSequence(frames, "walk_"));
    ASSERT_EQ(frames.size(), 12u);
    EXPECT_EQ(frames[11].name, "walk_0011");
    // Twelve frames found and one miss at 12; frame 13, behind the gap, is not asked for.
    EXPECT_EQ(app.imagesAsked.size(), 13u);
    EXPECT_EQ(app.imagesAsked.back(), "walk_0012");

    app.imagesAsked.clear();
    // With no images left, only the cache can supply the frames.
    app.present.clear();
    EXPECT_TRUE(LoadFrameSequence(frames, "walk_"));
    EXPECT_EQ(frames.size(), 12u);
    EXPECT_TRUE(app.imagesAsked.empty()) << "the second call is served from the cache";

    EXPECT_FALSE(LoadFrameSequence(frames, "idle_"));
    EXPECT_TRUE(frames.empty());
    app.imagesAsked.clear();
    EXPECT_FALSE(LoadFrameSequence(frames, "idle_"));
    EXPECT_TRUE(app.imagesAsked.empty()) << "an empty sequence is cached too";
}

TEST_F(FrameSequencesTest, AFullSequenceOf500FramesIsNotCached) {
    char name[32];
    // More frames exist than are loaded, so the limit and not a gap ends the sequence.
    for (int i = 0; i < 600; ++i) {
        std::snprintf(name, sizeof(name), "fire_%.4i", i);
        app.present.insert(name);
    }
    std::vector<CImageEntry> frames;
    EXPECT_TRUE(LoadFrameSequence(frames, "fire_"));
    EXPECT_EQ(frames.size(), 500u);
    EXPECT_EQ(gFrameSequenceCache.count("fire_"), 0u);
    app.imagesAsked.clear();
    EXPECT_TRUE(LoadFrameSequence(frames, "fire_"));
    // Nothing was cached, so all 500 images are asked for again.
    EXPECT_EQ(app.imagesAsked.size(), 500u);
}

TEST_F(FrameSequencesTest, AtlasSequencesAndLoopFrames) {
    CImageEntry stored;
    stored.name = "Walk";
    stored.rows = 3;
    gAtlasFrameSequences["walk"] = stored;
    CImageEntry found;
    found.columns = 9;
    // The key is matched with its case.
    EXPECT_FALSE(FindFrameSequence(found, "Walk"));
    EXPECT_EQ(found.columns, 9) << "left alone when there is none";
    EXPECT_TRUE(FindFrameSequence(found, "walk"));
    EXPECT_EQ(found.rows, 3);
    // The whole entry is replaced, so columns falls from 9 to the default 1.
    EXPECT_EQ(found.columns, 1);

    // The key is in normalised form, lower case with backslashes, and the lookup brings its
    // argument to that form. A sequence not listed loops from 0.
    gSequenceLoopFrames["images\\fire\\fire_"] = 4;
    EXPECT_EQ(GetSequenceLoopFrame("Images/Fire/Fire_"), 4);
    EXPECT_EQ(GetSequenceLoopFrame("images/fire/smoke_"), 0);
}

} // namespace
