#include <gtest/gtest.h>

#include "RecordingGraphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/screens/widgets/CMyButton.h"

using screentest::DrawCall;
using screentest::RecordingGraphics;
using screentest::SizedImage;
using screentest::StubFont;

namespace {

// The button with its pointer-over and pressed states set by the test, as the widget manager
// would set them.
class TestButton : public Ruba::CMyButton {
public:
    TestButton() : CMyButton(7, nullptr) {}
    void SetState(bool over, bool down) {
        mIsOver = over;
        mIsDown = down;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            Update();
    }
};

class CMyButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        gMouseX = -1000;
        gMouseY = -1000;
        button.Resize(100, 200, 80, 30);
    }
    void TearDown() override {
        gMouseX = 0;
        gMouseY = 0;
    }
    void PointerInside() {
        gMouseX = 110;
        gMouseY = 210;
    }
    void PointerAway() {
        gMouseX = -1000;
        gMouseY = -1000;
    }

    TestButton button;
};

TEST_F(CMyButtonTest, FreshButtonHasWhiteLabelsAndTheFrameColoursOfThePushButton) {
    EXPECT_EQ(button.GetColor(0), Color(255, 255, 255, 255));
    EXPECT_EQ(button.GetColor(1), Color(255, 255, 255, 255));
    EXPECT_EQ(button.GetColor(2), Color(0, 0, 0, 255));
    EXPECT_EQ(button.GetColor(5), Color(212, 212, 212, 255));
    EXPECT_FLOAT_EQ(button.GetAlpha(), 1.0f);
    EXPECT_EQ(button.GetLabelPressedOffset(), 1);
    EXPECT_EQ(button.GetLabelHoverOffset(), 0);
    EXPECT_FLOAT_EQ(button.GetHighlightHoldTime(), 0.2f);
}

TEST_F(CMyButtonTest, FadesRunAtTheirSpeedAndStopAtTheirEnd) {
    button.FadeOut(2.0f);
    button.Steps(25);
    EXPECT_NEAR(button.GetAlpha(), 0.5f, 1e-4);
    EXPECT_TRUE(button.IsFadingOut());
    button.Steps(30);
    EXPECT_FLOAT_EQ(button.GetAlpha(), 0.0f);
    EXPECT_FALSE(button.IsFadingOut());

    // A fade-in takes over from a running fade-out.
    button.FadeOut(1.0f);
    button.FadeIn(4.0f);
    EXPECT_FALSE(button.IsFadingOut());
    button.Steps(10);
    EXPECT_NEAR(button.GetAlpha(), 0.4f, 1e-4);
    button.Steps(20);
    EXPECT_FLOAT_EQ(button.GetAlpha(), 1.0f);
    EXPECT_FALSE(button.IsFadingIn());
}

// StartHighlightPulse(2, 2, 2): 0.5 s up, 0.2 s at 1, 0.5 s down, 0.2 s at 0, 0.5 s up, no
// rest at the top, 0.5 s down, 0.2 s at 0, then idle at 0. The value moves by 2 dt as a float
// sum held to 0..1, so each rise and each fall takes 51 updates (fifty steps of 0.02f leave a
// crumb), and a rest counts its 0.01 s steps from the update that reaches its end: the hold
// timer's float sum reaches 0.2 in its 20th.
TEST_F(CMyButtonTest, HighlightPulseRunsItsCyclesAndRestsOnlyAtTheBottomAfterTheFirst) {
    button.StartHighlightPulse(2, 2.0f, 2.0f);
    std::vector<float> values;
    for (int i = 0; i < 300; ++i) {
        button.Update();
        values.push_back(button.GetPulseValue());
    }
    // Runs of updates at 1 and at 0 (in order), each as (value, length).
    std::vector<std::pair<float, int>> rests;
    for (size_t i = 0; i < values.size(); ++i) {
        const float v = values[i];
        if (v != 0.0f && v != 1.0f)
            continue;
        if (!rests.empty() && rests.back().first == v && (i > 0 && values[i - 1] == v))
            ++rests.back().second;
        else
            rests.emplace_back(v, 1);
    }
    // At the top for 20 updates, at the bottom for 20, straight back down from the second top,
    // then at the bottom to the end.
    EXPECT_EQ(rests, (std::vector<std::pair<float, int>>{{1.0f, 20}, {0.0f, 20}, {1.0f, 1}, {0.0f, 59}}));
    // The first top is reached in the 51st update, the bottom in the 121st (50 updates down
    // leave the value a crumb above 0), and the second rise starts in the 141st.
    const auto firstOne = std::find(values.begin(), values.end(), 1.0f) - values.begin();
    EXPECT_EQ(firstOne, 50);
    EXPECT_GT(values[119], 0.0f);
    EXPECT_EQ(values[120], 0.0f);
    EXPECT_EQ(values[139], 0.0f); // resting at the bottom
    EXPECT_GT(values[140], 0.0f); // rising again
    // Idle at 0 after the last cycle.
    EXPECT_EQ(button.GetPulseRepeats(), 0);
    EXPECT_FALSE(button.IsPulseRising());
    EXPECT_FALSE(button.IsPulseFalling());
    EXPECT_EQ(values.back(), 0.0f);
}

TEST_F(CMyButtonTest, HoverCountsOnlyWhileVisibleAndMoreThanHalfOpaque) {
    PointerInside();
    button.Steps(10);
    EXPECT_NEAR(button.GetHoverTime(), 0.1f, 1e-4);
    EXPECT_FLOAT_EQ(button.GetAwayTime(), 0.0f);

    button.SetAlpha(0.5f);
    button.Update();
    EXPECT_FLOAT_EQ(button.GetHoverTime(), 0.0f);
    EXPECT_NEAR(button.GetAwayTime(), 0.01f, 1e-6);

    button.SetAlpha(1.0f);
    button.Update();
    EXPECT_GT(button.GetHoverTime(), 0.0f);
    button.SetVisible(false);
    button.Update();
    EXPECT_FLOAT_EQ(button.GetHoverTime(), 0.0f);
}

TEST_F(CMyButtonTest, MouseInputOffClearsTheLookAndTheFirstUpdateBackReTestsThePointer) {
    PointerInside();
    button.SetState(true, true);
    button.SetMouseVisible(false);
    button.Update();
    EXPECT_FALSE(button.IsOver());
    EXPECT_FALSE(button.IsDown());

    button.SetMouseVisible(true);
    button.Update();
    EXPECT_TRUE(button.IsOver());

    // Once re-tested, the pointer-over state is the widget manager's again.
    PointerAway();
    button.Update();
    EXPECT_TRUE(button.IsOver());
}

TEST_F(CMyButtonTest, PointerTestOfAButtonInsideAPanelUsesScreenCoordinates) {
    Ruba::Widget panel;
    panel.Resize(300, 400, 200, 100);
    TestButton inner;
    inner.Resize(10, 20, 50, 20);
    panel.AddWidget(&inner);
    gMouseX = 315;
    gMouseY = 425;
    inner.Update();
    EXPECT_GT(inner.GetHoverTime(), 0.0f);
    // The same point relative to the panel is not on the button's screen rectangle.
    gMouseX = 15;
    gMouseY = 25;
    inner.Update();
    EXPECT_FLOAT_EQ(inner.GetHoverTime(), 0.0f);
    panel.RemoveWidget(&inner);
}

// From 40 to 90 pixels: 0.2 s of hover starts the growth (the hover time's float sum is above
// 0.2 in its 20th update), 20 updates of 2.5 pixels reach 90, the 21st is held at 90 and
// starts the expansion image, which is opaque on the 40th.
TEST_F(CMyButtonTest, ExpandingButtonGrowsHoldsThenFadesOutAndShrinksBack) {
    button.Resize(100, 200, 40, 30);
    button.SetExpansionWidths(40, 90);
    PointerInside();
    int updates = 0;
    while (!button.IsGrowing() && updates < 100) {
        button.Update();
        ++updates;
    }
    EXPECT_EQ(updates, 20);
    EXPECT_EQ(button.GetWidth(), 40); // the width changes from the next update on

    button.Steps(20);
    EXPECT_EQ(button.GetWidth(), 90);
    EXPECT_FLOAT_EQ(button.GetExpansionAlpha(), 0.0f);

    // The pointer leaving does not stop a growing button before its expansion is shown.
    PointerAway();
    button.Update(); // 21st: held at 90, the expansion image starts
    EXPECT_EQ(button.GetWidth(), 90);
    EXPECT_NEAR(button.GetExpansionAlpha(), 0.05f, 1e-4);
    button.Steps(18);
    EXPECT_NEAR(button.GetExpansionAlpha(), 0.95f, 1e-4);
    EXPECT_TRUE(button.IsGrowing());

    // Away over 0.2 s once fully wide: the expansion image fades out before the width falls.
    while (!button.IsShrinking())
        button.Update();
    const float alphaAtTurn = button.GetExpansionAlpha();
    EXPECT_GT(alphaAtTurn, 0.0f);
    int fadeSteps = 0;
    while (button.GetExpansionAlpha() > 0.0f) {
        EXPECT_EQ(button.GetWidth(), 90);
        button.Update();
        ++fadeSteps;
    }
    EXPECT_EQ(fadeSteps, 20);
    button.Steps(40);
    EXPECT_EQ(button.GetWidth(), 40);
    button.Steps(10);
    EXPECT_EQ(button.GetWidth(), 40); // held at the minimum
}

TEST_F(CMyButtonTest, FadingOutButtonDoesNotExpand) {
    button.Resize(100, 200, 40, 30);
    button.SetExpansionWidths(40, 90);
    button.SetAlpha(0.4f);
    PointerInside();
    button.Steps(60);
    EXPECT_FALSE(button.IsGrowing());
    EXPECT_EQ(button.GetWidth(), 40);
}

struct SingleLookCase {
    const char* name;
    bool over;
    bool down;
    bool disabled;
    bool withDownImage;
    int image; // 0 normal, 1 over, 2 down, 3 disabled
    int imageX;
    bool tinted;
    int labelColor;
    int labelDx;
    int labelDy;
};

TEST_F(CMyButtonTest, SingleImageLookPicksTheImageTintAndLabelPlaceOfEachState) {
    SizedImage normal(80, 30), over(80, 30), down(80, 30), disabled(80, 30);
    const Ruba::RubaImage* images[] = {&normal, &over, &down, &disabled};
    StubFont font;
    // Label "OK": width 12, baseline (12 + 30 - 2 - 1) / 2 = 19, centred x (80 - 12) / 2 = 34.
    const SingleLookCase cases[] = {
        {"normal", false, false, false, true, 0, 0, true, 0, 0, 0},
        {"over", true, false, false, true, 1, 0, true, 1, 0, 0},
        {"disabled wins over hover", true, false, true, true, 3, 0, true, 1, 0, 0},
        {"pressed with the pointer over", true, true, false, true, 2, 0, false, 1, 1, 1},
        {"pressed and dragged off", false, true, false, true, 2, 0, false, 1, 1, 0},
        {"pressed without a down image", true, true, false, false, 1, 1, false, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestButton b;
        b.Resize(0, 0, 80, 30);
        b.SetNormalImage(&normal);
        b.SetOverImage(&over);
        if (c.withDownImage)
            b.SetDownImage(&down);
        b.SetDisabledImage(&disabled);
        b.SetFont(&font);
        b.SetLabel(u"OK");
        b.SetColor(0, Color(10, 20, 30, 255));
        b.SetColor(1, Color(200, 100, 50, 255));
        b.SetAlpha(0.6f);
        b.SetDisabled(c.disabled);
        b.SetState(c.over, c.down);
        RecordingGraphics g;
        b.Draw(g);
        auto pictures = g.Of(DrawCall::kImage);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].image, images[c.image]);
        EXPECT_EQ(pictures[0].x, c.imageX);
        EXPECT_EQ(pictures[0].y, c.imageX);
        EXPECT_EQ(pictures[0].colorize, c.tinted);
        if (c.tinted) {
            EXPECT_EQ(pictures[0].color, Color(255, 255, 255, 153));
        }
        auto texts = g.Of(DrawCall::kText);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].x, 34 + c.labelDx);
        EXPECT_EQ(texts[0].y, 19 + c.labelDy);
        Color expected = c.labelColor == 0 ? Color(10, 20, 30, 255) : Color(200, 100, 50, 255);
        if (!c.down)
            expected.alpha = static_cast<int>(255 * 0.6f);
        EXPECT_EQ(texts[0].color, expected);
        EXPECT_FALSE(g.GetColorizeImages());
    }
}

TEST_F(CMyButtonTest, LabelJustificationAndOffsets) {
    StubFont font;
    struct Case {
        int justification;
        int x;
    } cases[] = {{0, 34 + 5}, {1, 68 + 5}, {-1, 0 + 5}, {7, 0 + 5}};
    for (const auto& c : cases) {
        TestButton b;
        b.Resize(0, 0, 80, 30);
        b.SetFont(&font);
        b.SetLabel(u"OK");
        b.SetLabelJustification(c.justification);
        b.SetLabelOffset(5.9f, -2.0f);
        b.SetLabelStateOffsets(3, 1);
        b.SetState(true, false);
        RecordingGraphics g;
        b.Draw(g);
        auto texts = g.Of(DrawCall::kText);
        ASSERT_EQ(texts.size(), 1u) << c.justification;
        EXPECT_EQ(texts[0].x, c.x) << c.justification;
        EXPECT_EQ(texts[0].y, 19 - 2 + 3) << c.justification; // hover offset
    }
}

TEST_F(CMyButtonTest, PulseDrawsTheImageAgainAdditively) {
    SizedImage normal(80, 30);
    button.SetNormalImage(&normal);
    button.StartHighlightPulse(1, 50.0f, 1.0f);
    button.Update(); // value 0.5
    RecordingGraphics g;
    button.Draw(g);
    auto pictures = g.Of(DrawCall::kImage);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].mode, 0);
    EXPECT_EQ(pictures[1].mode, 1);
    EXPECT_EQ(pictures[1].color, Color(255, 255, 255, 127));
    EXPECT_EQ(g.GetDrawMode(), 0);
}

TEST_F(CMyButtonTest, WithoutImagesTheFrameLookBevelsAndNoFrameDrawsOnlyTheLabel) {
    StubFont font;
    button.Resize(0, 0, 20, 10);
    button.SetFont(&font);
    button.SetLabel(u"A");
    RecordingGraphics up;
    button.Draw(up);
    auto fills = up.Of(DrawCall::kFill);
    ASSERT_EQ(fills.size(), 7u);
    EXPECT_EQ(fills[0].color, Color(212, 212, 212, 255)); // face
    EXPECT_EQ(fills[1].color, Color(255, 255, 255, 255)); // light edge top left
    EXPECT_EQ(fills[3].color, Color(0, 0, 0, 255));       // dark edge bottom right
    EXPECT_EQ(fills[3].y, 9);

    button.SetState(true, true);
    RecordingGraphics pressed;
    button.Draw(pressed);
    fills = pressed.Of(DrawCall::kFill);
    ASSERT_EQ(fills.size(), 7u);
    EXPECT_EQ(fills[1].color, Color(0, 0, 0, 255)); // dark edge now top left
    EXPECT_EQ(fills[5].width, 20 - 3);
    EXPECT_EQ(pressed.Of(DrawCall::kText)[0].x, up.Of(DrawCall::kText)[0].x + 1);

    button.SetNoFrame(true);
    RecordingGraphics bare;
    button.Draw(bare);
    EXPECT_TRUE(bare.Of(DrawCall::kFill).empty());
    EXPECT_EQ(bare.Of(DrawCall::kText).size(), 1u);
}

TEST_F(CMyButtonTest, NoLabelFontDrawsNoLabelInAnyLook) {
    SizedImage normal(80, 30);
    button.SetLabel(u"OK");
    RecordingGraphics frame;
    button.Draw(frame);
    button.SetNormalImage(&normal);
    RecordingGraphics image;
    button.Draw(image);
    EXPECT_TRUE(frame.Of(DrawCall::kText).empty());
    EXPECT_TRUE(image.Of(DrawCall::kText).empty());
}

struct RowCase {
    const char* name;
    int width;
    int middleWidth;
    std::vector<int> middleXs; // whole copies
    int stretchedX;            // -1 none
    int stretchedWidth;
    int rightX;
};

TEST_F(CMyButtonTest, PieceRowTilesTheMiddleAndStretchesAnEvenRest) {
    const RowCase cases[] = {
        {"two copies and a rest", 100, 30, {10, 40}, 70, 20, 90},
        {"odd rest rounded up", 99, 30, {10, 40}, 70, 20, 90},
        {"exact fit", 80, 30, {10, 40}, -1, 0, 70},
        {"middle wider than the space", 60, 50, {}, 10, 40, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SizedImage left(10, 30), middle(c.middleWidth, 30), right(10, 30);
        TestButton b;
        b.Resize(0, 0, c.width, 30);
        b.SetNormalPieces({&left, &middle, &right});
        RecordingGraphics g;
        b.Draw(g);
        std::vector<int> middles;
        int rightX = -1;
        for (const auto& call : g.Of(DrawCall::kImage)) {
            if (call.image == &middle)
                middles.push_back(call.x);
            if (call.image == &right)
                rightX = call.x;
            EXPECT_TRUE(call.colorize);
        }
        EXPECT_EQ(middles, c.middleXs);
        EXPECT_EQ(rightX, c.rightX);
        auto stretched = g.Of(DrawCall::kStretched);
        if (c.stretchedX < 0) {
            EXPECT_TRUE(stretched.empty());
        } else {
            ASSERT_EQ(stretched.size(), 1u);
            EXPECT_EQ(stretched[0].x, c.stretchedX);
            EXPECT_EQ(stretched[0].width, c.stretchedWidth);
        }
    }
}

TEST_F(CMyButtonTest, PiecesPickTheirLookAndPlaceTheLabelWithoutJustification) {
    SizedImage l(10, 30), m(10, 30), r(10, 30), ol(10, 30), om(10, 30), orr(10, 30);
    StubFont font;
    button.Resize(0, 0, 60, 30);
    button.SetFont(&font);
    button.SetLabel(u"GO");
    button.SetLabelOffset(4.0f, 20.0f);
    button.SetNormalPieces({&l, &m, &r});
    button.SetOverPieces({&ol, &om, &orr});
    // A disabled list of the wrong size is passed over.
    button.SetDisabledPieces({&l});
    button.SetDisabled(true);
    button.SetState(true, false);
    RecordingGraphics over;
    button.Draw(over);
    EXPECT_EQ(over.Of(DrawCall::kImage)[0].image, &ol);
    EXPECT_EQ(over.Of(DrawCall::kText)[0].x, 4);
    EXPECT_EQ(over.Of(DrawCall::kText)[0].y, 20);

    button.SetState(true, true);
    RecordingGraphics pressed;
    button.Draw(pressed);
    EXPECT_EQ(pressed.Of(DrawCall::kImage)[0].image, &ol); // no down pieces: the over pieces
    EXPECT_FALSE(pressed.Of(DrawCall::kImage)[0].colorize);
    EXPECT_EQ(pressed.Of(DrawCall::kText)[0].x, 5);
    EXPECT_EQ(pressed.Of(DrawCall::kText)[0].y, 21);
}

TEST_F(CMyButtonTest, CornerIconAndExpansionImageWithTheirTexts) {
    SizedImage l(10, 40), m(10, 40), r(10, 40), icon(20, 20), expansion(40, 30);
    StubFont font;
    button.Resize(0, 0, 90, 40);
    button.SetFont(&font);
    button.SetNormalPieces({&l, &m, &r});
    button.SetCornerIcon(&icon);
    button.SetCornerText(u"3");
    button.SetExpansionImage(&expansion);
    button.SetExpansionText(u"BUY");
    button.SetExpansionWidths(40, 90);
    button.Resize(0, 0, 90, 40);
    RecordingGraphics hidden;
    button.Draw(hidden);
    for (const auto& call : hidden.Of(DrawCall::kImage))
        EXPECT_NE(call.image, &expansion); // not drawn at expansion alpha 0

    // Grow it fully: hover, then 20 updates of growth and 20 of fade-in.
    gMouseX = 5;
    gMouseY = 5;
    button.Resize(0, 0, 40, 40);
    button.Steps(21 + 41);
    ASSERT_NEAR(button.GetExpansionAlpha(), 1.0f, 1e-4);
    RecordingGraphics shown;
    button.Draw(shown);
    bool iconSeen = false;
    bool expansionSeen = false;
    for (const auto& call : shown.Of(DrawCall::kImage)) {
        if (call.image == &icon) {
            iconSeen = true;
            EXPECT_EQ(call.x, 90 - 20);
            EXPECT_EQ(call.y, -3);
        }
        if (call.image == &expansion) {
            expansionSeen = true;
            EXPECT_EQ(call.x, 10);
            EXPECT_EQ(call.y, 4);
        }
    }
    EXPECT_TRUE(iconSeen);
    EXPECT_TRUE(expansionSeen);
    std::vector<std::pair<std::u16string, int>> texts;
    for (const auto& call : shown.Of(DrawCall::kText))
        texts.emplace_back(call.text, call.x);
    const std::vector<std::pair<std::u16string, int>> expected = {
        {u"3", 90 - 10 - 3}, {u"->", 45 - 6}, {u"BUY", 10 + 20 - 9}, {u"", 0}};
    EXPECT_EQ(texts, expected);

    // Pressed, the row is drawn without tint, and so is the expansion image with it.
    button.SetState(true, true);
    RecordingGraphics pressed;
    button.Draw(pressed);
    expansionSeen = false;
    for (const auto& call : pressed.Of(DrawCall::kImage)) {
        EXPECT_FALSE(call.colorize);
        expansionSeen = expansionSeen || call.image == &expansion;
    }
    EXPECT_TRUE(expansionSeen);
}

TEST_F(CMyButtonTest, HiddenButtonIsDrawnOnlyInPlaceWhereverTheCallerHadTranslated) {
    SizedImage normal(80, 30);
    button.SetNormalImage(&normal);
    button.SetHide(true);
    RecordingGraphics g;
    g.mTranslateX = 500.0f;
    g.mTranslateY = 600.0f;
    button.Draw(g);
    EXPECT_TRUE(g.calls.empty());

    button.DrawInPlace(g);
    auto pictures = g.Of(DrawCall::kImage);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].translateX, 100);
    EXPECT_EQ(pictures[0].translateY, 200);
    EXPECT_EQ(g.mTranslateX, 500.0f);
    EXPECT_EQ(g.mTranslateY, 600.0f);
    EXPECT_TRUE(button.IsHide());
}

TEST_F(CMyButtonTest, DrawLabelAloneAtTheButtonsPlace) {
    StubFont font;
    button.SetFont(&font);
    button.SetLabel(u"OK");
    button.SetState(true, true);
    RecordingGraphics g;
    button.DrawLabel(g);
    auto texts = g.Of(DrawCall::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].translateX, 100);
    EXPECT_EQ(texts[0].x, 34 + 1);
    EXPECT_EQ(texts[0].y, 19 + 1);
    EXPECT_EQ(g.mTranslateX, 0.0f);
}

} // namespace
