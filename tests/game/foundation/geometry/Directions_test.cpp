/*
 * Checks how vectors snap to eight or four directions, how a direction becomes a point 55 pixels
 * away or a debug colour, and how the camera maps and limits the view. Positive y means down
 * throughout. The camera functions read and change global shift and scale values, which the camera
 * tests set directly and their fixture puts back.
 */
#include <gtest/gtest.h>

#include "support/FakeGameServices.h"

#include "game/foundation/geometry/Directions.h"

#include <limits>

#include "game/foundation/geometry/SceneCamera.h"

namespace {

TEST(Directions, EightAndFourSectorsWithTheVerticalTakingTheBoundaries) {
    struct Case {
        CVector2 vector;
        bool eight;
        CDirection direction;
    };
    // With four sectors a tie between the axes goes to the vertical: (1,1) gives down, while
    // (-2,1) is left because x dominates. Zero and NaN vectors both fall back to left.
    const Case cases[] = {
        {{1, 0}, true, kDirRight},
        {{1, 1}, true, kDirRightDown},
        {{1, -1}, true, kDirRightUp},
        {{0, -1}, true, kDirUp},
        {{0, 1}, true, kDirDown},
        {{-1, 0.1f}, true, kDirLeft},
        {{-1, 1}, true, kDirLeftDown},
        {{-1, -1}, true, kDirLeftUp},
        {{0, 0}, true, kDirLeft},
        {{1, 1}, false, kDirDown},
        {{1, -1}, false, kDirUp},
        {{-1, -1}, false, kDirUp},
        {{-2, 1}, false, kDirLeft},
        {{5, 0}, false, kDirRight},
        {{-1, 0}, true, kDirLeft},
        {{1.1f, 1e-4f}, true, kDirRight},
        {{-1.1f, 1e-4f}, true, kDirLeft},
        {{0, 0}, false, kDirLeft},
        {{std::numeric_limits<float>::quiet_NaN(), 1}, true, kDirLeft},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDirectionFromVector(c.vector, c.eight), c.direction)
            << c.vector.x << "," << c.vector.y << " eight " << c.eight;
}

TEST(Directions, OffsetsLie55PixelsAwayInTheDirection) {
    struct Case {
        float toX, toY, x, y;
    };
    // 55 / sqrt(2). The heading is snapped to a sector first, so (90,-100) still gives equal x and
    // y parts, and a target on the starting point counts as left.
    const float d = 38.890873f;
    const Case cases[] = {
        {100, 0, 55, 0}, {-100, 0, -55, 0},   {0, -100, 0, -55}, {0, 100, 0, 55}, {90, -100, d, -d},
        {90, 100, d, d}, {-90, -100, -d, -d}, {-90, 100, -d, d}, {0, 0, -55, 0},
    };
    for (const Case& c : cases) {
        const CVector2 offset = GetDirectionOffset(10, 20, 10 + c.toX, 20 + c.toY);
        EXPECT_NEAR(offset.x, 10 + c.x, 1e-3) << c.toX << "," << c.toY;
        EXPECT_NEAR(offset.y, 20 + c.y, 1e-3) << c.toX << "," << c.toY;
    }
}

TEST(Directions, DebugColours) {
    EXPECT_EQ(GetDirectionDebugColor(kDirUp), Color(0, 255, 0));
    EXPECT_EQ(GetDirectionDebugColor(kDirDown), Color(0, 255, 0));
    EXPECT_EQ(GetDirectionDebugColor(kDirLeft), Color(255, 0, 0));
    EXPECT_EQ(GetDirectionDebugColor(kDirRight), Color(255, 0, 0));
    EXPECT_EQ(GetDirectionDebugColor(kDirRightUp), Color(0, 0, 255));
    EXPECT_EQ(GetDirectionDebugColor(kDirLeftDown), Color(0, 0, 255));
    for (int other : std::initializer_list<int>{kDirRightDown, kDirLeftUp, kDirNone, 99})
        EXPECT_EQ(GetDirectionDebugColor(other), Color(255, 255, 255)) << other;
}

class CameraTest : public ::testing::Test {
protected:
    // The shift and scale are globals that outlive a test, so without this the next one would
    // start with a moved camera.
    ~CameraTest() override {
        gSceneShiftX = gSceneShiftY = 0;
        gSceneScaleX = gSceneScaleY = 1;
    }
    testsupport::FakeGameServices app;
};

TEST_F(CameraTest, ScreenPointsMapToTheBoard) {
    gSceneShiftX = -100;
    gSceneShiftY = 50;
    gSceneScaleX = 2;
    gSceneScaleY = 0.5f;
    // (100 + 100) / 2 and (100 - 50) / 0.5 both give 100.
    EXPECT_FLOAT_EQ(ScreenToWorldX(100), 100);
    EXPECT_FLOAT_EQ(ScreenToWorldY(100), 100);
    // A zero scale is not divided by: only the shift is taken off, 100 + 100.
    gSceneScaleX = 0;
    EXPECT_FLOAT_EQ(ScreenToWorldX(100), 200);
}

TEST_F(CameraTest, ZoomAndShiftLimits) {
    struct Zoom {
        float width, height, scale, after;
    };
    // The lower limit keeps the board covering a 1024 by 768 screen: 1024 / 2048 = 0.5 and 1024 /
    // 800 = 1.28. A zero dimension sets no limit, so 0 by 0 leaves 0.1 alone.
    for (Zoom c : {Zoom{2048, 1536, 0.1f, 0.5f}, Zoom{2048, 1536, 3, 1.4f}, Zoom{2048, 1536, 1, 1},
                   Zoom{800, 600, 1, 1.28f}, Zoom{0, 1536, 0.1f, 0.5f}, Zoom{0, 0, 0.1f, 0.1f}}) {
        float scale = c.scale;
        ClampCameraZoom(c.width, c.height, scale);
        EXPECT_FLOAT_EQ(scale, c.after) << c.width << "x" << c.height;
    }
    struct Shift {
        float width, shift, after;
    };
    // A 2048 board may shift between 1024 - 2048 = -1024 and 0; a 512 one, narrower than the
    // screen, between 0 and 1024 - 512 = 512.
    for (Shift c : {Shift{2048, -2000, -1024}, Shift{2048, 10, 0}, Shift{2048, -500, -500},
                    Shift{512, -10, 0}, Shift{512, 600, 512}, Shift{512, 100, 100}}) {
        gSceneShiftX = c.shift;
        gSceneShiftY = 0;
        ClampCameraShift(c.width, 768, 1);
        EXPECT_FLOAT_EQ(gSceneShiftX, c.after) << c.width << " " << c.shift;
        EXPECT_FLOAT_EQ(gSceneShiftY, 0);
    }
    // The limit follows the current screen width: 1280 - 2048 = -768.
    app.width = 1280;
    gSceneShiftX = -5000;
    ClampCameraShift(2048, 768, 1);
    EXPECT_FLOAT_EQ(gSceneShiftX, -768);
}

} // namespace
