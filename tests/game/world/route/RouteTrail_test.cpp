#include <gtest/gtest.h>

#include "support/FakeGameServices.h"

#include "game/world/route/CRouteTrail.h"

#include <limits>

#include "framework/image/RubaImage.h"

namespace {

using Corner = CRouteTrail::Corner;

class RouteTrailTest : public ::testing::Test {
protected:
    RouteTrailTest() {
        app.images["images/hud/way"].image = &way;
        app.images["images/hud/way_impassable"].image = &blocked;
    }
    // The dots as "x,y" with 'w' or 'b' for the image.
    static std::string Describe(const CRouteTrail& trail, const Ruba::RubaImage* blockedImage) {
        std::string out;
        for (const auto& dot : trail.GetDots())
            out += std::to_string(static_cast<int>(dot->x)) + "," + std::to_string(static_cast<int>(dot->y)) +
                   (dot->image == blockedImage ? "b " : "w ");
        return out;
    }
    testsupport::FakeGameServices app;
    Ruba::RubaImage way;
    Ruba::RubaImage blocked;
};

struct DotCase {
    const char* name;
    std::vector<Corner> route;
    std::string dots;
};

class RouteTrailDotsTest : public RouteTrailTest, public ::testing::WithParamInterface<DotCase> {};

TEST_P(RouteTrailDotsTest, DotsAreAboutTwentyFivePixelsApart) {
    CRouteTrail trail(GetParam().route);
    EXPECT_EQ(Describe(trail, &blocked), GetParam().dots);
    for (const auto& dot : trail.GetDots())
        EXPECT_EQ(dot->alpha, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, RouteTrailDotsTest,
    // The walking path holds a segment's points at whole pixels from its start up to one short
    // of its end, then the end: 100 points for 100 pixels, so a quarter lands on point 24.
    ::testing::Values(
        DotCase{"Hundred", {{0, 0}, {100, 0}}, "0,0w 24,0w 49,0w 74,0w 100,0w "},
        DotCase{"Sixty", {{10, 5}, {10, 65}}, "10,5w 10,34w 10,65w "},
        // Once the route passes a blocked way point, the rest of it is blocked.
        DotCase{"BentAndBlocked", {{0, 0}, {50, 0, false}, {50, 50}}, "0,0w 24,0w 50,0b 50,24b 50,50b "},
        DotCase{"ShorterThanOneGap", {{3, 4}, {13, 4}}, "3,4w "}, DotCase{"NoCorners", {}, "0,0w "}),
    [](const ::testing::TestParamInfo<DotCase>& testCase) { return testCase.param.name; });

TEST_F(RouteTrailTest, ARouteBeyondAnySceneSpreadsALimitedNumberOfDotsOverItsLength) {
    struct Case {
        const char* what;
        std::vector<Corner> route;
    };
    const Case cases[] = {
        {"far apart", {{0, 0}, {1e30f, 0}}},
        {"far both ways", {{-3e38f, 0}, {3e38f, 0}, {3e38f, 3e38f}}},
        {"infinite", {{0, 0}, {std::numeric_limits<float>::infinity(), 0}}},
    };
    for (const Case& c : cases) {
        CRouteTrail trail(c.route);
        EXPECT_EQ(trail.GetDots().size(), static_cast<size_t>(CRouteTrail::kMaxGaps) + 1) << c.what;
        EXPECT_FLOAT_EQ(trail.GetStep(), 1.0f / CRouteTrail::kMaxGaps) << c.what;
    }
}

TEST_F(RouteTrailTest, FadesInStaysAndFadesOut) {
    CRouteTrail trail({{0, 0}, {50, 0}});
    int updates = 0;
    float highest = 0.0f;
    while (!trail.Update() && updates < 1000) {
        ++updates;
        highest = std::max(highest, trail.GetAlpha());
        // The float age passes 1.3 in the 131st update, which is the first to fade.
        if (updates == 34 || updates == 130) {
            EXPECT_EQ(trail.GetAlpha(), 1.0f) << "in within a third of a second and shown until 1.3 s";
        }
        if (updates == 131) {
            EXPECT_LT(trail.GetAlpha(), 1.0f) << "fading from the update its age reaches 1.3 s";
        }
    }
    EXPECT_EQ(updates + 1, 164) << "1.3 s and 34 updates of fading out, about 1.64 s";
    EXPECT_EQ(highest, 1.0f);
    for (const auto& dot : trail.GetDots())
        EXPECT_EQ(dot->alpha, 0.0f);
}

} // namespace
