// Feeds arbitrary input to a text entry as another program and the user would: the bytes are
// a script of typed characters (any UTF-16 unit), editing keys with and without Shift and
// Control, clipboard texts, clicks, drags, the wheel, resizes and limits. The entry measures
// with a width per character, so its scrolling and click arithmetic run; the script must
// never reach outside the text or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/util/Clipboard.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/WidgetManager.h"

namespace {

// Characters 1 to 9 pixels wide; 0 for a few, which the entry then cannot paste.
class MeasuredEdit : public Ruba::EditWidget {
public:
    using EditWidget::EditWidget;
    int GetTextWidth(const std::u16string& text) override {
        int width = 0;
        for (char16_t c : text)
            width += c % 10;
        return width;
    }
    bool CanMeasureText() override { return true; }
};

class Listener : public Ruba::EditListener {
public:
    bool AllowEditChar(int, char16_t c) override { return c != u'#'; }
    bool AllowEditText(int, const std::u16string& text) override {
        return text.find(u"!!") == std::u16string::npos;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Ruba::WidgetManager manager(nullptr);
    manager.SetScreenArea(IntRect(0, 0, 300, 100), IntRect(0, 0, 300, 100));
    Listener listener;
    MeasuredEdit edit(1, &listener);
    edit.Resize(10, 10, 80, 16);
    manager.AddWidget(&edit);
    manager.SetFocus(&edit);
    size_t i = 0;
    auto next = [&]() -> uint8_t { return i < size ? data[i++] : 0; };
    while (i < size) {
        const uint8_t op = next();
        switch (op % 12) {
        case 0: // a character
            manager.HandleKeyChar(next() | (next() << 8));
            break;
        case 1: // a key
            manager.HandleKeyDown(next() % 101);
            break;
        case 2: // a modifier held or let go
            if (next() & 1)
                manager.HandleKeyDown((op & 0x10) ? 8 : 5);
            else
                manager.HandleKeyUp((op & 0x10) ? 8 : 5);
            break;
        case 3: { // the clipboard
            std::u16string text;
            for (int n = next() % 16; n > 0; --n)
                text.push_back(static_cast<char16_t>(next() | (next() << 8)));
            ClipboardSetText(text);
            break;
        }
        case 4: // a click, maybe a double one
            manager.HandleMouseDown(next(), next() % 40, (op & 0x10) ? 2 : 1);
            manager.HandleMouseUp(next(), next() % 40, (op & 0x10) ? 2 : 1);
            break;
        case 5: // a drag
            manager.HandleMouseDown(next(), 15, 1);
            manager.HandleMouseMove(next() - 64, 15);
            manager.HandleMouseUp(next(), 15, 1);
            break;
        case 6:
            edit.SetText(std::u16string(next() % 40, static_cast<char16_t>(u'a' + next() % 26)), next() & 1);
            break;
        case 7:
            edit.Resize(10, 10, next() % 120, 16);
            break;
        case 8:
            edit.SetMaxChars(static_cast<int>(next() % 20) - 2);
            edit.SetMaxWidth(static_cast<int>(next() % 100) - 2);
            break;
        case 9:
            edit.SetPasswordChar((next() & 1) ? u'*' : 0);
            break;
        case 10:
            edit.SetNumericWheel(true);
            manager.HandleMouseWheel(static_cast<int8_t>(next()));
            break;
        default:
            manager.UpdateFrame();
            break;
        }
    }
    const int length = static_cast<int>(edit.GetText().size());
    if (edit.GetCursor() < 0 || edit.GetCursor() > length || edit.GetAnchor() > length ||
        edit.GetFirstVisible() < 0 || edit.GetFirstVisible() > length)
        __builtin_trap();
    manager.RemoveWidget(&edit);
    return 0;
}
