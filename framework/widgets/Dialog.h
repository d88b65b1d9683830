#pragma once
// The framework's message box and the base of the game's dialogs: a framed panel with a
// header line, word-wrapped body lines, an optional footer line and zero, one or two buttons
// along its bottom edge. It listens to its own buttons: with a dialog listener set, buttons
// 1000 and 1001 are reported to it and the released one becomes the result; otherwise a
// released button closes the dialog. The dialog can be dragged with the mouse.
//
// Button modes: 1 "YES" (1000) and "NO" (1001), 2 "OK" and "CANCEL", 3 one button labelled
// with the footer (which is then not drawn as text), anything else no buttons.
//
// Colours: 0 header, 1 lines, 2 footer, 3 and 4 the buttons' label colours (normal and under
// the pointer), 5 plain frame fill, 6 plain frame outline. Each dialog has its own table.
#include <climits>
#include <memory>
#include <string>

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetFont.h"

namespace Ruba {

class DialogButton;
class DialogListener;
class RubaFont;
class RubaImage;

class Dialog : public Widget, public ButtonListener {
public:
    static constexpr int kButton1Id = 1000;
    static constexpr int kButton2Id = 1001;
    static constexpr int kNoResult = INT_MAX;

    // The images are borrowed and may be null: no frame image draws a plain frame, no button
    // image plain buttons 24 pixels high with black labels.
    Dialog(RubaImage* frameImage, RubaImage* buttonImage, int id, bool modal, const std::u16string& header,
           const std::u16string& lines, const std::u16string& footer, int buttonMode);
    ~Dialog() override;

    virtual void SetButtonFont(RubaFont* font);
    // Borrowed fonts.
    virtual void SetHeaderFont(RubaFont* font);
    virtual void SetHeaderFontRef(const SharedFontRef& font);
    virtual void SetLinesFont(RubaFont* font);
    virtual void SetLinesFontRef(const SharedFontRef& font);
    // The height that shows the header, the lines wrapped into the width, the footer and the
    // button row.
    virtual int GetPreferredHeight(int width);
    virtual bool IsModal();
    virtual int GetResult();

    void OnAttachedToManager(WidgetManagerBase* manager) override;
    void OnDetachedFromManager(WidgetManagerBase* manager) override;
    void Update() override;
    // Redrawn every frame.
    void UpdateFraction(float steps) override;
    void Draw(Graphics& graphics) override;
    // Keeps the buttons just above the dialog.
    void OnZOrderChanged() override;
    // Colours 3 and 4 also go to the buttons as their label colours.
    void SetColor(int number, const Color& color) override;
    // Lays the buttons out along the bottom edge.
    void Resize(int x, int y, int width, int height) override;
    void OnMouseButtonDown(int x, int y, int button, int clickCount) override;
    void OnMouseButtonUp(int x, int y, int button, int clickCount) override;
    void OnMouseDrag(int x, int y) override;

    void OnButtonPress(int buttonId) override;
    void OnButtonRelease(int buttonId) override;

    int GetId() const { return mId; }
    void SetResult(int result) { mResult = result; }
    DialogListener* GetDialogListener() const { return mDialogListener; }
    void SetDialogListener(DialogListener* listener) { mDialogListener = listener; }
    DialogButton* GetButton1() const { return mButton1.get(); }
    DialogButton* GetButton2() const { return mButton2.get(); }
    const std::u16string& GetHeader() const { return mHeader; }
    const std::u16string& GetLines() const { return mLines; }
    const std::u16string& GetFooter() const { return mFooter; }
    int GetButtonMode() const { return mButtonMode; }
    int GetButtonHeight() const { return mButtonHeight; }
    bool IsDragging() const { return mDragging; }
    // The fonts in use (after they were made ready), or null.
    RubaFont* GetHeaderFont() const { return mHeaderFont.Get(); }
    RubaFont* GetLinesFont() const { return mLinesFont.Get(); }
    void SetLinesJustification(int justification) { mLinesJustification = justification; }
    void SetLineSpacingOffset(int offset) { mLineSpacingOffset = offset; }
    void SetContentInsets(int left, int top, int right, int bottom);
    void SetBorder(int left, int top, int right, int bottom);
    void SetHeaderSpacing(int spacing) { mHeaderSpacing = spacing; }
    void SetButtonSpacing(int spacing) { mButtonSpacing = spacing; }
    void SetButtonMargin(int margin) { mButtonMargin = margin; }

    // The colours every dialog starts from (seven opaque RGB triples).
    static const int* DefaultColors();

protected:
    // Fetches the framework fonts for the header (14) and the lines (12) when none is set.
    void MakeFontsReady();
    int LineSpacing();

    DialogListener* mDialogListener = nullptr;
    RubaImage* mFrameImage = nullptr;
    std::unique_ptr<DialogButton> mButton1;
    std::unique_ptr<DialogButton> mButton2;
    std::u16string mHeader;
    std::u16string mFooter;
    std::u16string mLines;
    int mButtonMode = 0;
    WidgetFont mHeaderFont;
    WidgetFont mLinesFont;
    int mLinesJustification = 0;
    int mLineSpacingOffset = 0;
    int mButtonHeight = 24;
    int mContentInsetLeft = 0;
    int mContentInsetTop = 0;
    int mContentInsetRight = 0;
    int mContentInsetBottom = 0;
    int mBorderLeft = 24;
    int mBorderTop = 24;
    int mBorderRight = 24;
    int mBorderBottom = 24;
    int mHeaderSpacing = 10;
    bool mDragging = false;
    int mDragAnchorX = 0;
    int mDragAnchorY = 0;
    int mId = 0;
    bool mModal = false;
    int mResult = kNoResult;
    int mButtonSpacing = 8;
    int mButtonMargin = 0;
};

} // namespace Ruba
