// What the library hands out for drawing: one list per run of particle kinds with the same
// blending, and for every particle a quad with corners top left, top right, bottom right,
// bottom left, its atlas coordinates and its colour over its life.
#include <gtest/gtest.h>

#include "support/ParticleEffects.h"

#include <string>
#include <vector>

namespace particletest {
namespace {

class MagicRenderTest : public LibraryTest {};

std::string kind(const std::string& name, const std::string& blend, int burst) {
    return "particle " + name + "\ntexture dot.png\nblend " + blend + "\nburst " + std::to_string(burst) +
           "\nlife 1000\nend\n";
}

TEST_F(MagicRenderTest, OneListPerRunOfKindsWithTheSameBlending) {
    const std::string text = "particle-effects 1\ntexture dot.png 8 8\nemitter e\n" + kind("a", "normal", 1) +
                             kind("b", "additive", 2) + kind("empty", "normal", 0) +
                             kind("c", "additive", 3) + kind("d", "normal", 4) + "end\n";
    const int e = loadEmitter(folder, text, "e");
    ASSERT_NE(e, 0);
    Magic_CreateAtlasesForEmitters(64, 64, 1, &e, 0, 0.1f);
    Magic_Update(e, 10.0);
    struct List {
        int count, atlas, additive;
        bool operator==(const List& o) const {
            return count == o.count && atlas == o.atlas && additive == o.additive;
        }
    };
    std::vector<List> lists;
    MagicRenderedList list{};
    int first = Magic_CreateFirstRenderedParticlesList(e, &list);
    EXPECT_EQ(first, 1);
    while (list.count > 0) {
        lists.push_back({list.count, list.atlas, list.additive});
        for (int i = 0; i < list.count; ++i) {
            MagicParticleVertices v{};
            Magic_GetNextParticleVertexes(&v);
        }
        Magic_CreateNextRenderedParticlesList(&list);
    }
    // The empty kind between the additive ones does not split them.
    EXPECT_EQ(lists, (std::vector<List>{{1, 0, 0}, {5, 0, 1}, {4, 0, 0}}));
    EXPECT_EQ(Magic_CreateNextRenderedParticlesList(&list), 0);

    // Nothing alive: no list.
    Magic_Stop(e);
    EXPECT_EQ(Magic_CreateFirstRenderedParticlesList(e, &list), 0);
    EXPECT_EQ(list.count, 0);
}

TEST_F(MagicRenderTest, QuadCornersTextureAndColourOfAParticle) {
    // One particle, 20 pixels wide, at (100, 50), living 1000 ms from red to blue.
    const std::string particle = "burst 1\nmax 1\nlife 1000\nsize 20\nangle 0\ncolor 0 FF0000, 1 0000FF\n"
                                 "alpha 0 1, 1 0";
    const int e = loadEmitter(folder, effect("position 100 50", particle));
    Magic_CreateAtlasesForEmitters(64, 32, 1, &e, 0, 0.1f);
    Magic_Update(e, 250.0);
    auto stream = vertexStream(e);
    ASSERT_EQ(stream.size(), 1u);
    const MagicParticleVertices& v = stream[0];
    const float expected[4][2] = {{90, 40}, {110, 40}, {110, 60}, {90, 60}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_FLOAT_EQ(v.corners[c].x, expected[c][0]) << c;
        EXPECT_FLOAT_EQ(v.corners[c].y, expected[c][1]) << c;
    }
    // The 8 x 8 texture at the top left of a 64 x 32 atlas.
    EXPECT_FLOAT_EQ(v.corners[0].u, 0.0f);
    EXPECT_FLOAT_EQ(v.corners[0].v, 0.0f);
    EXPECT_FLOAT_EQ(v.corners[1].u, 0.125f);
    EXPECT_FLOAT_EQ(v.corners[2].v, 0.25f);
    EXPECT_FLOAT_EQ(v.corners[3].u, 0.0f);
    // A quarter into its life: 3/4 red, 1/4 blue, alpha 3/4.
    EXPECT_NEAR(static_cast<int>(v.color >> 24), 191, 2);
    EXPECT_NEAR(static_cast<int>((v.color >> 16) & 0xFF), 191, 2);
    EXPECT_EQ((v.color >> 8) & 0xFF, 0u);
    EXPECT_NEAR(static_cast<int>(v.color & 0xFF), 64, 2);

    // Turned by 90 degrees counter-clockwise: the top left corner is now at the bottom left.
    const std::string turned = "burst 1\nmax 1\nlife 1000\nsize 20\nangle 90";
    Magic_DestroyAll();
    const int t = loadEmitter(folder, effect("position 100 50", turned));
    Magic_Update(t, 1.0);
    stream = vertexStream(t);
    ASSERT_EQ(stream.size(), 1u);
    EXPECT_NEAR(stream[0].corners[0].x, 90.0f, 1e-4f);
    EXPECT_NEAR(stream[0].corners[0].y, 60.0f, 1e-4f);
    EXPECT_NEAR(stream[0].corners[1].x, 90.0f, 1e-4f);
    EXPECT_NEAR(stream[0].corners[1].y, 40.0f, 1e-4f);
    // Not in an atlas yet: the list names none.
    MagicRenderedList list{};
    Magic_CreateFirstRenderedParticlesList(t, &list);
    EXPECT_EQ(list.atlas, -1);
}

TEST_F(MagicRenderTest, UnloadingDuringAWalkEndsIt) {
    const int e = loadEmitter(folder, effect("", "burst 3\nlife 1000"));
    Magic_Update(e, 1.0);
    MagicRenderedList list{};
    ASSERT_EQ(Magic_CreateFirstRenderedParticlesList(e, &list), 3);
    Magic_UnloadEmitter(e);
    MagicParticleVertices v{};
    v.color = 7;
    Magic_GetNextParticleVertexes(&v);
    EXPECT_EQ(v.color, 0u);
    EXPECT_EQ(Magic_CreateNextRenderedParticlesList(&list), 0);
}

} // namespace
} // namespace particletest
