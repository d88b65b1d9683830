// Scripted input on the real road: events injected through the window stand-in, the message
// path, the application's input queue and its widget manager, against the listener calls the
// widgets make.
#include "WidgetApp.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "CallLog.h"
#include "WidgetTestFont.h"

#include "framework/image/RubaImage.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/CheckboxListener.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/ListListener.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/ScrollbarWidget.h"
#include "framework/widgets/ScrollbuttonWidget.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/SliderListener.h"

using namespace widgettest;
using Platform::MouseButton;

namespace {

// These key numbers are what Board::OnKeyDown compares and what the tests feed to Press and Key.
// Shift is sent through Key, which takes a down or up state, because it has to stay held while
// another key is pressed.
constexpr int kKeyUp = 1;
constexpr int kKeyDown = 2;
constexpr int kKeyShift = 5;
constexpr int kKeyReturn = 7;
constexpr int kKeyLeft = 0;
constexpr int kKeyBackspace = 22;
constexpr int kKeyTab = 23;

// Gives the slider pictures of a known size without an image file. The pixel count is multiplied
// as int before the cast, which is enough for the 20 by 4 and 10 by 16 pictures made here.
std::unique_ptr<Ruba::RubaImage> GreySolid(int width, int height) {
    auto image = std::make_unique<Ruba::RubaImage>();
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height), 0xFFC0C0C0u);
    image->SetBits(pixels.data(), width, height);
    return image;
}

// The owner of the scene: a board covering the screen that listens to every widget on it,
// selects the list line that was clicked, and moves the selection with Up and Down while it
// has the focus.
class Board : public Ruba::Widget,
              public Ruba::ButtonListener,
              public Ruba::EditListener,
              public Ruba::ListListener,
              public Ruba::CheckboxListener,
              public Ruba::SliderListener {
public:
    // Wanting the focus is what lets a click on an empty part of the board take it, and the Up and
    // Down handling below depends on that. The log is held by reference, so it has to outlive the
    // board.
    explicit Board(CallLog& calls) : log(calls) { mWantsFocus = true; }

    void OnButtonPressCount(int id, int clicks) override {
        // The click count is part of the line, so a press of two clicks ("button press 1 2") can
        // be told from a second single press ("button press 1 1").
        log.Add("button press " + std::to_string(id) + " " + std::to_string(clicks));
    }
    void OnButtonRelease(int id) override { log.Add("button release " + std::to_string(id)); }
    void OnButtonEnter(int id) override { log.Add("button enter " + std::to_string(id)); }
    void OnButtonLeave(int id) override { log.Add("button leave " + std::to_string(id)); }
    void OnEditText(int id, const std::u16string& text) override {
        log.Add("edit return " + std::to_string(id) + " " + ToNarrow(text));
    }
    // The first entry takes letters only.
    bool AllowEditChar(int id, char16_t c) override {
        // Entries other than 2 accept everything. For entry 2, '4' (code 52) is in neither letter
        // range and is refused, while codes below 32 pass, a line break included; so this filter
        // is not what cuts a paste down to its first line.
        return id != 2 || c < 32 || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    }
    void OnListClick(int id, int line, int clicks) override {
        log.Add("list click " + std::to_string(id) + " " + std::to_string(line) + " " +
                std::to_string(clicks));
        // The selection changes here, in the owner, after the click has been logged. The list
        // pointer is null until SetUp fills it in, so no click may arrive before that.
        list->SetSelectedLine(line);
    }
    void OnCheckboxChanged(int id, bool checked) override {
        log.Add("checkbox " + std::to_string(id) + " " + (checked ? "on" : "off"));
    }
    void OnSliderChanged(int id, double value) override {
        // The value is logged as a whole percentage. Adding 0.5 before the cut keeps binary
        // fractions from losing a step: 0.29 * 100 comes out just under 29 and would otherwise be
        // logged as 28. This rounding suits values from 0 upwards.
        log.Add("slider " + std::to_string(id) + " " + std::to_string(static_cast<int>(value * 100 + 0.5)));
    }
    void OnKeyDown(int key) override {
        if (key == kKeyUp || key == kKeyDown) {
            const int step = key == kKeyDown ? 1 : -1;
            list->SetSelectedLine(list->GetSelectedLine() + step);
        }
        // The base class sees the arrow keys too, not just the keys this handler ignores.
        Widget::OnKeyDown(key);
    }

    CallLog& log;
    // Borrowed: the fixture owns the list and sets this pointer once the list exists.
    Ruba::ListWidget* list = nullptr;
};

class WidgetInputTest : public WidgetAppTest {
protected:
    void SetUp() override {
        WidgetAppTest::SetUp();
        // A failed ASSERT inside the base SetUp returns from that function alone, so the failure
        // has to be checked here before the application is used.
        if (HasFatalFailure())
            return;
        // The font comes first because the widgets below are handed a plain pointer to it, and the
        // fixture has to keep it alive while they use it.
        fonts = std::make_unique<WidgetFontFixture>(false);
        Ruba::RubaFont* font = fonts->font.get();
        board = std::make_unique<Board>(log);
        // With the board's corner at 0, 0, the bounds of its children are also screen positions:
        // the button at (10, 10, 60, 20) is hit by a click at 30, 20.
        board->Resize(0, 0, kWidth, kHeight);

        // The ids 1 to 7 are the only thing that tells the widgets apart in the listener calls, so
        // the expected log lines and AllowEditChar depend on them.
        button = std::make_unique<Ruba::ButtonWidget>(1, board.get());
        button->SetFont(font);
        button->SetLabel(u"OK");
        button->Resize(10, 10, 60, 20);

        letters = std::make_unique<Ruba::EditWidget>(2, board.get());
        letters->SetFont(font);
        letters->Resize(10, 40, 100, 16);
        other = std::make_unique<Ruba::EditWidget>(3, board.get());
        other->SetFont(font);
        other->Resize(120, 40, 100, 16);
        // The two directions are separate links; Tab follows the next one and Shift+Tab the
        // previous one, so both are set.
        letters->SetTabNext(other.get());
        other->SetTabPrevious(letters.get());

        list = std::make_unique<Ruba::ListWidget>(4, font, board.get());
        // The list and its bar need each other: the bar is built with the list, then the list is
        // given the bar. The list therefore has to be created first.
        scrollbar = std::make_unique<Ruba::ScrollbarWidget>(5, list.get());
        list->scrollbar = scrollbar.get();
        list->lineHeightOverride = 10;
        list->Resize(10, 70, 100, 58); // 5 lines shown
        scrollbar->ResizeScrollbar(110, 70, 12, 58);
        // Twenty lines with five shown leave 15 as the last scroll position, the furthest the
        // wheel test goes.
        for (int i = 0; i < 20; ++i)
            list->AddLine(u"LINE " + ToWide(std::to_string(i)), false);
        board->list = list.get();

        checkbox = std::make_unique<Ruba::Checkbox>(nullptr, nullptr, 6, board.get());
        checkbox->Resize(140, 70, 12, 12);
        // The slider gets plain pointers to both pictures. The fixture declares them before the
        // slider, so they are destroyed after it.
        track = GreySolid(20, 4);
        thumb = GreySolid(10, 16);
        slider = std::make_unique<Ruba::Slider>(track.get(), thumb.get(), 7, board.get());
        slider->Resize(140, 100, 110, 16); // the thumb travels 100 pixels

        for (Ruba::Widget* widget :
             std::vector<Ruba::Widget*>{button.get(), letters.get(), other.get(), list.get(), scrollbar.get(),
                                        checkbox.get(), slider.get()})
            board->AddWidget(widget);
        // The manager is given just the board; the other widgets are reached through it as its
        // children.
        app->Widgets().AddWidget(board.get());
        // One update runs with the scene in place, and whatever was logged while building it is
        // then dropped, so a script is compared with its own calls alone.
        Updates(1);
        log.Clear();
    }
    void TearDown() override {
        // The checks allow for a SetUp that stopped early. The manager holds a plain pointer to
        // the board, so the board has to be taken out before it is destroyed, and both must happen
        // before the base class takes the application down.
        if (app && board)
            app->Widgets().RemoveWidget(board.get());
        board.reset();
        WidgetAppTest::TearDown();
    }

    // Declared before the widgets so that it is destroyed after the board that refers to it.
    CallLog log;
    std::unique_ptr<WidgetFontFixture> fonts;
    std::unique_ptr<Board> board;
    std::unique_ptr<Ruba::ButtonWidget> button;
    std::unique_ptr<Ruba::EditWidget> letters;
    std::unique_ptr<Ruba::EditWidget> other;
    std::unique_ptr<Ruba::ListWidget> list;
    std::unique_ptr<Ruba::ScrollbarWidget> scrollbar;
    std::unique_ptr<Ruba::Checkbox> checkbox;
    std::unique_ptr<Ruba::RubaImage> track;
    std::unique_ptr<Ruba::RubaImage> thumb;
    std::unique_ptr<Ruba::Slider> slider;
};

TEST_F(WidgetInputTest, PointerScripts) {
    struct Case {
        const char* name;
        std::function<void(WidgetInputTest&)> script;
        std::vector<std::string> calls;
    };
    // The expected lists are complete and in order, so an extra call fails a case as much as a
    // missing one. In the last case the click lands 55 pixels into the track; taking off half the
    // thumb, 5, gives 50 of the 100 pixels of travel, logged as 50.
    const Case cases[] = {
        {"a click on the button",
         [](WidgetInputTest& t) {
             t.Click(30, 20);
             t.Move(200, 200);
         },
         {"button enter 1", "button press 1 1", "button release 1", "button leave 1"}},
        {"press, drag out and release outside: no click",
         [](WidgetInputTest& t) {
             t.Move(30, 20);
             t.Button(MouseButton::Left, true);
             // Leaving the button logs one leave; the further move outside adds nothing, and the
             // release out there brings no release call.
             t.Move(200, 200);
             t.Move(250, 220);
             t.Button(MouseButton::Left, false);
         },
         {"button enter 1", "button press 1 1", "button leave 1"}},
        {"press, out and back in, release: a click",
         [](WidgetInputTest& t) {
             t.Move(30, 20);
             t.Button(MouseButton::Left, true);
             t.Move(200, 200);
             // Back inside the button's 10..69 by 10..29, so the enter is logged again before the
             // release counts.
             t.Move(35, 15);
             t.Button(MouseButton::Left, false);
         },
         {"button enter 1", "button press 1 1", "button leave 1", "button enter 1", "button release 1"}},
        {"a double click: the second press comes as a press, then as a press of two clicks",
         [](WidgetInputTest& t) { t.DoubleClick(30, 20); },
         {"button enter 1", "button press 1 1", "button release 1", "button press 1 1", "button press 1 2",
          "button release 1"}},
        {"a right click on the button",
         [](WidgetInputTest& t) { t.Click(30, 20, MouseButton::Right); },
         {"button enter 1", "button press 1 1", "button release 1"}},
        // The window sends the second press of a double click first as a plain press, then
        // as the double click, which the check box does not count.
        {"a double click on the check box: two toggles",
         [](WidgetInputTest& t) { t.DoubleClick(145, 75); },
         {"checkbox 6 on", "checkbox 6 off"}},
        {"a click on a list line is reported; the owner selects it",
         [](WidgetInputTest& t) { t.Click(20, 70 + 4 + 25); },
         {"list click 4 2 1"}},
        {"slider drag: the thumb follows, every change reported, again at the release",
         [](WidgetInputTest& t) {
             t.Move(142, 108); // the thumb at value 0 spans 140..149
             t.Button(MouseButton::Left, true);
             // The thumb was caught 2 pixels from its left edge, so pointer 192 puts that edge at
             // 190, 50 of 100 pixels along. Pointer 400 is past the end and is held at 100, and
             // 500 changes nothing and logs nothing. The third line comes from the release.
             t.Move(192, 108);
             t.Move(400, 108);
             t.Move(500, 108);
             t.Button(MouseButton::Left, false);
         },
         {"slider 7 50", "slider 7 100", "slider 7 100"}},
        {"a click on the slider's track jumps there",
         [](WidgetInputTest& t) { t.Click(140 + 55, 108); },
         {"slider 7 50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so the scene is taken down and rebuilt even
        // for the first case. That way no focus, selection, pointer position or slider value
        // carries over from one case to the next.
        TearDown();
        SetUp();
        c.script(*this);
        EXPECT_EQ(log.calls, c.calls);
    }
    EXPECT_EQ(list->GetSelectedLine(), -1) << "the last scene is fresh";
}

TEST_F(WidgetInputTest, ListSelectionByMouseAndKeys) {
    Click(20, 70 + 4 + 25);
    EXPECT_EQ(list->GetSelectedLine(), 2);
    Click(300, 200); // the board takes the focus
    EXPECT_EQ(app->Widgets().GetFocusWidget(), board.get());
    Press(kKeyDown);
    Press(kKeyDown);
    Press(kKeyUp);
    EXPECT_EQ(list->GetSelectedLine(), 3);
    // The wheel over the list scrolls it five lines a notch, held to the end of the list.
    Move(20, 80);
    // The focus widget is offered the wheel before the widget under the pointer, and the board
    // still has the focus from the click above, so the focus is cleared to let the list get it.
    app->Widgets().SetFocus(nullptr);
    Wheel(-1);
    EXPECT_EQ(list->GetScrollPosition(), 5);
    // Three notches in a single event move the list from 5 to 10, the same five lines as one
    // notch.
    Wheel(-3);
    EXPECT_EQ(list->GetScrollPosition(), 10);
    Wheel(-1);
    EXPECT_EQ(list->GetScrollPosition(), 15);
    Wheel(1);
    EXPECT_EQ(list->GetScrollPosition(), 10);
    // Now the second line shown is line 11.
    Click(20, 70 + 4 + 15);
    EXPECT_EQ(list->GetSelectedLine(), 11);
    // The list takes the board's index as it comes, also past the first line; the frames
    // drawn meanwhile mark no line.
    Click(300, 200);
    for (int i = 0; i < 13; ++i)
        Press(kKeyUp);
    // 11 minus 13: neither the board nor the list stops the index at -1.
    EXPECT_EQ(list->GetSelectedLine(), -2);
    Press(kKeyDown);
    Press(kKeyDown);
    EXPECT_EQ(list->GetSelectedLine(), 0);
}

TEST_F(WidgetInputTest, TabAndFocus) {
    Click(20, 45);
    EXPECT_EQ(app->Widgets().GetFocusWidget(), letters.get());
    // The manager's pointer and the widget's own flag are separate records of the focus, so both
    // are checked.
    EXPECT_TRUE(letters->HasFocus());
    Press(kKeyTab);
    EXPECT_EQ(app->Widgets().GetFocusWidget(), other.get());
    // Shift is held across the Tab press, which turns the step round from the second entry to the
    // first.
    Key(kKeyShift, true);
    Press(kKeyTab);
    Key(kKeyShift, false);
    EXPECT_EQ(app->Widgets().GetFocusWidget(), letters.get());
    EXPECT_FALSE(other->HasFocus());
    // A click on something that does not want the focus leaves it where it is.
    Click(145, 75);
    EXPECT_EQ(app->Widgets().GetFocusWidget(), letters.get());
}

TEST_F(WidgetInputTest, TypingAndEditingKeys) {
    Click(20, 45);
    Type("hello");
    // The cursor goes from 5 to 3, the backspace removes the second l and leaves "helo" with the
    // cursor at 2, and the L goes in there: "heLlo" with the cursor at 3.
    Press(kKeyLeft);
    Press(kKeyLeft);
    Press(kKeyBackspace);
    Type("L");
    Press(kKeyReturn);
    EXPECT_EQ(letters->GetText(), u"heLlo");
    EXPECT_EQ(letters->GetCursor(), 3);
    // Digits are not letters: the first entry refuses them.
    Type("42");
    EXPECT_EQ(letters->GetText(), u"heLlo");
    // Select back to the start with Shift+Home and copy. Undo takes back the backspace and the
    // letter typed right after it, one run of editing.
    Key(kKeyShift, true);
    // Key 94 is Home. With Shift held it selects from the cursor at 3 back to 0, which is the
    // "heL" that ends up on the clipboard.
    Press(94);
    Key(kKeyShift, false);
    // The copy has to come before the undo, which turns the L back into the l; the clipboard keeps
    // the earlier text.
    Control('c');
    Control('z');
    EXPECT_EQ(letters->GetText(), u"hello");
    EXPECT_EQ(log.calls, std::vector<std::string>{"edit return 2 heLlo"});
    EXPECT_EQ(app->GetClipboardText(), u"heL");
}

// The literal is split after each escape because the letters c and d are hexadecimal digits and
// would otherwise be read as part of it. The bytes are UTF-8 for one two-byte and one three-byte
// character.
TEST_F(WidgetInputTest, PastingTextFromOutsideKeepsWhatTheEntryAllows) {
    // Another program put text with characters the single-byte clipboard cannot carry.
    Platform::injectClipboardText("ab\xD0\x96"
                                  "c\xE2\x82\xAC"
                                  "d\nsecond line");
    Click(20, 45);
    Control('v');
    EXPECT_EQ(letters->GetText(), u"abcd") << "letters only, the first line only";
    Click(130, 45);
    Control('v');
    // Each foreign character arrives as one question mark, however many bytes it had. The first
    // entry refuses the question mark as it does digits, which is why it ends up with "abcd".
    EXPECT_EQ(other->GetText(), u"ab?c?d") << "an entry without a set takes what arrives";
}

TEST_F(WidgetInputTest, AModalDialogBlocksTheWidgetsUnderIt) {
    Click(20, 45);
    // Allocated with new because the manager takes the dialog over and deletes it later; the test
    // must not delete it.
    auto* dialog = new Ruba::Dialog(nullptr, nullptr, 1, true, u"SURE", u"", u"", 2);
    dialog->SetButtonFont(fonts->font.get());
    dialog->SetHeaderFont(fonts->font.get());
    dialog->SetLinesFont(fonts->font.get());
    dialog->Resize(160, 120, 150, 100);
    app->Widgets().AddDialog(1, dialog);
    EXPECT_EQ(app->Widgets().GetFocusWidget(), nullptr) << "the entry under it lost the focus";

    // The same positions that work in the other tests: the button, the entry that had the focus,
    // the check box and the wheel.
    Click(30, 20);
    Type("abc");
    DoubleClick(145, 75);
    Wheel(-1);
    Updates(3);
    EXPECT_EQ(log.calls, std::vector<std::string>{});
    EXPECT_EQ(letters->GetText(), u"");
    EXPECT_EQ(list->GetScrollPosition(), 0);

    // The dialog's own button answers; without a dialog listener it closes the dialog.
    Ruba::DialogButton* ok = dialog->GetButton1();
    // The button's bounds serve as screen positions as they are, without adding the dialog's 160,
    // 120.
    const IntRect okRect = ok->GetBounds();
    Click(okRect.x + 5, okRect.y + 5);
    EXPECT_EQ(app->Widgets().GetDialog(1), nullptr);
    EXPECT_EQ(app->Widgets().GetFocusWidget(), letters.get()) << "the focus comes back";
    // The dialog has already left the manager's table, but the object is deleted here, so neither
    // dialog nor ok may be used from this point on.
    app->RunDeferredDeletes();

    // The input that was blocked above now gets through, which shows that the block ended with the
    // dialog.
    Click(30, 20);
    Type("abc");
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"button enter 1", "button press 1 1", "button release 1"}));
    EXPECT_EQ(letters->GetText(), u"abc");
}

TEST_F(WidgetInputTest, ScrollArrowsRepeatOnTheVirtualClock) {
    // Hold the down arrow of the scroll bar through the real main loop, release it at the
    // 40th update, stop at the 45th.
    for (int i = 0; i < 30; ++i)
        list->AddLine(u"MORE", false);
    // The arrow's bounds are relative to the scroll bar, so the bar's own position, 110, 70, is
    // added for the pointer. The added lines bring the list to 50, so the end of the list does not
    // stop the repeat.
    const IntRect arrow = scrollbar->GetDownButton()->GetBounds();
    Move(110 + arrow.x + 5, 70 + arrow.y + 5);
    Button(MouseButton::Left, true);
    ASSERT_EQ(list->GetScrollPosition(), 1) << "one line at the press";
    std::vector<double> positions;
    // The count restarts so that the update numbers in the callback run from 1 inside the main
    // loop.
    app->updates = 0;
    app->onUpdate = [&](int update) {
        // The position is recorded before the release is injected, so entry 40 still belongs to
        // the held button.
        positions.push_back(list->GetScrollPosition());
        if (update == 40)
            Platform::injectMouseButton(app->Handle(), MouseButton::Left, false);
    };
    app->stopAfterUpdates = 45;
    const uint32_t started = Platform::multimediaTimeMs();
    app->RunMainLoop();
    // Subtracting unsigned values stays right even if the millisecond counter wraps. 440 is 44
    // steps of 10 ms.
    EXPECT_GE(Platform::multimediaTimeMs() - started, 440u) << "the virtual clock ran the updates";
    ASSERT_EQ(positions.size(), 45u);
    std::vector<double> expected;
    for (int update = 1; update <= 45; ++update)
        expected.push_back(update < 25 ? 1 : update <= 40 ? 1 + (update - 24) : 17);
    EXPECT_EQ(positions, expected);
}

} // namespace
