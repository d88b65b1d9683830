// The text entry: editing keys, selection, clipboard, undo, limits, the password character,
// refusals by its listener, clicks, scrolling and the caret.
#include <gtest/gtest.h>

#include "WidgetWindow.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CallLog.h"
#include "RecordingListeners.h"
#include "WidgetTestFont.h"

#include "framework/util/Clipboard.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/WidgetManager.h"

using Ruba::EditWidget;
using Ruba::WidgetManager;

namespace {

// An entry 200 x 20 at (10, 10) with the focus; glyphs are 4 pixels apart.
class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager.SetScreenArea(IntRect(0, 0, 400, 300), IntRect(0, 0, 400, 300));
        edit.SetFont(fonts.font.get());
        edit.Resize(10, 10, 200, 20);
        manager.AddWidget(&edit);
        manager.SetFocus(&edit);
    }
    void TearDown() override { manager.RemoveAllChildren(false, false); }

    // Runs a script of space-separated steps: "t=abc" types, "left", "right", "home", "end",
    // "bs", "del", "ret" press keys, "S-" and "C-" hold Shift or Control around a key, "^c",
    // "^x", "^v", "^z" are Control with a letter (key and character).
    void Run(const std::string& script) {
        static const std::map<std::string, int> keys = {{"left", 0}, {"right", 3}, {"home", 94}, {"end", 93},
                                                        {"bs", 22},  {"del", 95},  {"ret", 7}};
        std::istringstream in(script);
        std::string step;
        while (in >> step) {
            if (step.rfind("t=", 0) == 0) {
                for (char c : step.substr(2))
                    manager.HandleKeyChar(c == '_' ? ' ' : c);
                continue;
            }
            if (step[0] == '^') {
                manager.HandleKeyDown(Ruba::Widget::kKeyControlLeft);
                manager.HandleKeyDown(25 + (step[1] - 'a'));
                manager.HandleKeyChar(step[1] - 'a' + 1);
                manager.HandleKeyUp(25 + (step[1] - 'a'));
                manager.HandleKeyUp(Ruba::Widget::kKeyControlLeft);
                continue;
            }
            int modifier = -1;
            if (step.rfind("S-", 0) == 0 || step.rfind("C-", 0) == 0) {
                modifier = step[0] == 'S' ? Ruba::Widget::kKeyShiftLeft : Ruba::Widget::kKeyControlLeft;
                step.erase(0, 2);
            }
            const auto key = keys.find(step);
            ASSERT_NE(key, keys.end()) << step;
            if (modifier >= 0)
                manager.HandleKeyDown(modifier);
            manager.HandleKeyDown(key->second);
            manager.HandleKeyUp(key->second);
            if (modifier >= 0)
                manager.HandleKeyUp(modifier);
        }
    }

    widgettest::WidgetWindow window{64, 32};
    widgettest::WidgetFontFixture fonts;
    CallLog log;
    FilteringEditListener listener{log};
    WidgetManager manager{nullptr};
    EditWidget edit{3, &listener};
};

TEST_F(EditTest, EditingScripts) {
    struct Case {
        const char* name;
        std::u16string start; // given with SetText, then Home, unless empty
        std::string script;
        std::u16string text;
        int cursor;
        int anchor;
        std::u16string clipboard = u"-";
    };
    const Case cases[] = {
        {"typing", u"", "t=abc", u"abc", 3, -1},
        {"typing then undo restores the empty text in one step", u"", "t=abc ^z", u"", 0, -1},
        {"a second undo brings it back", u"", "t=abc ^z ^z", u"abc", 3, -1},
        {"typing and correcting at once is one undo step", u"", "t=abcd bs bs ^z", u"", 0, -1},
        {"copy keeps the selection", u"hello world", "right right S-right S-right S-right ^c", u"hello world",
         5, 2, u"llo"},
        {"cut removes it", u"hello world", "right right S-right S-right S-right ^x", u"he world", 2, -1,
         u"llo"},
        {"a plain arrow ends a selection at its near end", u"hello", "right S-right S-right S-right left",
         u"hello", 1, -1},
        {"and at its far end", u"hello", "right S-right S-right right", u"hello", 3, -1},
        {"Control+Left from the end goes to the start of the last word", u"one two", "end C-left", u"one two",
         4, -1},
        {"Control+Left twice to the start", u"one two", "end C-left C-left", u"one two", 0, -1},
        {"Control+Right to the start of the next word", u"one two", "C-right", u"one two", 4, -1},
        {"Home and End", u"abc", "end left home", u"abc", 0, -1},
        {"a run of backspaces is one undo step", u"abcd", "end bs bs bs ^z", u"abcd", 4, -1},
        {"a run of deletes is one undo step", u"abcd", "end left left del del ^z", u"abcd", 2, -1},
        {"a backspace at the start changes nothing and the undo step stays", u"", "t=abc home bs ^z", u"", 0,
         -1},
        {"backspace removes a selection", u"abcd", "right S-right S-right bs", u"ad", 1, -1},
        {"delete at the end removes nothing", u"ab", "end del", u"ab", 2, -1},
        {"typing over a selection", u"abcd", "right S-right S-right t=X", u"aXd", 2, -1},
        {"a selection collapsed to nothing is none", u"ab", "S-right S-left", u"ab", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipboardSetText(u"-");
        EditWidget fresh(3, &listener);
        fresh.SetFont(fonts.font.get());
        fresh.Resize(10, 40, 200, 20);
        manager.AddWidget(&fresh);
        manager.SetFocus(&fresh);
        if (!c.start.empty()) {
            fresh.SetText(c.start, false);
            Run("home");
        }
        Run(c.script);
        EXPECT_EQ(fresh.GetText(), c.text);
        EXPECT_EQ(fresh.GetCursor(), c.cursor);
        EXPECT_EQ(fresh.GetAnchor(), c.anchor);
        EXPECT_EQ(ClipboardGetText(), c.clipboard);
        manager.RemoveWidget(&fresh);
    }
}

TEST_F(EditTest, SetTextSelectsEverything) {
    edit.SetText(u"old", false);
    EXPECT_EQ(edit.GetCursor(), 3);
    EXPECT_EQ(edit.GetAnchor(), 0);
    Run("t=n");
    EXPECT_EQ(edit.GetText(), u"n");
}

TEST_F(EditTest, PasteTakesTheFirstLineAndOnlyAllowedCharacters) {
    struct Case {
        std::u16string clipboard;
        std::u16string allowed;
        std::u16string text;
    };
    const Case cases[] = {
        {u"ab\r\ncd", u"", u"ab"},
        {u"ab\ncd", u"", u"ab"},
        // A character the clipboard could not carry arrives as '?', which a restricted entry refuses.
        {u"a?b", u"abcdefghijklmnopqrstuvwxyz", u"ab"},
        // Characters the font cannot draw are left out too.
        {u"a$b", u"", u"ab"},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clipboard.begin(), c.clipboard.end()));
        edit.SetText(u"", true);
        listener.allowed = c.allowed;
        ClipboardSetText(c.clipboard);
        Run("^v");
        EXPECT_EQ(edit.GetText(), c.text);
        EXPECT_EQ(edit.GetCursor(), static_cast<int>(c.text.size()));
    }
    listener.allowed.clear();
}

TEST_F(EditTest, Limits) {
    edit.SetMaxChars(5);
    Run("t=abcdefg");
    EXPECT_EQ(edit.GetText(), u"abcde");
    ClipboardSetText(u"xyz");
    Run("home ^v");
    EXPECT_EQ(edit.GetText(), u"xyzab");

    edit.SetMaxChars(-1);
    edit.SetText(u"", true);
    edit.SetMaxWidth(10); // two glyphs (8 pixels) fit, three (12) do not
    Run("t=abcd");
    EXPECT_EQ(edit.GetText(), u"ab");
    edit.SetMaxWidth(-1);
    edit.SetText(u"", true);
    edit.AddWidthCheckFont(fonts.font.get(), 14);
    Run("t=abcdef");
    EXPECT_EQ(edit.GetText(), u"abc");
}

TEST_F(EditTest, PasswordCharactersAreShownAndCopied) {
    edit.SetPasswordChar(u'*');
    Run("t=secret");
    EXPECT_EQ(edit.GetDisplayText(), u"******");
    ClipboardSetText(u"-");
    Run("home S-end ^c");
    EXPECT_EQ(ClipboardGetText(), u"******");
    EXPECT_EQ(edit.GetText(), u"secret");
}

TEST_F(EditTest, TheListenerMayRefuseTextsAndHearsReturn) {
    listener.refused = std::u16string(1, u'q');
    Run("t=abq");
    EXPECT_EQ(edit.GetText(), u"ab");
    EXPECT_EQ(edit.GetCursor(), 2);
    Run("ret");
    EXPECT_EQ(log.calls, std::vector<std::string>{"return 3 ab"});
    listener.refused.clear();
}

TEST_F(EditTest, ClicksPlaceTheCaretBetweenCharacters) {
    edit.SetText(u"abcdef", true);
    // Glyph i spans x 4 + 4i .. 4 + 4i + 3 (text starts 4 pixels in); a click goes after a
    // glyph once it reaches the glyph's middle.
    struct Case {
        int x;
        int index;
    };
    for (const Case& c : {Case{0, 0}, Case{6, 0}, Case{7, 1}, Case{10, 1}, Case{11, 2}, Case{100, 6}})
        EXPECT_EQ(edit.GetCharIndexAt(c.x, 0), c.index) << c.x;

    manager.HandleMouseDown(10 + 11, 15, 1);
    manager.HandleMouseMove(10 + 19, 15);
    manager.HandleMouseUp(10 + 19, 15, 1);
    EXPECT_EQ(edit.GetCursor(), 4);
    EXPECT_EQ(edit.GetAnchor(), 2);

    // A double click selects the word.
    edit.SetText(u"one two", true);
    manager.HandleMouseDown(10 + 25, 15, 1);
    manager.HandleMouseUp(10 + 25, 15, 1);
    manager.HandleMouseDown(10 + 25, 15, 2);
    manager.HandleMouseUp(10 + 25, 15, 2);
    EXPECT_EQ(edit.GetAnchor(), 4);
    EXPECT_EQ(edit.GetCursor(), 7);
}

TEST_F(EditTest, ADoubleClickInANestedEntrySelectsTheWordUnderThePointer) {
    // The entry inside a panel at (100, 60): it stands at (110, 70) on the screen. The release
    // that ends a double click places the caret, so it must come in the entry's own
    // coordinates; taken from the entry's place in its panel it would land 100 pixels to the
    // right, past the end of the text, and select the last word.
    manager.RemoveWidget(&edit);
    Ruba::Widget panel;
    panel.Resize(100, 60, 250, 100);
    panel.AddWidget(&edit);
    manager.AddWidget(&panel);
    edit.SetText(u"one two three", true);
    for (int code : {1, 2}) {
        manager.HandleMouseDown(110 + 25, 75, code);
        manager.HandleMouseUp(110 + 25, 75, code);
    }
    EXPECT_EQ(edit.GetAnchor(), 4);
    EXPECT_EQ(edit.GetCursor(), 7);
    manager.RemoveWidget(&panel);
    panel.RemoveWidget(&edit);
}

TEST_F(EditTest, ScrollingFollowsTheCaret) {
    edit.Resize(10, 10, 40, 20); // 32 pixels of text: 8 glyphs
    Run("t=abcdefghijklmnop");
    EXPECT_GT(edit.GetFirstVisible(), 0);
    Run("home");
    EXPECT_EQ(edit.GetFirstVisible(), 0);

    // So narrow that one glyph fills the view: the view cannot scroll past it, and typing
    // still ends.
    edit.Resize(10, 10, 10, 20);
    edit.SetText(u"", true);
    Run("t=abc");
    EXPECT_EQ(edit.GetText(), u"abc");
    EXPECT_LE(edit.GetFirstVisible(), 2);
}

TEST_F(EditTest, CaretBlinksWhileFocused) {
    EXPECT_TRUE(edit.IsCaretOn());
    for (int i = 0; i < 40; ++i)
        manager.UpdateFrame();
    EXPECT_TRUE(edit.IsCaretOn());
    manager.UpdateFrame();
    EXPECT_FALSE(edit.IsCaretOn()) << "the 41st update turns it off";
    manager.SetFocus(nullptr);
    EXPECT_FALSE(edit.IsCaretOn());
    for (int i = 0; i < 100; ++i)
        manager.UpdateFrame();
    EXPECT_FALSE(edit.IsCaretOn());
}

TEST_F(EditTest, NumericWheel) {
    edit.SetText(u"1.5", true);
    manager.HandleMouseWheel(2);
    EXPECT_EQ(edit.GetText(), u"1.5") << "off by default";
    edit.SetNumericWheel(true);
    manager.HandleMouseWheel(2);
    EXPECT_EQ(edit.GetText(), u"3.500");
    edit.SetText(u"not a number", true);
    manager.HandleMouseWheel(-1);
    EXPECT_EQ(edit.GetText(), u"-1.000");
    // A number no float holds does not overflow the conversion.
    edit.SetText(std::u16string(400, u'9'), true);
    manager.HandleMouseWheel(1);
    EXPECT_FALSE(edit.GetText().empty());
    EXPECT_EQ(edit.GetText().find(u"inf"), std::u16string::npos);
}

TEST(EditWidget, WorksWithoutAListenerOrAFont) {
    WidgetManager manager(nullptr);
    manager.SetScreenArea(IntRect(0, 0, 100, 100), IntRect(0, 0, 100, 100));
    EditWidget edit(1, nullptr);
    edit.Resize(0, 0, 50, 20);
    manager.AddWidget(&edit);
    manager.SetFocus(&edit);
    for (char c : std::string("abc"))
        manager.HandleKeyChar(c);
    manager.HandleKeyDown(7);
    manager.HandleKeyDown(0);
    manager.HandleKeyDown(22);
    manager.HandleMouseDown(5, 5, 1);
    manager.HandleMouseUp(5, 5, 1);
    EXPECT_EQ(edit.GetText(), u"ac");
    manager.RemoveWidget(&edit);
}

} // namespace
