/*
 * Checks way points on their own and in lists. A node takes its settings from the property text of
 * a path object while it is constructed, so the parameterised cases build one node for each text
 * and compare the result. The debug view is checked through a Graphics that records calls, with
 * the camera's global shift and scale set for the drawing and put back before the first
 * expectation. The searches run over plain vectors of raw pointers, so the nodes are owned
 * elsewhere in each test and must outlive those vectors.
 */
#include "game/world/route/CWayPoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/world/objects/CDrawableObject.h"
#include "game/world/route/WayPointLists.h"

namespace {

// One property text and what the node should hold after reading it. The name becomes the suffix of
// the test's name, where GoogleTest accepts letters, digits and underscores and wants no
// duplicates.
struct PropertyCase {
    const char* name;
    std::string text;
    int facing;
    bool minimalNoise;
    std::string walkAnimation;
};

class WayPointProperties : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(WayPointProperties, AreReadOnceFromThePathObject) {
    const PropertyCase& c = GetParam();
    Ruba::CDrawableObject path("", nullptr);
    path.propertyText = c.text;
    const CWayPoint node(3, 4, 12, &path);
    EXPECT_EQ(node.facing, c.facing);
    EXPECT_EQ(node.minimalNoise, c.minimalNoise);
    EXPECT_EQ(node.walkAnimation, c.walkAnimation);
    // Construction uses the text up, so a second node built from the same object would find
    // nothing to read.
    EXPECT_TRUE(path.propertyText.empty());
    EXPECT_EQ(node.id, 12);
    EXPECT_EQ(node.x, 3.0f);
    EXPECT_FALSE(node.blocked);
    EXPECT_FALSE(node.disabled);
    EXPECT_EQ(node.building, nullptr);
}

// The text is split at spaces, and a keyword claims the word after it before that word is looked
// at. In "talk_direction minimal_noise" the second word is therefore spent as a direction and the
// noise flag stays false. A repeated keyword overrides the earlier one, as "up" then "left_up"
// gives left_up, but a refused animation name leaves the earlier one standing: "ladder" survives
// "a/b".
INSTANTIATE_TEST_SUITE_P(
    Words, WayPointProperties,
    ::testing::Values(
        PropertyCase{"Empty", "", kDirNone, false, ""},
        PropertyCase{"AllThree", "walk_anim ladder talk_direction left minimal_noise", kDirLeft, true,
                     "ladder"},
        PropertyCase{"RunsOfSpaces", "  talk_direction   right_down  ", kDirRightDown, false, ""},
        PropertyCase{"EveryDirection", "talk_direction up talk_direction left_up", kDirLeftUp, false, ""},
        PropertyCase{"DirectionAsTheLastWord", "minimal_noise talk_direction", kDirNone, true, ""},
        // The unknown direction word is used up, so it is not read as a keyword.
        PropertyCase{"UnknownDirection", "talk_direction sideways minimal_noise", kDirNone, true, ""},
        PropertyCase{"DirectionWordIsTakenWhateverItIs", "talk_direction minimal_noise", kDirNone, false, ""},
        PropertyCase{"WalkAnimationAsTheLastWord", "walk_anim", kDirNone, false, ""},
        PropertyCase{"LongerWordsAreUnknown", "minimal_noisy talk_directions up walk_animation x", kDirNone,
                     false, ""},
        PropertyCase{"CaseMatters", "Minimal_Noise TALK_DIRECTION up", kDirNone, false, ""},
        PropertyCase{"TabIsNoSeparator", "talk_direction\tup minimal_noise", kDirNone, true, ""},
        // A name that would lead out of the walkers' frame folders is not taken.
        PropertyCase{"WalkAnimationLeavingItsFolder", "walk_anim ../../secret minimal_noise", kDirNone, true,
                     ""},
        PropertyCase{"WalkAnimationWithASlash", "walk_anim ladder walk_anim a/b", kDirNone, false, "ladder"}),
    [](const ::testing::TestParamInfo<PropertyCase>& testCase) { return std::string(testCase.param.name); });

TEST(WayPoint, WithoutAPathObjectKeepsItsDefaults) {
    const CWayPoint node(1.5f, -2, 7, nullptr);
    EXPECT_EQ(node.facing, kDirNone);
    EXPECT_FALSE(node.minimalNoise);
    EXPECT_TRUE(node.walkAnimation.empty());
    EXPECT_TRUE(node.GetNeighbours().empty());
}

// Null and repeated neighbours are dropped without moving the first entry, so adding c, b, c,
// null, b leaves c, b. The order matters to callers that walk the links, such as a path search
// that settles equal weights by order.
TEST(WayPoint, ListsEachNeighbourOnceInTheOrderAdded) {
    CWayPoint a(0, 0, 1, nullptr);
    CWayPoint b(1, 0, 2, nullptr);
    CWayPoint c(2, 0, 3, nullptr);
    a.AddNeighbour(&c);
    a.AddNeighbour(&b);
    a.AddNeighbour(&c);
    a.AddNeighbour(nullptr);
    a.AddNeighbour(&b);
    EXPECT_EQ(a.GetNeighbours(), (std::vector<CWayPoint*>{&c, &b}));
}

// Stands in for the screen and keeps the calls in order. Colour is a state set apart from the
// shapes, so each shape stores a copy of the colour in force when it was drawn.
class DebugRecorder : public Ruba::Graphics {
public:
    struct Shape {
        char kind; // 'r' filled rectangle, 'l' line
        // For 'r' these are x, y, width and height; for 'l' they are the two end points, x1, y1,
        // x2, y2.
        int a, b, c, d;
        Color colour;
    };
    void SetColor(const Color& color) override { colour = color; }
    void SetDrawMode(int mode) override { modes.push_back(mode); }
    void FillRect(int x, int y, int width, int height) override {
        shapes.push_back({'r', x, y, width, height, colour});
    }
    void DrawLine(int x1, int y1, int x2, int y2) override {
        shapes.push_back({'l', x1, y1, x2, y2, colour});
    }
    Color colour;
    std::vector<int> modes;
    std::vector<Shape> shapes;
};

TEST(WayPoint, DebugViewShowsTheNodeAndItsLinksInCameraSpace) {
    // A screen position is the scene position times the scale plus the shift. Unequal scales and
    // shifts on the two axes make a mix-up of x and y show.
    gSceneShiftX = 100;
    gSceneShiftY = 50;
    gSceneScaleX = 2;
    gSceneScaleY = 0.5f;
    CWayPoint node(10.7f, 20, 1, nullptr);
    CWayPoint flat(30, 25, 2, nullptr);    // runs 14 degrees from the horizontal
    CWayPoint steep(12, 60, 3, nullptr);   // nearly vertical
    CWayPoint same(10.7f, 20, 4, nullptr); // zero length: horizontal
    node.AddNeighbour(&flat);
    node.AddNeighbour(&steep);
    node.AddNeighbour(&same);
    DebugRecorder graphics;
    node.DrawDebug(graphics);
    node.blocked = true;
    DebugRecorder blockedGraphics;
    node.DrawDebug(blockedGraphics);
    // The camera is global, and a failing ASSERT leaves the test at once, so it is put back before
    // any check can do that.
    gSceneShiftX = gSceneShiftY = 0;
    gSceneScaleX = gSceneScaleY = 1;

    EXPECT_EQ(graphics.modes, std::vector<int>{0});
    // The node's square comes first, then one line for each of the three neighbours in the order
    // they were added.
    ASSERT_EQ(graphics.shapes.size(), 4u);
    const DebugRecorder::Shape& square = graphics.shapes[0];
    EXPECT_EQ(square.kind, 'r');
    // (10.7 * 2 + 100, 20 * 0.5 + 50) truncated is (121, 60).
    EXPECT_EQ(square.a, 116);
    EXPECT_EQ(square.b, 55);
    EXPECT_EQ(square.c, 10);
    EXPECT_EQ(square.d, 10);
    EXPECT_EQ(square.colour, Color(0, 255, 0));
    const Color red(255, 0, 0);
    const Color green(0, 255, 0);
    // Links close to the horizontal are red and steep ones green. The end is truncated like the
    // start: (30 * 2 + 100, 25 * 0.5 + 50) is (160, 62.5), drawn to (160, 62).
    EXPECT_EQ(graphics.shapes[1].colour, red);
    EXPECT_EQ(graphics.shapes[1].a, 121);
    EXPECT_EQ(graphics.shapes[1].b, 60);
    EXPECT_EQ(graphics.shapes[1].c, 160);
    EXPECT_EQ(graphics.shapes[1].d, 62);
    EXPECT_EQ(graphics.shapes[2].colour, green);
    EXPECT_EQ(graphics.shapes[3].colour, red);
    EXPECT_EQ(graphics.shapes[3].c, 121);

    ASSERT_FALSE(blockedGraphics.shapes.empty());
    EXPECT_EQ(blockedGraphics.shapes[0].colour, red);
}

// The level's rule, which the level's graphs and the tests' stand-ins both answer with.
TEST(WayPointLists, NearestNodeWithinTheRadius) {
    // Growing this vector moves the owning pointers but not the nodes, so the raw pointers in the
    // second list stay valid.
    std::vector<std::unique_ptr<CWayPoint>> owned;
    std::vector<CWayPoint*> nodes;
    for (const auto& [x, y, id] : std::vector<std::tuple<float, float, int>>{
             {100, 0, 1}, {0, 50, 2}, {-50, 0, 3}, {300, 300, 4}, {0.5f, 0.5f, 5}, {0.2f, 0, 6}}) {
        owned.push_back(std::make_unique<CWayPoint>(x, y, id, nullptr));
        nodes.push_back(owned.back().get());
    }
    // Leaves out the last two nodes, which lie within one unit of the origin and would end the
    // search early.
    const std::vector<CWayPoint*> first(nodes.begin(), nodes.begin() + 4);
    float distance = -1;
    // Equal distances keep the earlier node; the radius is inclusive.
    EXPECT_EQ(FindNearestWayPoint(first, 0, 0, 100, &distance), nodes[1]);
    // The distance handed back is squared: 50 * 50 = 2500. The radius is given unsquared.
    EXPECT_EQ(distance, 2500.0f);
    EXPECT_EQ(FindNearestWayPoint(first, 0, 0, 50, &distance), nodes[1]);
    EXPECT_EQ(FindNearestWayPoint(first, 0, 0, 49.9f, nullptr), nullptr);
    // Nothing near: the distance reads as far beyond any radius.
    EXPECT_EQ(FindNearestWayPoint(first, 1000, 1000, 250, &distance), nullptr);
    EXPECT_EQ(distance, kNoWayPointNear);
    // A node closer than one unit ends the search, even when a nearer one follows.
    EXPECT_EQ(FindNearestWayPoint(nodes, 0, 0, 100, &distance), nodes[4]);
    // 0.5 * 0.5 + 0.5 * 0.5 = 0.5, below one, so the node at 0.2 with its 0.04 is never reached.
    EXPECT_EQ(distance, 0.5f);

    EXPECT_EQ(FindWayPointById(nodes, 4), nodes[3]);
    EXPECT_EQ(FindWayPointById(nodes, 99), nullptr);

    const std::vector<CWayPoint*> none;
    EXPECT_EQ(FindNearestWayPoint(none, 0, 0, 1000, &distance), nullptr);
    // The variable still held 0.5 from the search before, so an empty list must write the distance
    // too.
    EXPECT_EQ(distance, kNoWayPointNear);
    EXPECT_EQ(FindWayPointById(none, 1), nullptr);
}

TEST(WayPointLists, TheAnimalsScanEndsWithinTenPixels) {
    std::vector<std::unique_ptr<CWayPoint>> owned;
    std::vector<CWayPoint*> nodes;
    for (const auto& [x, y] : std::vector<std::pair<float, float>>{{9, 0}, {2, 0}, {11, 0}, {10.5f, 0}}) {
        owned.push_back(std::make_unique<CWayPoint>(x, y, 0, nullptr));
        nodes.push_back(owned.back().get());
    }
    // The node 9 pixels off ends the scan before the nearer one after it.
    EXPECT_EQ(FindNearestAnimalWayPoint(nodes, 0, 0, 100), nodes[0]);
    // The general search stops early only within one unit, so it passes the node at 9 and finds
    // the one at 2.
    EXPECT_EQ(FindNearestWayPoint(nodes, 0, 0, 100, nullptr), nodes[1]);
    // Past 10 pixels the scan goes on to the nearest.
    const std::vector<CWayPoint*> far(nodes.begin() + 2, nodes.end());
    EXPECT_EQ(FindNearestAnimalWayPoint(far, 0, 0, 100), nodes[3]);
    // The radius is inclusive here as well: 10.5 reaches the node at 10.5, while 10 reaches
    // neither.
    EXPECT_EQ(FindNearestAnimalWayPoint(far, 0, 0, 10.5f), nodes[3]);
    EXPECT_EQ(FindNearestAnimalWayPoint(far, 0, 0, 10), nullptr);
}

} // namespace
