/*
 * Checks what the list and scrollbar widgets draw by running their Draw against a context that
 * logs calls instead of painting. The fixture fills a list with ten lines, sizes it to show four
 * and gives its colour slots recognisable values; the list tests then change some state, draw into
 * a fresh log and compare the entries of one kind. Expected coordinates follow from the fixed font
 * metrics: 10 pixels a character, 20 high, ascent 15. The scrollbar test needs no fixture and
 * builds its own widgets.
 */
#include <gtest/gtest.h>

#include "ClipRecordingGraphics.h"

#include <string>
#include <vector>

#include "game/screens/widgets/CMyListWidget.h"
#include "game/screens/widgets/CScrollbarWidget.h"

using screentest::BlankImage;
using screentest::ClippedCall;
using screentest::ClipRecordingGraphics;
using screentest::MetricFont;

namespace {

// Opens up inherited state, so a test can put the pointer on a line without mouse events and
// shorten the colour table.
class TestList : public Ruba::CMyListWidget {
public:
    explicit TestList(Ruba::ImageFont* font) : CMyListWidget(1, font, nullptr) {}
    void SetHilite(int line) { mHiliteLine = line; }
    void KeepColors(size_t count) { mColors.resize(count); }
};

class CMyListWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 10; ++i)
            list.AddLine(u"line" + std::u16string(1, static_cast<char16_t>(u'0' + i)), false);
        // 80 pixels inside: a page of four 20-pixel lines.
        list.Resize(0, 0, 100, 88);
        // The channels repeat the slot's index, so a wrong colour in a failure names the slot it
        // came from. Slot 1 has alpha 200 so that scaling it by an opacity differs from replacing
        // it.
        list.SetColor(1, Color(1, 1, 1, 200));
        list.SetColor(2, Color(2, 2, 2, 255));
        list.SetColor(3, Color(3, 3, 3, 255));
        list.SetColor(4, Color(4, 4, 4, 255));
        list.SetColor(5, Color(5, 5, 5, 255));
    }
    // Uses a new context for every call, so counts do not add up across the steps of a test.
    std::vector<ClippedCall> Draw() {
        ClipRecordingGraphics graphics;
        list.Draw(graphics);
        return graphics.calls;
    }
    static std::vector<ClippedCall> Only(const std::vector<ClippedCall>& calls, ClippedCall::Kind kind) {
        std::vector<ClippedCall> out;
        for (const auto& call : calls)
            if (call.kind == kind)
                out.push_back(call);
        return out;
    }

    // Must stay above list, which takes its address: members are built in this order and destroyed
    // in reverse, so the font outlives the list.
    MetricFont font;
    TestList list{&font};
};

TEST_F(CMyListWidgetTest, LinesAreAsTallAsTheImageFontAndScrollByFractions) {
    EXPECT_EQ(list.GetLineHeight(), 20);
    EXPECT_EQ(list.lineHeightOverride, -1);
    EXPECT_DOUBLE_EQ(list.GetPageSize(), 4.0);

    list.OnScrolled(1, 0.5);
    const auto texts = Only(Draw(), ClippedCall::kText);
    // From line 0 to line 0 + 4 + 1, the first half above the clip.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0].text, u"line0");
    EXPECT_EQ(texts[0].y, 15 - 10 + 4);
    EXPECT_EQ(texts[1].y, 15 + 10 + 4);
    EXPECT_EQ(texts[5].text, u"line5");
    for (const auto& text : texts)
        EXPECT_EQ(text.clip, IntRect(4, 4, 92, 80));

    // A fixed item height centres the text in it.
    list.lineHeightOverride = 30;
    list.OnScrolled(1, 0.0);
    const auto tall = Only(Draw(), ClippedCall::kText);
    EXPECT_EQ(tall[2].y, 15 + 60 + 4 + 5);
}

TEST_F(CMyListWidgetTest, SelectionBarIsTheImageCentredOrAFilledBar) {
    list.SetSelectedLine(1);
    list.colorAlpha = 0.5f;

    const auto filled = Draw();
    const auto fills = Only(filled, ClippedCall::kFill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].x, 0);
    EXPECT_EQ(fills[0].y, 24);
    EXPECT_EQ(fills[0].width, 100);
    EXPECT_EQ(fills[0].height, 20);
    // The bar's clip has no side inset, unlike the text's, which starts at x 4 and is 92 wide.
    EXPECT_EQ(fills[0].clip, IntRect(0, 4, 100, 80));
    // Opacity scales the slot's alpha and the result is truncated: 255 x 0.5 = 127.5 becomes 127.
    EXPECT_EQ(fills[0].color, Color(4, 4, 4, 127));

    BlankImage bar(60, 16);
    list.selectionImage = &bar;
    const auto drawn = Draw();
    EXPECT_TRUE(Only(drawn, ClippedCall::kFill).empty());
    const auto images = Only(drawn, ClippedCall::kImage);
    ASSERT_EQ(images.size(), 1u);
    // Centred across the list: (100 - 60) / 2 = 20.
    EXPECT_EQ(images[0].x, 20);
    EXPECT_EQ(images[0].y, 24 + 5);
    EXPECT_TRUE(images[0].colorize);
    EXPECT_EQ(images[0].color, Color(255, 255, 255, 127));
    // The text after the image is drawn untinted.
    for (const auto& text : Only(drawn, ClippedCall::kText))
        EXPECT_FALSE(text.colorize);

    // With the flag, the line under the pointer gets a bar too.
    list.SetHilite(3);
    list.hiliteDrawnAsSelection = true;
    EXPECT_EQ(Only(Draw(), ClippedCall::kImage).size(), 2u);
}

TEST_F(CMyListWidgetTest, TextColourByLineState) {
    list.SetSelectedLine(1);
    list.SetHilite(2);
    list.SetLineColor(0, Color(9, 9, 9, 255));
    auto texts = Only(Draw(), ClippedCall::kText);
    EXPECT_EQ(texts[0].color, Color(9, 9, 9, 255));
    EXPECT_EQ(texts[1].color, Color(5, 5, 5, 255));
    EXPECT_EQ(texts[2].color, Color(3, 3, 3, 255));

    // Five colours or fewer: the selected line keeps its own colour.
    list.KeepColors(5);
    texts = Only(Draw(), ClippedCall::kText);
    EXPECT_EQ(texts[1].color, list.GetLineColors()[1]);
    EXPECT_EQ(texts[2].color, Color(3, 3, 3, 255));
}

TEST_F(CMyListWidgetTest, JustificationAndOutline) {
    struct Case {
        int justification;
        int x;
    };
    // "line0" is 50 pixels wide in a list of 100.
    for (const Case& c : {Case{0, 4}, Case{1, 25}, Case{2, 46}, Case{-1, 46}}) {
        // Left is the inset of 4, centre (100 - 50) / 2 = 25 and right 100 - 50 - 4 = 46; -1 lands
        // where 2 does.
        list.justification = c.justification;
        EXPECT_EQ(Only(Draw(), ClippedCall::kText)[0].x, c.x) << c.justification;
    }
    list.colorAlpha = 0.5f;
    auto outlines = Only(Draw(), ClippedCall::kOutline);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].width, 99);
    EXPECT_EQ(outlines[0].height, 87);
    EXPECT_EQ(outlines[0].color, Color(1, 1, 1, 100));
    list.drawOutline = false;
    EXPECT_TRUE(Only(Draw(), ClippedCall::kOutline).empty());
}

TEST(CScrollbarWidget, ThumbIsTheImageAlongTheWholeBar) {
    BlankImage thumb(20, 30);
    Ruba::CScrollbarWidget bar(1, nullptr, &thumb);
    bar.Resize(0, 0, 20, 210);
    EXPECT_EQ(bar.GetThumbSize(), 30);
    // The track is the bar's full height, which leaves the thumb 210 - 30 = 180 pixels to travel.
    EXPECT_EQ(bar.GetTrackSize(), 210);

    struct Case {
        double maximum;
        double page;
        double value;
        int position;
    };
    const Case cases[] = {
        {10, 4, 3, 90},                 // (210 - 30) x 3 / 6
        {10, 4, 6, 180},                // at the end
        {10, 4, 99, 180}, {3, 4, 2, 0}, // everything fits: at the top, whatever the value asked
        {13, 4, 1, 20},                 // 180 / 9 = 20
    };
    for (const Case& c : cases) {
        // One bar serves all the cases, so each sets all three. The value goes last because its
        // upper bound, maximum - page, depends on the other two: 99 is held at 10 - 4 = 6.
        bar.SetMaxValue(c.maximum);
        bar.SetPageSize(c.page);
        bar.SetValue(c.value);
        ClipRecordingGraphics graphics;
        bar.Draw(graphics);
        ASSERT_EQ(graphics.calls.size(), 1u);
        EXPECT_EQ(graphics.calls[0].y, c.position) << c.maximum << " " << c.value;
        EXPECT_EQ(graphics.calls[0].x, 0);
        EXPECT_FALSE(graphics.calls[0].colorize);
        EXPECT_EQ(bar.IsDisabled(), c.maximum <= c.page);
    }

    bar.alpha = 0.25f;
    ClipRecordingGraphics faded;
    bar.Draw(faded);
    ASSERT_EQ(faded.calls.size(), 1u);
    EXPECT_TRUE(faded.calls[0].colorize);
    EXPECT_EQ(faded.calls[0].color, Color(255, 255, 255, 63));
    // Tinting has to be off again after the draw, or later images in the same context would be
    // faded too.
    EXPECT_FALSE(faded.GetColorizeImages());

    Ruba::CScrollbarWidget bare(2, nullptr, nullptr);
    bare.Resize(0, 0, 20, 100);
    ClipRecordingGraphics none;
    bare.Draw(none);
    EXPECT_TRUE(none.calls.empty());
}

} // namespace
