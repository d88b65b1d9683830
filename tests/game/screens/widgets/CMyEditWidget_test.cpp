#include <gtest/gtest.h>

#include "ClipRecordingGraphics.h"

#include <string>
#include <vector>

#include "game/screens/widgets/CMyEditWidget.h"

using screentest::ClippedCall;
using screentest::ClipRecordingGraphics;
using screentest::MetricFont;

namespace {

// The entry with its caret, selection and focus set by the test as editing would set them.
class TestEdit : public Ruba::CMyEditWidget {
public:
    TestEdit() : CMyEditWidget(1, nullptr) {}
    void Place(int cursor, int anchor, int firstVisible, bool caretOn, bool focus) {
        mCursor = cursor;
        mAnchor = anchor;
        mFirstVisible = firstVisible;
        mCaretOn = caretOn;
        mHasFocus = focus;
    }
};

class CMyEditWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        edit.SetImageFont(&font);
        // A widget of 200 x 40: the text's top is (40 - 20) / 2 = 10, its baseline 25.
        edit.Resize(0, 0, 200, 40);
        edit.SetColor(2, Color(10, 20, 30, 255));
        edit.SetColor(3, Color(40, 50, 60, 255));
        edit.SetColor(4, Color(70, 80, 90, 255));
    }

    MetricFont font;
    TestEdit edit;
};

TEST_F(CMyEditWidgetTest, MeasuresWithTheImageFontSoClicksFollowIt) {
    EXPECT_EQ(edit.GetTextWidth(u"abcd"), 40);
    edit.SetText(u"abcdef", true);
    // With 10-pixel characters a click at x 37 lies past the middle of the third one (+5).
    EXPECT_EQ(edit.GetCharIndexAt(37, 0), 3);

    Ruba::CMyEditWidget bare(2, nullptr);
    EXPECT_EQ(bare.GetTextWidth(u"abcd"), 0);
    EXPECT_FALSE(bare.CanMeasureText());
    ClipRecordingGraphics graphics;
    bare.Draw(graphics);
    EXPECT_TRUE(graphics.calls.empty());
}

// The second pass: where its band lies and what it draws, for the caret and selection cases.
TEST_F(CMyEditWidgetTest, SecondPassBandFollowsCaretAndSelection) {
    struct Case {
        const char* what;
        int cursor;
        int anchor;
        int firstVisible;
        bool caretOn;
        bool focus;
        int bandX;
        int bandWidth;
        bool filled;
    };
    const Case cases[] = {
        {"caret shown is two pixels wide", 3, -1, 0, true, true, 34, 2, true},
        {"caret hidden has no width", 3, -1, 0, false, true, 36, 0, true},
        {"anchor at the caret counts as no selection", 3, 3, 0, true, true, 34, 2, true},
        {"selection from 1 to 4", 4, 1, 0, true, true, 14, 30, true},
        {"selection backwards, caret hidden", 1, 4, 0, false, true, 16, 28, true},
        {"scrolled view measures from the first visible", 5, -1, 2, true, true, 34, 2, true},
        {"without focus nothing is filled", 4, 1, 0, true, false, 14, 30, false},
        {"a caret beyond the width is held at width - 8", 30, -1, 0, true, true, 196, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edit.SetText(std::u16string(30, u'x'), true);
        edit.Place(c.cursor, c.anchor, c.firstVisible, c.caretOn, c.focus);
        ClipRecordingGraphics graphics;
        edit.Draw(graphics);

        const auto texts = graphics.Of(ClippedCall::kText);
        ASSERT_EQ(texts.size(), 2u);
        // Pass 1: the inner strip, in the text colour.
        EXPECT_EQ(texts[0].clip, IntRect(4, 0, 192, 40));
        EXPECT_EQ(texts[0].color, Color(10, 20, 30, 255));
        // Pass 2: the band, one font height tall at the text's top.
        EXPECT_EQ(texts[1].clip, IntRect(c.bandX, 10, c.bandWidth, 20));
        const auto fills = graphics.Of(ClippedCall::kFill);
        if (c.filled) {
            ASSERT_EQ(fills.size(), 1u);
            EXPECT_EQ(fills[0].color, Color(40, 50, 60, 255));
            EXPECT_EQ(texts[1].color, Color(70, 80, 90, 255));
        } else {
            EXPECT_TRUE(fills.empty());
            EXPECT_EQ(texts[1].color, Color(10, 20, 30, 255));
        }
        for (const auto& text : texts) {
            EXPECT_EQ(text.x, 4);
            EXPECT_EQ(text.y, 25);
            EXPECT_EQ(text.text.size(), 30u - static_cast<size_t>(c.firstVisible));
        }
        // No background and no outline, whatever the framework entry would draw.
        EXPECT_TRUE(graphics.Of(ClippedCall::kOutline).empty());
    }
}

TEST_F(CMyEditWidgetTest, PasswordEntryMeasuresAndDrawsThePasswordCharacters) {
    edit.SetText(u"secret", true);
    edit.SetPasswordChar(u'*');
    edit.Place(2, 5, 0, true, true);
    ClipRecordingGraphics graphics;
    edit.Draw(graphics);
    const auto texts = graphics.Of(ClippedCall::kText);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, u"******");
    EXPECT_EQ(texts[1].clip, IntRect(24, 10, 30, 20));
}

TEST_F(CMyEditWidgetTest, EveryColourTakesTheEntryOpacityAsItsAlpha) {
    edit.SetColor(2, Color(10, 20, 30, 17));
    edit.SetText(u"ab", true);
    edit.Place(0, 2, 0, true, true);
    edit.SetOpacity(0.5f);
    ClipRecordingGraphics graphics;
    edit.Draw(graphics);
    for (const auto& call : graphics.calls)
        EXPECT_EQ(call.color.alpha, 127);
    // The clips of the passes do not leak into the caller's context.
    EXPECT_EQ(graphics.GetClipRect(), IntRect(0, 0, 1024, 768));
}

} // namespace
