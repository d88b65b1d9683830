/*
 * Edits a text with a caret, a selection, one undo step and sideways scrolling. Keys and
 * characters pass the listener's filters into ProcessKey, which edits, applies the limits, scrolls
 * and then asks the listener about the outcome, restoring the saved state if it refuses. mCursor
 * and mAnchor are positions between characters with the selection between them, and an anchor of
 * -1 stands for no selection. Mouse events set both directly through GetCharIndexAt. Code that
 * changes the text, the caret or the width has to call ScrollToCursor afterwards to keep the caret
 * in view.
 */
#include "framework/widgets/EditWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "framework/fonts/RubaFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/StringUtils.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/WidgetManager.h"

namespace Ruba {

namespace {

constexpr int kEditDefaultColors[] = {
    255, 255, 255, // background
    0,   0,   0,   // outline
    0,   0,   0,   // text
    0,   0,   0,   // selection and caret
    255, 255, 255, // selected text
};

// These are the control characters typed by Ctrl with C, V, X and Z; each value is the letter's
// place in the alphabet.
constexpr char16_t kCopy = 3;
constexpr char16_t kPaste = 22;
constexpr char16_t kCut = 24;
constexpr char16_t kUndo = 26;

// Positions are kept as int here, so the length is capped at the largest int.
int Length(const std::u16string& text) {
    return static_cast<int>(std::min<size_t>(text.size(), 0x7FFFFFFF));
}

// The characters first .. end - 1, both held to the text.
std::u16string Slice(const std::u16string& text, int first, int end) {
    const int length = Length(text);
    first = std::clamp(first, 0, length);
    // The end is never held below the start, so a reversed range gives an empty string: 3 and 1 in
    // a text of five become 3 and 3.
    end = std::clamp(end, first, length);
    return text.substr(static_cast<size_t>(first), static_cast<size_t>(end - first));
}

} // namespace

EditWidget::EditWidget(int id, EditListener* listener) : mId(id), mListener(listener) {
    SetColorsRGB(kEditDefaultColors, 5);
}

EditWidget::~EditWidget() = default;

// The masked text has one mask character for each real one, so positions are valid in both
// strings. As all its characters are equal, comparing the length and the first character is enough
// to see that it is out of date.
const std::u16string& EditWidget::GetDisplayText() {
    if (mPasswordChar == 0)
        return mText;
    if (mDisplayText.size() != mText.size() || (!mDisplayText.empty() && mDisplayText[0] != mPasswordChar))
        mDisplayText.assign(mText.size(), mPasswordChar);
    return mDisplayText;
}

void EditWidget::SetPasswordChar(char16_t character) {
    mPasswordChar = character;
    mDisplayText.clear();
    Invalidate();
}

void EditWidget::SetFont(RubaFont* font, RubaFont* secondFont) {
    mFont = font;
    // Drops the fonts added by AddWidthCheckFont, so those have to be added after this call.
    mWidthChecks.clear();
    if (secondFont)
        mWidthChecks.push_back(WidthCheck{secondFont, -1});
}

// With a limit of zero or less, ApplyLimits uses mMaxWidth for this font instead.
void EditWidget::AddWidthCheckFont(RubaFont* font, int widthLimit) {
    mWidthChecks.push_back(WidthCheck{font, widthLimit});
}

// Leaves the whole text selected, from the anchor at 0 to the caret at the end, so the next typed
// character replaces it. With keepView the view goes to the start of the text instead of following
// the caret. Neither the limits nor the listener are consulted.
void EditWidget::SetText(const std::u16string& text, bool keepView) {
    mText = text;
    mCursor = Length(mText);
    mAnchor = 0;
    if (keepView) {
        mFirstVisible = 0;
    } else {
        ScrollToCursor(true);
    }
    Invalidate();
}

// Besides ASCII letters, digits and the underscore, the range from 192 to 255 takes in the
// accented Latin-1 letters.
bool EditWidget::IsWordCharacter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           (c >= 192 && c <= 255) || c == u'_';
}

int EditWidget::GetTextWidth(const std::u16string& text) {
    return mFont ? mFont->StringWidth(text) : 0;
}

// Without a font all widths come out as 0, so scrolling asks this before it relies on them.
bool EditWidget::CanMeasureText() {
    return mFont != nullptr;
}

// Measures the text as shown, so a masked entry is measured by its mask characters.
int EditWidget::DisplayWidth(int first, int end) {
    return GetTextWidth(Slice(GetDisplayText(), first, end));
}

int EditWidget::GetCharIndexAt(int x, int) {
    const int length = Length(GetDisplayText());
    // Left of the middle of the first character shown: the caret goes before it.
    int result = std::clamp(mFirstVisible, 0, length);
    for (int i = mFirstVisible; i < length; ++i) {
        // Widths are taken from the first shown character on. The 5 goes with the 4 pixels Draw
        // leaves before the text. With characters 10 wide, the caret goes after the first one from
        // x = 10 and after the second from x = 20, so x = 12 gives one character past
        // mFirstVisible.
        const int before = DisplayWidth(mFirstVisible, i);
        const int through = DisplayWidth(mFirstVisible, i + 1);
        if (x >= (before + through) / 2 + 5)
            result = i + 1;
    }
    return result;
}

void EditWidget::ScrollToCursor(bool bigSteps) {
    const int step = bigSteps ? 10 : 1;
    const int length = Length(GetDisplayText());
    mFirstVisible = std::clamp(mFirstVisible, 0, std::max(length, 0));
    // Steps back until the caret is no longer left of the view: from 25 with the caret at 7, big
    // steps go to 15 and then 5, which also leaves some text visible before the caret.
    while (mCursor < mFirstVisible) {
        mFirstVisible = std::max(0, mFirstVisible - step);
        Invalidate();
    }
    if (!CanMeasureText())
        return;
    // The text area is the width less 4 pixels on each side, and a view under 9 pixels has no room
    // to scroll in. At a width of 108 with characters 10 wide, a caret at 15 lies 150 from the
    // start; one big step to 10 brings that to 50, below the 100 available.
    while (mWidth >= 9 && DisplayWidth(0, mCursor) - DisplayWidth(0, mFirstVisible) >= mWidth - 8) {
        const int next = std::min(mFirstVisible + step, length - 1);
        // A character wider than the view cannot be scrolled past.
        if (next <= mFirstVisible)
            break;
        mFirstVisible = next;
        Invalidate();
    }
    // A text that fits completely is shown from its start, which undoes scrolling left over from a
    // longer one.
    if (DisplayWidth(0, length) < mWidth - 8)
        mFirstVisible = 0;
}

// Widens to both sides of the caret and puts the caret after the last word character. In "one two"
// with the caret at 5, the anchor goes to 4 and the caret to 7. A caret at the end of the text
// selects nothing.
void EditWidget::SelectWordAtCursor() {
    const std::u16string& display = GetDisplayText();
    const int length = Length(display);
    if (mCursor < 0 || mCursor >= length)
        return;
    mAnchor = mCursor;
    while (mAnchor > 0 && IsWordCharacter(display[static_cast<size_t>(mAnchor - 1)]))
        --mAnchor;
    while (mCursor + 1 < length && IsWordCharacter(display[static_cast<size_t>(mCursor + 1)]))
        ++mCursor;
    mCursor = std::min(mCursor + 1, length);
}

// Works whichever of caret and anchor comes first. Callers must check HasSelection before: an
// anchor of -1 would be held to 0, and everything before the caret would be erased.
void EditWidget::DeleteSelection() {
    const int length = Length(mText);
    const int low = std::clamp(std::min(mCursor, mAnchor), 0, length);
    const int high = std::clamp(std::max(mCursor, mAnchor), 0, length);
    mText.erase(static_cast<size_t>(low), static_cast<size_t>(high - low));
    mCursor = low;
    mAnchor = -1;
}

// Cuts from the end of the text, wherever the edit was made. The character count comes first, with
// a negative maximum meaning no limit, then the widths in pixels.
void EditWidget::ApplyLimits() {
    if (mMaxChars >= 0 && Length(mText) > mMaxChars)
        mText.resize(static_cast<size_t>(mMaxChars));
    if (mWidthChecks.empty()) {
        if (mMaxWidth > 0) {
            while (!mText.empty() && GetTextWidth(mText) > mMaxWidth)
                mText.pop_back();
        }
        return;
    }
    // Runs through all the fonts, each one shortening what the previous left, so the result fits
    // the tightest of them. The entry's own font is not measured once this list has something in
    // it.
    for (const WidthCheck& check : mWidthChecks) {
        const int limit = check.widthLimit > 0 ? check.widthLimit : mMaxWidth;
        if (limit <= 0 || !check.font)
            continue;
        while (!mText.empty() && check.font->StringWidth(mText) > limit)
            mText.pop_back();
    }
}

void EditWidget::ProcessKey(int key, char16_t character) {
    if (key == kKeyShiftLeft || key == kKeyShiftRight || key == kKeyControlLeft || key == kKeyControlRight)
        return;
    const bool shift = IsShiftHeld();
    const bool control = IsControlHeld();
    // Without Shift the selection ends after the key; copy, undo and ignored input clear this flag
    // to keep it.
    bool dropSelection = !shift;
    bool changed = false;
    // A first key with Shift pins the anchor before the caret moves. If the caret stays in place,
    // the check near the end sets the anchor back to -1.
    if (shift && mAnchor == -1)
        mAnchor = mCursor;
    // Kept for two uses at the end: to restore the entry when the listener refuses, and to become
    // the undo step when the edit counts as a new one.
    const std::u16string savedText = mText;
    const int savedCursor = mCursor;
    const int savedAnchor = mAnchor;
    WidgetManager* manager = GetWidgetManager();

    if ((character == kCopy || character == kCut) && HasSelection()) {
        const int low = std::min(mCursor, mAnchor);
        const int high = std::max(mCursor, mAnchor);
        // Taken from the shown text, so copying or cutting in a masked entry puts mask characters
        // on the clipboard.
        const std::u16string selected = Slice(GetDisplayText(), low, high);
        if (manager)
            manager->SetClipboardText(selected);
        if (character == kCopy) {
            dropSelection = false;
        } else {
            DeleteSelection();
            changed = true;
        }
    } else if (character == kPaste) {
        const std::u16string clipboard = manager ? manager->GetClipboardText() : std::u16string();
        std::u16string kept;
        // Takes only the first line of the clipboard and leaves out characters that have no width
        // in the font or that the listener refuses.
        for (char16_t c : clipboard) {
            if (c == 13 || c == 10)
                break;
            if (mFont && mFont->CharWidth(c) == 0)
                continue;
            if (mListener && !mListener->AllowEditChar(mId, c))
                continue;
            kept.push_back(c);
        }
        if (!clipboard.empty()) {
            if (HasSelection())
                DeleteSelection();
            const int at = std::clamp(mCursor, 0, Length(mText));
            mText.insert(static_cast<size_t>(at), kept);
            mCursor = at + Length(kept);
            changed = true;
        }
    } else if (character == kUndo) {
        mLastEditPosition = -1;
        // Swapping instead of copying makes a second undo bring back what the first one took away.
        std::swap(mText, mUndoText);
        std::swap(mCursor, mUndoCursor);
        std::swap(mAnchor, mUndoAnchor);
        dropSelection = false;
    } else {
        // Word jumps look at the shown text. With an asterisk as the mask there are no word
        // characters, so Ctrl with Left runs straight to the start.
        const std::u16string& display = GetDisplayText();
        const int length = Length(display);
        auto wordAt = [&](int index) {
            return index >= 0 && index < length && IsWordCharacter(display[static_cast<size_t>(index)]);
        };
        switch (key) {
        case kKeyLeft:
            if (control) {
                // Passes over the gap first and then the word: in "one two" the caret goes from 7
                // to 4, and from there to 0.
                while (mCursor > 0 && !wordAt(mCursor - 1))
                    --mCursor;
                while (mCursor > 0 && wordAt(mCursor - 1))
                    --mCursor;
            } else if (shift || mAnchor == -1) {
                // May step to -1 here; the clamp after the switch brings it back to 0.
                --mCursor;
            } else {
                // With a selection and no Shift, the caret goes to the selection's near end
                // instead of moving by one.
                mCursor = std::min(mCursor, mAnchor);
            }
            break;
        case kKeyRight:
            if (control) {
                // These loops stop one position short and the step below completes the jump: in
                // "one two" they take the caret from 0 to 3, and the increment puts it at 4, the
                // start of the next word.
                while (mCursor + 1 < length && wordAt(mCursor + 1))
                    ++mCursor;
                while (mCursor + 1 < length && !wordAt(mCursor + 1))
                    ++mCursor;
            }
            if (shift || mAnchor == -1)
                ++mCursor;
            else
                mCursor = std::max(mCursor, mAnchor);
            break;
        case kKeyReturn:
            if (mListener)
                mListener->OnEditText(mId, mText);
            break;
        case kKeyBackspace:
            if (mText.empty())
                break;
            if (HasSelection()) {
                DeleteSelection();
                changed = true;
            } else if (mCursor > 0 && mCursor <= Length(mText)) {
                const int cursor = mCursor;
                mText.erase(static_cast<size_t>(cursor - 1), 1);
                mCursor = cursor - 1;
                mAnchor = -1;
                // A run of backspaces shares one undo step. At caret 5 the position stored is 3,
                // so the next one at caret 4 finds 4 == 3 + 1 and does not count as a new change.
                changed = cursor != mLastEditPosition + 1;
                mLastEditPosition = cursor - 2;
            }
            break;
        case kKeyEnd:
            mCursor = Length(mText);
            break;
        case kKeyHome:
            mCursor = 0;
            break;
        case kKeyDelete:
            if (mText.empty())
                break;
            if (HasSelection()) {
                DeleteSelection();
                changed = true;
            } else if (mCursor >= 0 && mCursor < Length(mText)) {
                mText.erase(static_cast<size_t>(mCursor), 1);
                // Repeated deletes leave the caret where it is, so an equal position means the
                // same run goes on and the earlier undo state is kept.
                changed = mCursor != mLastEditPosition;
                mLastEditPosition = mCursor;
            }
            break;
        default:
            // Characters up to 31 are control codes and are not inserted. A key event that has no
            // case of its own also ends up here, with character 0, and leaves the text alone.
            if (character > 31 && (!mListener || mListener->AllowEditChar(mId, character))) {
                if (!HasSelection()) {
                    mCursor = std::clamp(mCursor, 0, Length(mText));
                    mText.insert(static_cast<size_t>(mCursor), 1, character);
                    // Typing on without a break belongs to one undo step: a character put in at 3
                    // stores 3, and the next one at 4 matches 3 + 1. Undo then goes back to before
                    // the first of them.
                    changed = mCursor != mLastEditPosition + 1;
                    mLastEditPosition = mCursor;
                } else {
                    DeleteSelection();
                    mText.insert(static_cast<size_t>(mCursor), 1, character);
                    changed = true;
                }
                ++mCursor;
                mAnchor = -1;
                ScrollToCursor(false);
            } else {
                dropSelection = false;
            }
            break;
        }
    }

    // Has to come before the clamping below, as it can shorten the text and leave the caret or the
    // anchor past its end.
    ApplyLimits();
    const int length = Length(mText);
    mCursor = std::clamp(mCursor, 0, length);
    if (mAnchor > length)
        mAnchor = length;
    // A caret that has moved is shown at once and starts a full blink period, so it does not
    // vanish while one is typing.
    if (mCursor != savedCursor) {
        mBlinkCounter = 0;
        mCaretOn = true;
    }
    ScrollToCursor(true);
    if (dropSelection || mAnchor == mCursor)
        mAnchor = -1;
    // Asked after caret movements too, not only after edits. It sees the text with the limits
    // applied, and a refusal also puts the caret and the anchor back.
    if (mListener && !mListener->AllowEditText(mId, mText)) {
        mText = savedText;
        mCursor = savedCursor;
        mAnchor = savedAnchor;
        ScrollToCursor(true);
    } else if (changed) {
        // Skipped while a run of typing or deleting goes on, so that the state from before the run
        // is preserved.
        mUndoText = savedText;
        mUndoCursor = savedCursor;
        mUndoAnchor = savedAnchor;
    }
    Invalidate();
}

Color EditWidget::Faded(const Color& color) const {
    Color faded = color;
    // Scales the colour's own alpha, so 255 at an opacity of 0.5 becomes 127.
    faded.alpha = static_cast<int>(static_cast<float>(color.alpha) * mOpacity);
    return faded;
}

void EditWidget::Draw(Graphics& graphics) {
    if (!mFont)
        return;
    graphics.SetFont(mFont);
    graphics.SetColor(Faded(GetColor(0)));
    graphics.FillRect(0, 0, mWidth, mHeight);

    const std::u16string& display = GetDisplayText();
    const int firstWidth = DisplayWidth(0, mFirstVisible);
    // Caret and anchor become pixel offsets from the first shown character, held between 0 and the
    // width less 8, so a selection that reaches out of view stops at its edge.
    const int cursorX = std::min(std::max(0, DisplayWidth(0, mCursor) - firstWidth), mWidth - 8);
    int selectionX = cursorX;
    if (mAnchor != -1)
        selectionX = std::min(std::max(0, DisplayWidth(0, mAnchor) - firstWidth), mWidth - 8);
    const int low = std::min(cursorX, selectionX);
    int left = low + 4;
    int bandWidth = std::abs(selectionX - cursorX);
    if (mCaretOn) {
        // Caret and selection are one band, the caret adding 2 pixels on its own side. With the
        // caret at 30 and the anchor at 50 the band starts at 32 and is 22 wide; with the two
        // exchanged it starts at 34. Without a selection only the 2 pixels remain.
        bandWidth += 2;
        if (cursorX < selectionX)
            left = low + 2;
    }
    if (bandWidth > 0) {
        graphics.SetColor(Faded(GetColor(3)));
        graphics.FillRect(left, 0, bandWidth, mHeight);
    }

    const int textY = mHeight / 2 - mFont->GetAscent() / 2;
    graphics.SetColor(Faded(GetColor(2)));
    graphics.DrawStringInRect(Slice(display, mFirstVisible, Length(display)), 4, textY);
    if (mAnchor >= 0) {
        // An anchor left of the view is replaced by the first shown character, so that the
        // selected text, drawn a second time over the band, starts where the band does.
        const int start = std::max(mAnchor, mFirstVisible);
        const int first = std::min(start, mCursor);
        const int count = std::abs(mCursor - start);
        graphics.SetColor(Faded(GetColor(4)));
        graphics.DrawStringInRect(Slice(display, first, first + count), low + 4, textY);
    }
    graphics.SetColor(Faded(GetColor(1)));
    graphics.DrawRect(0, 0, mWidth - 1, mHeight - 1);
}

void EditWidget::Invalidate() {
    // A translucent background needs what lies under it drawn again.
    if (GetColor(0).alpha == 255)
        WidgetContainer::Invalidate();
    else
        InvalidateFully();
}

void EditWidget::Update() {
    Widget::Update();
    if (!mHasFocus)
        return;
    // The caret changes on the update after the period is full: a period of 40 switches it on
    // every 41st update.
    if (++mBlinkCounter > mBlinkPeriod) {
        Invalidate();
        mBlinkCounter = 0;
        mCaretOn = !mCaretOn;
    }
}

void EditWidget::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    // A narrower entry could leave the caret outside the view.
    ScrollToCursor(false);
}

bool EditWidget::WantsFocus() {
    return true;
}

void EditWidget::OnFocusGained() {
    Widget::OnFocusGained();
    mCaretOn = true;
    mBlinkCounter = 0;
    Invalidate();
}

void EditWidget::OnFocusLost() {
    Widget::OnFocusLost();
    mCaretOn = false;
    Invalidate();
}

// Characters come in here without a key, and OnKeyDown passes keys without a character. Backspace
// is thus handled once, as a key, since its control character is ignored by ProcessKey.
void EditWidget::OnKeyChar(char16_t character) {
    if (!mListener || mListener->AllowEditChar(mId, character))
        ProcessKey(kNoKey, character);
}

void EditWidget::OnKeyDown(int key) {
    // The numeric pad from 4, its operators, clear, Alt, the system keys, the locks and most
    // punctuation keys go straight to the tab handling.
    const bool passedOn = key >= 65 && key <= 89;
    if (!passedOn && (!mListener || mListener->AllowEditKey(mId, key)))
        ProcessKey(key, 0);
    Widget::OnKeyDown(key);
}

// These three do nothing on purpose of the override: the base class's handlers do not run for an
// entry.
void EditWidget::OnMouseEnter() {}
void EditWidget::OnMouseLeave() {}
void EditWidget::OnMouseMove(int, int) {}

void EditWidget::OnMouseButtonDown(int x, int y, int, int clickCount) {
    mAnchor = -1;
    mCursor = GetCharIndexAt(x, y);
    if (clickCount > 1) {
        // Remembered until the button is released, when the word is selected again from the
        // pointer's position.
        mWordDrag = true;
        SelectWordAtCursor();
    }
    Invalidate();
    ScrollToCursor(false);
}

void EditWidget::OnMouseButtonUp(int x, int y, int, int) {
    if (mAnchor == mCursor)
        mAnchor = -1;
    if (mWordDrag) {
        // Drops whatever was selected during the drag and selects the word under the pointer at
        // release.
        mAnchor = -1;
        mCursor = GetCharIndexAt(x, y);
        mWordDrag = false;
        SelectWordAtCursor();
    }
    Invalidate();
}

void EditWidget::OnMouseDrag(int x, int y) {
    // The first drag step pins the anchor at the caret set by the press; later steps move only the
    // caret.
    if (mAnchor == -1)
        mAnchor = mCursor;
    mCursor = GetCharIndexAt(x, y);
    Invalidate();
    ScrollToCursor(false);
}

void EditWidget::OnMouseWheel(int delta) {
    if (!mNumericWheel)
        return;
    double value = 0.0;
    StringToDouble(mText, value);
    // Each wheel unit counts as 1: "1.5" with a delta of 1 becomes "2.500".
    value += delta;
    // Shown as a float; a number beyond what a float holds stays at its largest value.
    const double largest = std::numeric_limits<float>::max();
    value = std::isfinite(value) ? std::clamp(value, -largest, largest) : 0.0;
    mText = FormatWideString(u"%.3f", static_cast<double>(static_cast<float>(value)));
    mCursor = std::min(mCursor, Length(mText));
    // The new number may be shorter than the old text, so an anchor past its end is dropped.
    if (mAnchor > Length(mText))
        mAnchor = -1;
    ScrollToCursor(true);
    // Serves only to tell the listener of the new text; its answer is not used.
    if (mListener)
        mListener->AllowEditText(mId, mText);
    Invalidate();
}

} // namespace Ruba
