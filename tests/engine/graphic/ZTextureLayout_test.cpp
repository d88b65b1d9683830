/*
 * Checks the texture size and format rules as plain functions, with sets and flags standing in for
 * what a graphics device would accept. The tests go from the format choice through the size of a
 * single texture to the plan that gives a size to each texture slot, fed by the rows of
 * ZTiles::getScreenTiling. The last test covers tile tables that come from a caller.
 */
#include "engine/graphic/ZTextureLayout.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/tiles/ZTiles.h"

namespace {

using namespace ZTextureLayout;

TEST(ZTextureLayout, FormatChoiceFollowsWishesAndSupport) {
    const std::set<uint32_t> all = {20, 21, 22, 23, 24, 25, 26};
    const std::set<uint32_t> no24 = {21, 22, 23, 24, 25, 26};
    const std::set<uint32_t> sixteen = {23, 24, 25, 26};
    // With nothing accepted the choice still yields a format: kFormatA4R4G4B4 when alpha is
    // wanted, even if oneBit is set, and kFormatX1R5G5B5 otherwise.
    const std::set<uint32_t> none = {};
    struct Case {
        bool trueColor, alpha, oneBit;
        std::set<uint32_t> accepted;
        uint32_t format;
    } cases[] = {
        {true, true, false, all, kFormatA8R8G8B8},     {true, true, true, sixteen, kFormatA1R5G5B5},
        {true, true, false, sixteen, kFormatA4R4G4B4}, {true, true, true, none, kFormatA4R4G4B4},
        {true, false, false, all, kFormatR8G8B8},      {true, false, false, no24, kFormatX8R8G8B8},
        {true, false, false, sixteen, kFormatR5G6B5},  {true, false, false, none, kFormatX1R5G5B5},
        {false, true, true, all, kFormatA1R5G5B5},     {false, true, false, all, kFormatA4R4G4B4},
        {false, false, false, all, kFormatR5G6B5},     {false, false, false, none, kFormatX1R5G5B5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.trueColor << c.alpha << c.oneBit << " " << c.accepted.size());
        EXPECT_EQ(
            chooseFormat(c.trueColor, c.alpha, c.oneBit, [&](uint32_t f) { return c.accepted.count(f) > 0; }),
            c.format);
    }
}

TEST(ZTextureLayout, SizesAndMipLevels) {
    // Sides go up to a power of two, so 300 x 100 gives 512 x 128, or 512 x 512 where textures
    // must be square. Mip levels also force a square untiled size: 100 x 50 gives 128 x 128. The
    // padded size takes no mip flag and never falls below 64 a side here.
    struct Case {
        int w, h;
        bool nonSquare, mip;
        int untiledW, untiledH, paddedW, paddedH;
    } cases[] = {
        {100, 50, true, false, 128, 64, 128, 64},    {30, 20, true, false, 32, 32, 64, 64},
        {300, 100, true, false, 512, 128, 512, 128}, {300, 100, false, false, 512, 512, 512, 512},
        {100, 50, true, true, 128, 128, 128, 64},    {10, 10, true, false, 16, 16, 64, 64},
        {0, -3, true, false, 1, 1, 64, 64},          {2048, 2048, true, false, 2048, 2048, 2048, 2048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " " << c.nonSquare << c.mip);
        int w = 0, h = 0;
        untiledSize(c.w, c.h, c.nonSquare, c.mip, w, h);
        EXPECT_EQ(w, c.untiledW);
        EXPECT_EQ(h, c.untiledH);
        paddedSize(c.w, c.h, c.nonSquare, w, h);
        EXPECT_EQ(w, c.paddedW);
        EXPECT_EQ(h, c.paddedH);
    }
    // The next power, 2^31, does not fit in a 32-bit int, so the result stops at 2^30, below the
    // request.
    EXPECT_EQ(powerOfTwoAtLeast(2000000000), 1 << 30);
    const int levels[][2] = {{32, 1}, {64, 1}, {128, 2}, {256, 3}, {512, 4}, {1024, 5}};
    for (const auto& l : levels)
        EXPECT_EQ(mipLevels(l[0]), l[1]) << l[0];
}

TEST(ZTextureLayout, ScreenTilingsGiveTheirTextures) {
    // At 1024 x 768 the lower tiles are only 768 - 512 = 256 high, so their textures shrink to 512
    // x 256 when non-square sizes are allowed.
    struct Case {
        int w, h;
        bool nonSquare;
        int count;
        std::vector<std::pair<int, int>> sizes;
    } cases[] = {
        {800, 600, true, 2, {{512, 512}, {512, 512}}},
        {1024, 768, true, 4, {{512, 512}, {512, 512}, {512, 256}, {512, 256}}},
        {1024, 768, false, 4, {{512, 512}, {512, 512}, {512, 512}, {512, 512}}},
        {100, 50, true, 1, {{128, 64}}},
        {2048, 2048, true, 1, {{2048, 2048}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " " << c.nonSquare);
        ZTileRow tiles[8];
        int rows = ZTiles::getScreenTiling(c.w, c.h, tiles);
        TiledPlan plan = planTiled(tiles, rows, c.nonSquare);
        ASSERT_EQ(plan.textureCount, c.count);
        for (int t = 0; t < c.count; ++t) {
            EXPECT_EQ(plan.width[t], c.sizes[static_cast<size_t>(t)].first) << t;
            EXPECT_EQ(plan.height[t], c.sizes[static_cast<size_t>(t)].second) << t;
        }
    }
}

// A caller's table stops at the first empty row and at 16 rows; a row naming a texture
// outside the slots is dropped rather than used as an index.
TEST(ZTextureLayout, CallerTablesAreCopiedSafely) {
    ZTileRow table[20];
    // No row here is empty, so only the limit of 16, the size of out, can end the copy. y1 equals
    // the row index, which lets out[15] show that order is kept.
    for (int i = 0; i < 20; ++i)
        table[i] = ZTileRow{0, static_cast<float>(i), 10, static_cast<float>(i + 1), i % 2, 0, 0};
    ZTileRow out[16];
    EXPECT_EQ(copyTileTable(table, out), 16);
    EXPECT_EQ(out[15].y1, 15);

    table[3] = ZTileRow{}; // end marker
    EXPECT_EQ(copyTileTable(table, out), 3);

    ZTileRow bad[6] = {{0, 0, 10, 10, 0, 0, 0},      {0, 0, 10, 10, 7, 0, 0},  {0, 0, 10, 10, -1, 0, 0},
                       {0, 0, 10, 10, 100000, 0, 0}, {0, 10, 10, 20, 2, 0, 0}, {}};
    // Rows 0 and 4 survive and close up, so the row for texture 2 lands in out[1].
    int kept = copyTileTable(bad, out);
    ASSERT_EQ(kept, 2);
    EXPECT_EQ(out[1].texture, 2);
    // The plan gets the unfiltered table and must skip bad indices itself. The count is the
    // highest good index plus one, 2 + 1 = 3, although no row uses texture 1.
    TiledPlan plan = planTiled(bad, 5, true);
    EXPECT_EQ(plan.textureCount, 3); // indices 7, -1 and 100000 are not counted
    EXPECT_EQ(copyTileTable(nullptr, out), 0);
}

} // namespace
