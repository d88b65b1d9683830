#include <gtest/gtest.h>

#include "RecordingGraphics.h"

#include "framework/app/RubaAppBase.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/screens/widgets/CMouseWidget.h"

using screentest::DrawCall;
using screentest::RecordingGraphics;
using screentest::SizedImage;

namespace {

class CMouseWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCursorDownImages.clear();
        gCursorPressTimers.clear();
        app.SetCursorImage(4, &pointer);
        app.SetCursorImage(1, &hammer);
        app.SetCursorImage(7, &revolver);
        gCursorDownImages[4] = &pointerDown;
        app.EnableCustomCursors(true);
        app.SetCursorMode(4);
        gMouseX = 300;
        gMouseY = 200;
    }
    void TearDown() override {
        gCursorDownImages.clear();
        gCursorPressTimers.clear();
        gMouseX = 0;
        gMouseY = 0;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            widget.Update();
    }
    std::vector<DrawCall> Drawn() {
        RecordingGraphics g;
        g.mTranslateX = 40.0f; // whatever the tree walk left; the cursor is screen-fixed
        widget.DrawOverlay(g);
        EXPECT_FALSE(g.GetColorizeImages());
        return g.Of(DrawCall::kImage);
    }

    Ruba::RubaAppBase app;
    SizedImage pointer{64, 64};
    SizedImage pointerDown{64, 64};
    SizedImage hammer{32, 48};
    SizedImage revolver{31, 31};
    CMouseWidget widget{&app};
};

TEST_F(CMouseWidgetTest, TakesNoMouseInput) {
    EXPECT_FALSE(widget.IsMouseVisible());
}

TEST_F(CMouseWidgetTest, KindsCrossFadeOverThirtyFourUpdates) {
    Steps(33);
    EXPECT_LT(widget.GetKindAlpha(4), 1.0f);
    widget.Update();
    EXPECT_FLOAT_EQ(widget.GetKindAlpha(4), 1.0f);

    app.SetCursorMode(1);
    Steps(10);
    EXPECT_NEAR(widget.GetKindAlpha(4), 0.7f, 1e-4);
    EXPECT_NEAR(widget.GetKindAlpha(1), 0.3f, 1e-4);
    // During the cross-fade both show, the higher kind over the lower one.
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].image, &hammer);
    EXPECT_EQ(drawn[1].image, &pointer);
    EXPECT_EQ(drawn[0].color.alpha, static_cast<int>(widget.GetKindAlpha(1) * 255.0f));
    Steps(24);
    EXPECT_FLOAT_EQ(widget.GetKindAlpha(4), 0.0f);
    EXPECT_FLOAT_EQ(widget.GetKindAlpha(1), 1.0f);
}

TEST_F(CMouseWidgetTest, ImagesAreCentredOnThePointerWithTruncatedHalves) {
    app.SetCursorMode(7);
    Steps(40);
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].image, &revolver);
    EXPECT_EQ(drawn[0].x, 300 - 15);
    EXPECT_EQ(drawn[0].y, 200 - 15);
    EXPECT_EQ(drawn[0].translateX, 0);
    EXPECT_TRUE(drawn[0].colorize);
    EXPECT_EQ(drawn[0].color, Color(255, 255, 255, 255));
}

TEST_F(CMouseWidgetTest, DisablingCustomCursorsFadesEveryKindOut) {
    Steps(40);
    app.EnableCustomCursors(false);
    Steps(33);
    EXPECT_GT(widget.GetKindAlpha(4), 0.0f);
    widget.Update();
    EXPECT_FLOAT_EQ(widget.GetKindAlpha(4), 0.0f);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(CMouseWidgetTest, KindsWithoutImagesDrawNothing) {
    for (int kind : {12, 18, 3}) {
        app.SetCursorMode(kind);
        Steps(40);
        EXPECT_FLOAT_EQ(widget.GetKindAlpha(kind), 1.0f);
        EXPECT_TRUE(Drawn().empty()) << kind;
    }
}

// The press timer starts at 0.1 s; the pressed look shows until it drops below 0 on the
// eleventh update, and belongs to the kind current at the press.
TEST_F(CMouseWidgetTest, PressShowsThePressedImageOfItsKindForATenthOfASecond) {
    Steps(40);
    gCursorPressTimers[4] = 0.1f;
    Steps(10);
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].image, &pointerDown);
    widget.Update();
    drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].image, &pointer);

    // A change of kind during the press: the pressed look stays with the fading kind.
    gCursorPressTimers[4] = 0.1f;
    app.SetCursorMode(1);
    Steps(5);
    drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].image, &hammer);
    EXPECT_EQ(drawn[1].image, &pointerDown);
}

} // namespace

namespace {

// The pointer asks for a frame only when it moved or shows another image or opacity.
TEST_F(CMouseWidgetTest, IsDrawnAgainOnlyWhenItMovesOrChangesImage) {
    auto redrawn = [&] {
        widget.SetDirty(false);
        widget.Update();
        return widget.IsDirty();
    };
    EXPECT_TRUE(redrawn()); // the cross-fade to the pointer kind runs
    Steps(40);
    EXPECT_FALSE(redrawn());
    gMouseX += 1;
    EXPECT_TRUE(redrawn());
    EXPECT_FALSE(redrawn());
    // A press shows the pressed image for a tenth of a second, then the kind's own again.
    gCursorPressTimers[4] = 0.1f;
    EXPECT_TRUE(redrawn());
    Steps(20);
    EXPECT_FALSE(redrawn());
    app.SetCursorMode(1);
    EXPECT_TRUE(redrawn());
}

} // namespace
