/*
 * Builds a panel from borders and insets that three methods share: GetPreferredHeight measures
 * with them, Resize places the buttons and Draw paints the text, so a change to the layout has to
 * be made in all three. The dialog owns its buttons, but they stand in the manager as widgets of
 * their own; attaching, detaching, restacking and resizing are therefore passed on to them by
 * hand, and their positions include the dialog's own x and y. Button events come back through
 * OnButtonPress and OnButtonRelease, while presses on the panel itself start a drag.
 */
#include "framework/widgets/Dialog.h"

#include <algorithm>

#include "framework/fonts/RubaFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/system/FrameworkGlobals.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/DialogListener.h"
#include "framework/widgets/WidgetManager.h"

namespace Ruba {

namespace {

// Each colour takes three ints, so colour n starts at index 3 * n and the table holds 21.
constexpr int kColorCount = 7;
// Shared by every dialog: the first one made without a button image turns the label colours
// black for itself and for every dialog made after it.
int gDialogDefaultColors[kColorCount * 3] = {
    255, 255, 255, // header
    255, 255, 0,   // lines
    255, 255, 255, // footer
    255, 255, 255, // button labels
    255, 255, 255, // button labels under the pointer
    80,  80,  80,  // plain frame fill
    255, 255, 255, // plain frame outline
};

} // namespace

// Hands out the shared table itself and not a copy, so the black labels show here too once a
// dialog without a button image has been made.
const int* Dialog::DefaultColors() {
    return gDialogDefaultColors;
}

Dialog::Dialog(RubaImage* frameImage, RubaImage* buttonImage, int id, bool modal,
               const std::u16string& header, const std::u16string& lines, const std::u16string& footer,
               int buttonMode)
    : mFrameImage(frameImage), mHeader(header), mFooter(footer), mLines(lines), mButtonMode(buttonMode),
      mId(id), mModal(modal) {
    SetHasAlpha(true);
    SetSeeThrough(true);
    SetOverlayThreshold(1);
    if (buttonMode == 1 || buttonMode == 2) {
        mButton1 = std::make_unique<DialogButton>(buttonImage, kButton1Id, this);
        mButton2 = std::make_unique<DialogButton>(buttonImage, kButton2Id, this);
        mButton1->SetLabel(buttonMode == 1 ? gDialogYesLabel : gDialogOkLabel);
        mButton2->SetLabel(buttonMode == 1 ? gDialogNoLabel : gDialogCancelLabel);
    } else if (buttonMode == 3) {
        mButton1 = std::make_unique<DialogButton>(buttonImage, kButton1Id, this);
        mButton1->SetLabel(footer);
    }
    // One height serves the whole row; GetPreferredHeight and Resize both read it.
    mButtonHeight = buttonImage ? buttonImage->GetHeight() : 24;
    // Black button labels on plain buttons, and from then on for every dialog.
    if (!buttonImage)
        std::fill(gDialogDefaultColors + 3 * 3, gDialogDefaultColors + 5 * 3, 0);
    // Has to follow the fill above, so that this dialog gets the black labels as well. The fill
    // covers ints 9 to 14, which are colours 3 and 4.
    SetColorsRGB(gDialogDefaultColors, kColorCount);
}

Dialog::~Dialog() {
    // The buttons leave the tree with the dialog.
    mButton1.reset();
    mButton2.reset();
}

void Dialog::SetContentInsets(int left, int top, int right, int bottom) {
    mContentInsetLeft = left;
    mContentInsetTop = top;
    mContentInsetRight = right;
    mContentInsetBottom = bottom;
}

void Dialog::SetBorder(int left, int top, int right, int bottom) {
    mBorderLeft = left;
    mBorderTop = top;
    mBorderRight = right;
    mBorderBottom = bottom;
}

void Dialog::SetButtonFont(RubaFont* font) {
    if (mButton1)
        mButton1->SetFont(font);
    if (mButton2)
        mButton2->SetFont(font);
}

void Dialog::SetHeaderFont(RubaFont* font) {
    mHeaderFont.Set(font);
}

void Dialog::SetHeaderFontRef(const SharedFontRef& font) {
    mHeaderFont.SetShared(font);
}

void Dialog::SetLinesFont(RubaFont* font) {
    mLinesFont.Set(font);
}

void Dialog::SetLinesFontRef(const SharedFontRef& font) {
    mLinesFont.SetShared(font);
}

// Runs at the start of both measuring and drawing, so a font set before the first of them is kept
// and the framework font is not loaded for it.
void Dialog::MakeFontsReady() {
    if (mHeaderFont.IsEmpty())
        mHeaderFont.SetShared(LoadFrameworkFont(14));
    if (mLinesFont.IsEmpty())
        mLinesFont.SetShared(LoadFrameworkFont(12));
}

// A negative offset packs the lines closer: a font 15 high with an offset of -2 gives 13. Without
// a font only the offset is left.
int Dialog::LineSpacing() {
    RubaFont* font = mLinesFont.Get();
    return (font ? font->GetHeight() : 0) + mLineSpacingOffset;
}

int Dialog::GetPreferredHeight(int width) {
    MakeFontsReady();
    RubaFont* headerFont = mHeaderFont.Get();
    RubaFont* linesFont = mLinesFont.Get();
    int height = mBorderBottom + mBorderTop + mContentInsetBottom + mContentInsetTop;
    // Tells whether a part already stands higher up, so that gaps are added between parts and not
    // before the first one.
    bool above = false;
    if (!mHeader.empty()) {
        if (headerFont)
            height += headerFont->GetAscent() - headerFont->GetAscentPadding();
        above = true;
    }
    if (!mLines.empty()) {
        if (above)
            height += mHeaderSpacing;
        if (linesFont) {
            // Measured only: a context on the screen that draws nothing.
            Graphics measure;
            measure.SetFont(linesFont);
            // Must stay equal to the width of the text rectangle in Draw, or the lines would wrap
            // differently there and the height would not fit. The 4 is two pixels on each side: a
            // width of 300 with default borders leaves 248.
            const int wrapWidth =
                width - mBorderRight - mBorderLeft - mContentInsetRight - mContentInsetLeft - 4;
            height += measure.GetWordWrappedHeight(mLines, wrapWidth, LineSpacing(), -1);
        }
        above = true;
    }
    if (!mFooter.empty() && mButtonMode != 3) {
        if (above)
            height += 8;
        if (headerFont)
            height += headerFont->GetHeight();
        above = true;
    }
    if (mButton1) {
        if (above)
            height += 8;
        // Resize sets the row directly on the bottom border, so these extra 8 pixels end up above
        // the buttons.
        height += mButtonHeight + 8;
    }
    return height;
}

bool Dialog::IsModal() {
    return mModal;
}

int Dialog::GetResult() {
    return mResult;
}

void Dialog::OnAttachedToManager(WidgetManagerBase* manager) {
    Widget::OnAttachedToManager(manager);
    // The buttons stand beside the dialog in the manager, above it.
    if (!manager)
        return;
    if (mButton1)
        manager->AddWidget(mButton1.get());
    if (mButton2)
        manager->AddWidget(mButton2.get());
}

// The manager holds the buttons as separate widgets, so they would stay in it after the dialog
// left if they were not removed here.
void Dialog::OnDetachedFromManager(WidgetManagerBase* manager) {
    Widget::OnDetachedFromManager(manager);
    if (!manager)
        return;
    if (mButton1)
        manager->RemoveWidget(mButton1.get());
    if (mButton2)
        manager->RemoveWidget(mButton2.get());
}

void Dialog::Update() {
    Widget::Update();
}

void Dialog::UpdateFraction(float) {
    Invalidate();
}

void Dialog::Draw(Graphics& graphics) {
    MakeFontsReady();
    RubaFont* headerFont = mHeaderFont.Get();
    RubaFont* linesFont = mLinesFont.Get();
    const int insetWidth = mWidth - mContentInsetLeft - mContentInsetRight;
    const int insetHeight = mHeight - mContentInsetTop - mContentInsetBottom;
    if (mFrameImage) {
        graphics.DrawImageBoxFull(IntRect(mContentInsetLeft, mContentInsetTop, insetWidth, insetHeight),
                                  mFrameImage);
    } else {
        graphics.SetColor(GetColor(6));
        // The plain frame keeps fixed distances from the widget's edges; the content insets move
        // only the text and the frame image.
        graphics.DrawRect(12, 12, mWidth - 25, mHeight - 25);
        graphics.SetColor(GetColor(5));
        graphics.FillRect(13, 13, mWidth - 26, mHeight - 26);
        graphics.SetColor(Color(0, 0, 0, 128));
        // The two half-transparent strips meet without overlapping, as an overlap would look
        // darker. In a dialog 200 high, this one covers rows 24 to 187 and the next one starts at
        // row 188.
        graphics.FillRect(mWidth - 12, 24, 12, mHeight - 36);
        graphics.FillRect(24, mHeight - 12, mWidth - 24, 12);
    }
    int y = mBorderTop + mContentInsetTop;
    if (!mHeader.empty() && headerFont) {
        graphics.SetFont(headerFont);
        graphics.SetColor(GetColor(0));
        graphics.WriteStringEx(mHeader, 0, y, mWidth, 0, true);
        y += headerFont->GetAscent() + mHeaderSpacing;
    }
    if (linesFont) {
        graphics.SetFont(linesFont);
        graphics.SetColor(GetColor(1));
        const IntRect rect(mContentInsetLeft + mBorderLeft + 2, y,
                           mWidth - mBorderRight - mContentInsetLeft - mBorderLeft - mContentInsetRight - 4,
                           0);
        // The height written moves y on, so the footer follows the last wrapped line however many
        // there are.
        y += graphics.WriteWordWrappedRect(rect, mLines, LineSpacing(), mLinesJustification);
    }
    if (!mFooter.empty() && mButtonMode != 3 && headerFont) {
        graphics.SetFont(headerFont);
        graphics.SetColor(GetColor(2));
        graphics.WriteStringEx(mFooter, 0, y + headerFont->GetHeight() + 8, mWidth, 0, true);
    }
}

void Dialog::OnZOrderChanged() {
    WidgetManagerBase* manager = GetManager();
    if (!manager)
        return;
    if (mButton1)
        manager->PlaceInFront(mButton1.get(), this);
    if (mButton2)
        manager->PlaceInFront(mButton2.get(), this);
}

void Dialog::SetColor(int number, const Color& color) {
    Widget::SetColor(number, color);
    // In the button's own table the labels are colours 0 and 1, so 3 becomes 0 and 4 becomes 1.
    if (number == 3 || number == 4) {
        if (mButton1)
            mButton1->SetColor(number - 3, color);
        if (mButton2)
            mButton2->SetColor(number - 3, color);
    }
}

void Dialog::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    // Measured up from the bottom edge: y = 100, height = 200, a border of 24 and buttons 24 high
    // give 252.
    const int rowTop = y + height - mBorderBottom - mContentInsetBottom - mButtonHeight;
    if (mButton1 && mButton2) {
        // The two buttons share what is left after borders, insets, margins and the gap. A width
        // of 300 with the defaults gives (300 - 48 - 8) / 2 = 122, with the second button starting
        // 130 to the right of the first.
        const int buttonWidth = (width - 2 * mButtonMargin - mBorderRight - mContentInsetRight -
                                 mContentInsetLeft - mBorderLeft - mButtonSpacing) /
                                2;
        const int firstX = x + mContentInsetLeft + mBorderLeft + mButtonMargin;
        mButton1->Resize(firstX, rowTop, buttonWidth, mButtonHeight);
        mButton2->Resize(firstX + buttonWidth + mButtonSpacing, rowTop, buttonWidth, mButtonHeight);
    } else if (mButton1) {
        // A single button fills the full width between the borders; the margin and the spacing
        // count only for a pair.
        mButton1->Resize(x + mContentInsetLeft + mBorderLeft, rowTop,
                         width - mBorderRight - mContentInsetRight - mContentInsetLeft - mBorderLeft,
                         mButtonHeight);
    }
}

void Dialog::OnMouseButtonDown(int x, int y, int, int clickCount) {
    if (clickCount != 1)
        return;
    SetCursorMode(2);
    mDragging = true;
    // The anchor is the grabbed point relative to the dialog's corner. OnMouseDrag moves the
    // dialog so that this point comes back under the pointer.
    mDragAnchorX = x;
    mDragAnchorY = y;
}

void Dialog::OnMouseButtonUp(int, int, int, int) {
    if (!mDragging)
        return;
    SetCursorMode(0);
    mDragging = false;
}

void Dialog::OnMouseDrag(int x, int y) {
    if (!mDragging)
        return;
    WidgetManagerBase* manager = GetManager();
    const int managerWidth = manager ? manager->GetWidth() : 0;
    const int managerHeight = manager ? manager->GetHeight() : 0;
    // Held at most 8 pixels outside the screen; the lower limit wins when the dialog is
    // larger than the screen.
    const int newX = std::max(-8, std::min(mX + x - mDragAnchorX, managerWidth - mWidth + 8));
    const int newY = std::max(-8, std::min(mY + y - mDragAnchorY, managerHeight - mHeight + 8));
    // Leaves the anchor as it was unless a limit stopped the dialog; then the grabbed point shifts
    // by the part not moved. With mX = 0, an anchor of 50 and x = 20, the wanted -30 is held to -8
    // and the anchor becomes 20 + 0 + 8 = 28.
    mDragAnchorX = x + mX - newX;
    mDragAnchorY = y + mY - newY;
    // Keeps the anchor at least 8 pixels inside the dialog, so a width of 200 allows 8 to 191.
    mDragAnchorX = std::max(8, std::min(mDragAnchorX, mWidth - 9));
    mDragAnchorY = std::max(8, std::min(mDragAnchorY, mHeight - 9));
    // Comes last, because the anchor above is worked out from the position before the move.
    MoveTo(newX, newY);
}

void Dialog::OnButtonPress(int buttonId) {
    if (mDialogListener && (buttonId == kButton1Id || buttonId == kButton2Id))
        mDialogListener->OnDialogButtonPress(mId, buttonId);
}

void Dialog::OnButtonRelease(int buttonId) {
    if (mDialogListener && (buttonId == kButton1Id || buttonId == kButton2Id)) {
        // Stored before the call, so the listener can already read it with GetResult.
        mResult = buttonId;
        mDialogListener->OnDialogButtonRelease(mId, buttonId);
        return;
    }
    // Reached without a listener or with some other button id; the result then keeps its earlier
    // value.
    if (WidgetManager* manager = GetWidgetManager())
        manager->RemoveDialogWidget(this);
}

} // namespace Ruba
