#pragma once
// The framework's single-line text entry: a UTF-16 text with a caret, a selection, a
// horizontally scrolled view, an optional password character, limits by character count and
// by pixel width, clipboard cut, copy and paste, a one-step undo, and a listener that may
// refuse keys, characters (an allowed character set lives there) and whole texts and hears
// about Return.
//
// Keys: Left and Right (with Control by words, with Shift extending the selection), Home,
// End, Backspace, Delete, Return; Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+Z arrive as the characters
// 3, 24, 22 and 26. A run of typing, of backspaces or of deletes is one undo step.
//
// Colours: 0 background, 1 outline, 2 text, 3 selection and caret, 4 selected text.
#include <string>
#include <vector>

#include "framework/widgets/Widget.h"

namespace Ruba {

class EditListener;
class RubaFont;

class EditWidget : public Widget {
public:
    // The listener is borrowed and may be null (then everything is allowed).
    EditWidget(int id, EditListener* listener);
    ~EditWidget() override;

    // One key (engine key id) or one character (with key 100).
    virtual void ProcessKey(int key, char16_t character);
    virtual void SelectWordAtCursor();
    // Borrowed fonts; a second font also limits the text to the maximum width in it.
    virtual void SetFont(RubaFont* font, RubaFont* secondFont = nullptr);
    // The whole new text is selected, so that typing replaces it.
    virtual void SetText(const std::u16string& text, bool keepView);
    virtual bool IsWordCharacter(char16_t character);
    // The character index a click at x (widget coordinates) puts the caret before.
    virtual int GetCharIndexAt(int x, int y);
    virtual void ScrollToCursor(bool bigSteps);
    virtual int GetTextWidth(const std::u16string& text);
    // Whether GetTextWidth can measure: true with a font. A variant that measures another
    // way says so here.
    virtual bool CanMeasureText();

    void Invalidate() override;
    void Update() override;
    void Draw(Graphics& graphics) override;
    void Resize(int x, int y, int width, int height) override;
    bool WantsFocus() override;
    void OnFocusGained() override;
    void OnFocusLost() override;
    void OnKeyChar(char16_t character) override;
    void OnKeyDown(int key) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseMove(int x, int y) override;
    void OnMouseButtonDown(int x, int y, int button, int clickCount) override;
    void OnMouseButtonUp(int x, int y, int button, int clickCount) override;
    void OnMouseDrag(int x, int y) override;
    void OnMouseWheel(int delta) override;

    // A font whose width of the text may not pass the limit (0 or less: the maximum width).
    void AddWidthCheckFont(RubaFont* font, int widthLimit);

    int GetId() const { return mId; }
    const std::u16string& GetText() const { return mText; }
    // The text, or as many password characters.
    const std::u16string& GetDisplayText();
    RubaFont* GetFont() const { return mFont; }
    EditListener* GetListener() const { return mListener; }
    void SetListener(EditListener* listener) { mListener = listener; }
    int GetCursor() const { return mCursor; }
    // The other end of the selection, -1 without one.
    int GetAnchor() const { return mAnchor; }
    int GetFirstVisible() const { return mFirstVisible; }
    bool IsCaretOn() const { return mCaretOn; }
    int GetBlinkPeriod() const { return mBlinkPeriod; }
    void SetBlinkPeriod(int updates) { mBlinkPeriod = updates; }
    // -1: no limit.
    int GetMaxChars() const { return mMaxChars; }
    void SetMaxChars(int count) { mMaxChars = count; }
    int GetMaxWidth() const { return mMaxWidth; }
    void SetMaxWidth(int pixels) { mMaxWidth = pixels; }
    char16_t GetPasswordChar() const { return mPasswordChar; }
    void SetPasswordChar(char16_t character);
    float GetOpacity() const { return mOpacity; }
    void SetOpacity(float opacity) { mOpacity = opacity; }
    // The wheel then adds its steps to the number in the text.
    void SetNumericWheel(bool on) { mNumericWheel = on; }

protected:
    struct WidthCheck {
        RubaFont* font = nullptr;
        int widthLimit = -1;
    };

    bool HasSelection() const { return mAnchor != -1 && mAnchor != mCursor; }
    // Width of the display text's characters from first to end (clamped to the text).
    int DisplayWidth(int first, int end);
    // Removes the selected characters; the caret goes to where they began.
    void DeleteSelection();
    void ApplyLimits();
    Color Faded(const Color& color) const;

    int mId = 0;
    std::u16string mText;
    std::u16string mDisplayText;
    RubaFont* mFont = nullptr;
    float mOpacity = 1.0f;
    std::vector<WidthCheck> mWidthChecks;
    EditListener* mListener = nullptr;
    bool mCaretOn = false;
    bool mWordDrag = false;
    int mCursor = 0;
    int mAnchor = -1;
    int mBlinkCounter = 0;
    int mBlinkPeriod = 40;
    int mFirstVisible = 0;
    int mMaxChars = -1;
    int mMaxWidth = -1;
    char16_t mPasswordChar = 0;
    std::u16string mUndoText;
    int mUndoCursor = 0;
    int mUndoAnchor = -1;
    int mLastEditPosition = 0;
    bool mNumericWheel = false;
};

} // namespace Ruba
