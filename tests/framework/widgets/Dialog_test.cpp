// The dialog: its buttons by mode, their layout, the shared colour table, dragging,
// closing by a button, and its preferred height.
#include <gtest/gtest.h>

#include "WidgetWindow.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "CallLog.h"
#include "RecordingListeners.h"
#include "WidgetTestFont.h"

#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"

using Ruba::Dialog;
using Ruba::WidgetManager;

namespace {

// The fixture gives each test an 800 x 600 manager, and the tests put dialogs into it in two ways.
// A dialog held as a local goes in with AddWidget and must be taken out before its scope ends,
// because locals die before TearDown runs. A dialog made with new goes in with AddDialog, and the
// manager deletes it in UpdateFrame after it closes. Clicks travel through the manager to a button
// and from there to the dialog, which either closes or tells its listener.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { manager.SetScreenArea(IntRect(0, 0, 800, 600), IntRect(0, 0, 800, 600)); }
    void TearDown() override { manager.RemoveAllChildren(false, false); }

    // Clicks the middle of a widget.
    void Click(const Ruba::Widget* widget) {
        // The bounds serve directly as mouse coordinates because a dialog's buttons are placed in
        // manager coordinates. The second button of a 300 x 200 dialog at (100, 100) is at (254,
        // 252), 122 x 24, so the click lands on (315, 264).
        const IntRect r = widget->GetBounds();
        manager.HandleMouseMove(r.x + r.width / 2, r.y + r.height / 2);
        manager.HandleMouseDown(r.x + r.width / 2, r.y + r.height / 2, 1);
        manager.HandleMouseUp(r.x + r.width / 2, r.y + r.height / 2, 1);
    }

    // Stays empty unless a test attaches a listener that writes to it.
    CallLog log;
    WidgetManager manager{nullptr};
};

// A mode without a button returns null from the getter, so the collected labels check the number
// of buttons as well as their texts. The text "Close" is passed in every case but becomes a label
// only in mode 3; modes 0 and 7 have no buttons.
TEST_F(DialogTest, ButtonsByMode) {
    struct Case {
        int mode;
        std::vector<std::u16string> labels; // of button 1000, then 1001
    };
    const Case cases[] = {
        {1, {u"YES", u"NO"}}, {2, {u"OK", u"CANCEL"}}, {3, {u"Close"}}, {0, {}}, {7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Dialog dialog(nullptr, nullptr, 1, false, u"Head", u"Body", u"Close", c.mode);
        std::vector<std::u16string> labels;
        if (dialog.GetButton1()) {
            EXPECT_EQ(dialog.GetButton1()->GetId(), 1000);
            labels.push_back(dialog.GetButton1()->GetLabel());
        }
        if (dialog.GetButton2()) {
            EXPECT_EQ(dialog.GetButton2()->GetId(), 1001);
            labels.push_back(dialog.GetButton2()->GetLabel());
        }
        EXPECT_EQ(labels, c.labels);
    }
}

TEST_F(DialogTest, ButtonsAreLaidOutAlongTheBottomInManagerCoordinates) {
    Dialog two(nullptr, nullptr, 1, false, u"", u"", u"", 2);
    two.Resize(100, 50, 300, 200);
    // (300 - 24 - 24 - 8) / 2 = 122 wide, the second 130 pixels right of the first.
    EXPECT_EQ(two.GetButton1()->GetBounds(), IntRect(124, 50 + 200 - 24 - 24, 122, 24));
    EXPECT_EQ(two.GetButton2()->GetBounds(), IntRect(254, 202, 122, 24));

    Dialog one(nullptr, nullptr, 2, false, u"", u"", u"Go", 3);
    one.SetContentInsets(2, 0, 3, 4);
    one.Resize(0, 0, 200, 100);
    // The insets come on top of the fixed margin of 24: x is 24 + 2 = 26, y is 48 because 4 more
    // is kept free at the bottom, and the width loses 2 and 3, leaving 147.
    EXPECT_EQ(one.GetButton1()->GetBounds(), IntRect(26, 100 - 24 - 4 - 24, 200 - 24 - 3 - 2 - 24, 24));

    // The buttons join the manager with the dialog, above it, and leave with it.
    manager.AddWidget(&two);
    EXPECT_TRUE(manager.ContainsWidget(two.GetButton1()));
    EXPECT_TRUE(manager.IsDrawnBefore(&two, two.GetButton1()));
    {
        Dialog other(nullptr, nullptr, 3, false, u"", u"", u"", 0);
        manager.AddWidget(&other);
        // The other dialog was added later and so lies above. Raising must bring the buttons
        // along, or they would end up behind their own dialog.
        manager.RaiseToTop(&two);
        EXPECT_TRUE(manager.IsDrawnBefore(&other, &two));
        EXPECT_TRUE(manager.IsDrawnBefore(&two, two.GetButton1()));
        EXPECT_TRUE(manager.IsDrawnBefore(&two, two.GetButton2()));
        manager.RemoveWidget(&other);
    }
    manager.RemoveWidget(&two);
    EXPECT_FALSE(manager.ContainsWidget(two.GetButton1()));
    EXPECT_FALSE(manager.ContainsWidget(two.GetButton2()));
}

// The order matters here: the plain dialog has to be made first, since making it is what changes
// the shared table.
TEST_F(DialogTest, APlainDialogTurnsTheLabelsBlackForEveryDialogAfterIt) {
    const Color black(0, 0, 0, 255);
    auto buttonImage = std::make_unique<Ruba::RubaImage>();
    std::vector<uint32_t> pixels(30 * 20, 0xFF808080u);
    buttonImage->SetBits(pixels.data(), 30, 20);

    Dialog plain(nullptr, nullptr, 1, false, u"", u"", u"", 2);
    EXPECT_EQ(plain.GetColor(3), black) << "plain buttons get black labels";
    EXPECT_EQ(plain.GetButton1()->GetColor(0), black);
    EXPECT_EQ(plain.GetButtonHeight(), 24);

    // The shared table keeps the change: a dialog made afterwards with a button image starts
    // from black labels too, while the other colours stay as they were.
    Dialog pictured(nullptr, buttonImage.get(), 2, false, u"", u"", u"", 2);
    EXPECT_EQ(pictured.GetColor(3), black);
    EXPECT_EQ(pictured.GetColor(4), black);
    EXPECT_EQ(pictured.GetButton2()->GetColor(1), black);
    EXPECT_EQ(pictured.GetColor(1), Color(255, 255, 0, 255));
    EXPECT_EQ(pictured.GetColor(5), Color(80, 80, 80, 255));
    // The button takes the height of its image, 20, in place of the default 24.
    EXPECT_EQ(pictured.GetButtonHeight(), 20);
    // Each colour fills three ints, so entries 9 to 14 are colours 3 and 4, both black now.
    const int* defaults = Dialog::DefaultColors();
    for (int i = 9; i < 15; ++i)
        EXPECT_EQ(defaults[i], 0) << i;

    // Colours 3 and 4 go on to the buttons.
    pictured.SetColor(3, Color(1, 2, 3));
    pictured.SetColor(4, Color(4, 5, 6));
    EXPECT_EQ(pictured.GetButton1()->GetColor(0), Color(1, 2, 3));
    EXPECT_EQ(pictured.GetButton2()->GetColor(1), Color(4, 5, 6));
}

TEST_F(DialogTest, DraggingStaysWithinEightPixelsOfTheScreen) {
    Dialog dialog(nullptr, nullptr, 1, false, u"", u"", u"", 0);
    dialog.Resize(300, 200, 200, 100);
    manager.AddWidget(&dialog);
    // The press is 10 pixels in from the dialog's left and top edges, and the drag keeps that
    // offset: the pointer at (330, 240) puts the corner at (320, 230).
    manager.HandleMouseDown(310, 210, 1);
    EXPECT_TRUE(dialog.IsDragging());
    manager.HandleMouseMove(330, 240);
    EXPECT_EQ(dialog.GetBounds(), IntRect(320, 230, 200, 100));
    manager.HandleMouseMove(-500, 240);
    // Unheld, x would be -500 - 10 = -510.
    EXPECT_EQ(dialog.GetX(), -8);
    manager.HandleMouseMove(100, 5000);
    // The lower limit applies to the bottom edge: 600 + 8 = 608, so y stops at 508.
    EXPECT_EQ(dialog.GetY() + dialog.GetHeight(), 608);
    manager.HandleMouseUp(100, 5000, 1);
    EXPECT_FALSE(dialog.IsDragging());
    // A double press does not start a drag.
    manager.HandleMouseDown(dialog.GetX() + 20, dialog.GetY() + 20, 2);
    EXPECT_FALSE(dialog.IsDragging());
    manager.HandleMouseUp(dialog.GetX() + 20, dialog.GetY() + 20, 2);
    manager.RemoveWidget(&dialog);
}

TEST_F(DialogTest, AButtonReleasedWithoutAListenerClosesTheDialog) {
    auto* dialog = new Dialog(nullptr, nullptr, 9, true, u"", u"", u"", 2);
    dialog->Resize(100, 100, 300, 200);
    manager.AddDialog(9, dialog);
    Click(dialog->GetButton2());
    EXPECT_EQ(manager.GetDialog(9), nullptr);
    // Without a listener the id 1001 is not stored as the result. Reading it is still valid
    // because the closed dialog lives until UpdateFrame.
    EXPECT_EQ(dialog->GetResult(), INT_MAX);
    EXPECT_EQ(manager.GetModalWidget(), nullptr);
    manager.UpdateFrame(); // deletes it
}

TEST_F(DialogTest, WithAListenerTheButtonsAreReportedAndSetTheResult) {
    // The dialog keeps a pointer to this local, which outlives it: UpdateFrame deletes the dialog
    // before the test ends.
    RecordingDialogListener listener(log);
    auto* dialog = new Dialog(nullptr, nullptr, 4, true, u"", u"", u"", 1);
    dialog->SetDialogListener(&listener);
    dialog->Resize(100, 100, 300, 200);
    manager.AddDialog(4, dialog);
    Click(dialog->GetButton1());
    EXPECT_EQ(log.calls, (std::vector<std::string>{"dialog press 4 1000", "dialog release 4 1000"}));
    EXPECT_EQ(dialog->GetResult(), 1000);
    EXPECT_EQ(manager.GetDialog(4), dialog) << "the listener decides when it closes";
    // Any other id closes it.
    dialog->OnButtonRelease(55);
    EXPECT_EQ(manager.GetDialog(4), nullptr);
    manager.UpdateFrame();
}

TEST_F(DialogTest, PreferredHeight) {
    widgettest::WidgetWindow window(64, 32);
    widgettest::WidgetFontFixture fonts;
    Dialog full(nullptr, nullptr, 1, false, u"HEAD", u"ONE TWO THREE FOUR FIVE SIX", u"FOOT", 2);
    Dialog bare(nullptr, nullptr, 2, false, u"HEAD", u"ONE TWO THREE FOUR FIVE SIX", u"", 0);
    Dialog empty(nullptr, nullptr, 3, false, u"", u"", u"", 0);
    const int width = 100;
    // The result is dropped; the call comes first because the fonts it measures with are read from
    // the dialog next.
    bare.GetPreferredHeight(width);
    Ruba::RubaFont* font = bare.GetLinesFont();
    ASSERT_NE(font, nullptr);
    Ruba::Graphics measure;
    measure.SetFont(font);
    // The expected height is measured separately, with the text wrapped at 100 - 48 - 4 = 48
    // pixels.
    const int lines =
        measure.GetWordWrappedHeight(u"ONE TWO THREE FOUR FIVE SIX", width - 48 - 4, font->GetHeight());
    const int ascent = bare.GetHeaderFont()->GetAscent();
    EXPECT_GT(lines, font->GetHeight()) << "the lines wrap";
    // The 48 is the margin of 24 above and below; the header adds its ascent and a gap of 10.
    // Without footer or buttons nothing follows the lines.
    EXPECT_EQ(bare.GetPreferredHeight(width), 48 + ascent + 10 + lines);
    const int fullHeight = full.GetPreferredHeight(width);
    ASSERT_NE(full.GetHeaderFont(), nullptr);
    // The footer adds a gap of 8 and one line in the header font, and the button row adds its
    // height of 24 with 8 on either side.
    EXPECT_EQ(fullHeight, 48 + ascent + 10 + lines + 8 + full.GetHeaderFont()->GetHeight() + 8 + 24 + 8);
    // Empty texts bring no gaps with them, so only the two margins remain.
    EXPECT_EQ(empty.GetPreferredHeight(width), 48);
}

} // namespace
