/*
 * Acts as the root of the widget tree: turns pointer and keyboard events into calls on the widget
 * concerned, updates and draws the frame, and keeps the modal layers and dialogs. Pointer events
 * end in TrackPointer while no button is held and in Drag while one is; both look up the target
 * with FindWidgetAt. The over, pressed, focus and modal pointers are shared by nearly all of this,
 * and a callback may change them or the tree. They are therefore updated before a widget is told,
 * and compared again afterwards. Widgets that leave the tree pass through DropWidgetReferences and
 * get their closing notifications; deleted ones pass through ForgetDeletedWidget and get none.
 */
#include "framework/widgets/WidgetManager.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetServices.h"

namespace Ruba {

namespace {

constexpr int kKeyTab = 23;
constexpr int kKeyControlLeft = 8;
constexpr int kKeyControlRight = 9;

} // namespace

WidgetManager::WidgetManager(RubaAppBase* application) : mApplication(application) {}

WidgetManager::~WidgetManager() {
    // Done in the destructor's body, while the manager's members still exist: deleting a widget
    // that is still in the tree calls back into ForgetDeletedWidget.
    DeletePendingWidgets();
}

// Codes 1 and 2 share bit 1, -1 and -2 share bit 2, and 3 has bit 4, so the second press of a
// double click counts as the same button as the first.
int WidgetManager::ButtonBit(int buttonCode) {
    if (buttonCode < 0)
        return 2;
    if (buttonCode == 3)
        return 4;
    return 1;
}

WidgetFlagWords WidgetManager::Words() const {
    WidgetFlagWords words;
    words.normal = mBaseFlags;
    // Removal wins over adding. With draw, mouse and keyboard on (0x34) and mouse and keyboard
    // removed (0x30), widgets below the modal one keep only draw (0x04).
    words.belowModal = (mBaseFlags | mBelowModalAdd) & ~mBelowModalRemove;
    // Without a modal widget the walk counts as past it from the start, so the normal word applies
    // everywhere.
    words.pastModal = mModalWidget == nullptr;
    return words;
}

bool WidgetManager::IsKeyDown(int key) const {
    return key >= 0 && key < kKeyTableSize && mKeyDown[key];
}

// ---------------------------------------------------------------------------------------------
// Frame

void WidgetManager::SetScreenArea(const IntRect& area, const IntRect&) {
    mScreenArea = area;
    // The margin counts on both sides: an area at x 100 with width 600 gives the root a width of
    // 800.
    mWidth = area.width + 2 * area.x;
    mHeight = area.height + 2 * area.y;
}

bool WidgetManager::UpdateFrame() {
    // Nothing of theirs can be running now: what was left for the manager to delete goes.
    DeletePendingWidgets();
    // Raised before the walk, because a container runs Update only while this counter differs from
    // the one it last recorded.
    ++mUpdateCounter;
    // The root itself has nothing to update.
    mLastUpdate = mUpdateCounter;
    UpdateTree(Words());
    return IsDirty();
}

bool WidgetManager::UpdateFrameF(float steps) {
    UpdateFractionTree(Words(), steps);
    return IsDirty();
}

bool WidgetManager::DrawScreen(Graphics& graphics) {
    int dirty = 0;
    for (const WidgetContainer* child : GetChildren())
        dirty += child->IsDirty() ? 1 : 0;
    mLowestOverlayPriority = INT_MAX;
    // Overlay requests last for one frame; a widget that wants its overlay again has to queue it
    // again.
    mOverlayRequests.clear();
    graphics.PushState();
    // Set only while drawing, so that a DrawOverlays call at another time does nothing.
    mCurrentGraphics = &graphics;
    bool drawn = false;
    if (dirty > 0) {
        graphics.PushState();
        // Shifts root coordinates to the target's: with the area at x 100, a widget at x 100 is
        // drawn at 0.
        graphics.Translate(-mScreenArea.x, -mScreenArea.y);
        WidgetFlagWords words = Words();
        WalkChildren([&](WidgetContainer* child) {
            // Tested before the dirty check: a modal widget that needs no redraw must still switch
            // the widgets above it to the normal flags.
            if (child == mModalWidget)
                words.pastModal = true;
            if (!child->IsDirty() || !child->IsVisible())
                return;
            graphics.PushState();
            graphics.SetLinearFilter(true);
            graphics.Translate(child->GetX(), child->GetY());
            child->DrawTree(words, graphics);
            child->SetDirty(false);
            graphics.PopState();
            drawn = true;
        });
        // Draws whatever no container's threshold has called for. A priority must be lower than
        // INT_MAX to be drawn, since that value also stands for an empty queue.
        DrawOverlays(INT_MAX);
        graphics.PopState();
    }
    mCurrentGraphics = nullptr;
    graphics.PopState();
    SetDirty(false);
    return drawn;
}

void WidgetManager::QueueOverlay(Widget* widget, int priority) {
    if (!widget)
        return;
    mOverlayRequests.push_back(OverlayRequest{widget, priority});
    mLowestOverlayPriority = std::min(mLowestOverlayPriority, priority);
}

// Works through the priorities from the lowest up, and within one priority in the order of
// queuing. Requests of 5, 1 and 5 with a limit of 10 are drawn as the 1, then the first 5, then
// the second.
void WidgetManager::DrawOverlays(int limit) {
    if (!mCurrentGraphics)
        return;
    Graphics& graphics = *mCurrentGraphics;
    while (mLowestOverlayPriority < limit) {
        const int priority = mLowestOverlayPriority;
        // By index: an overlay may queue another one while it draws.
        for (size_t i = 0; i < mOverlayRequests.size(); ++i) {
            Widget* widget = mOverlayRequests[i].widget;
            if (!widget || mOverlayRequests[i].priority != priority)
                continue;
            // Emptied before the call, so that a nested DrawOverlays does not draw it twice. The
            // entry itself stays, which keeps the indexes of this loop valid.
            mOverlayRequests[i].widget = nullptr;
            // Overlays lie over the whole tree: the origin and the clip are the screen's,
            // whatever the container being drawn had set.
            graphics.PushState();
            graphics.mTranslateX = 0.0f;
            graphics.mTranslateY = 0.0f;
            graphics.ClearClipRect();
            graphics.Translate(-mScreenArea.x, -mScreenArea.y);
            graphics.Translate(widget->GetX(), widget->GetY());
            graphics.SetLinearFilter(true);
            widget->DrawOverlayAt(graphics, priority);
            graphics.PopState();
        }
        // Computed anew from what is left, since the overlays just drawn may have queued others,
        // even of a lower priority.
        int lowest = INT_MAX;
        for (const OverlayRequest& request : mOverlayRequests) {
            if (request.widget)
                lowest = std::min(lowest, request.priority);
        }
        mLowestOverlayPriority = lowest;
        if (lowest == INT_MAX) {
            mOverlayRequests.clear();
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Pointer

bool WidgetManager::SearchChildren(WidgetContainer* container, int x, int y, WidgetFlagWords words,
                                   Hit& hit) {
    // Searches depth first, topmost sibling first, with x and y in this container's coordinates;
    // each step down subtracts the child's position.
    const WidgetContainer::ChildList& children = container->GetChildren();
    const bool inherited = words.pastModal;
    // From the top down: the modal widget and what is drawn after it are past it.
    bool past = inherited || (mModalWidget && container->ContainsWidget(mModalWidget));
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        WidgetContainer* child = *it;
        WidgetFlagWords childWords = words;
        childWords.pastModal = past;
        // Going backwards, the siblings reached after the modal widget lie below it. For A, M, B
        // with M modal, B and M are past it, while A falls back to what the container inherited.
        if (child == mModalWidget)
            past = inherited;
        if (!child->IsVisible())
            continue;
        childWords.ApplyMasks(child->GetAddMask(), child->GetRemoveMask());
        // Without the mouse flag the whole subtree is passed over; a mask deeper down cannot
        // switch it on again.
        if ((childWords.InForce() & kWidgetFlagMouse) == 0)
            continue;
        const int localX = x - child->GetX();
        const int localY = y - child->GetY();
        // The deepest hit wins.
        if (SearchChildren(child, localX, localY, childWords, hit))
            return true;
        Widget* widget = dynamic_cast<Widget*>(child);
        // A plain container, or a widget hidden from the mouse, can still yield a hit in its
        // children; it is only not hit itself, and the search goes on below it.
        if (!widget || !widget->mMouseVisible)
            continue;
        const IntRect inset = widget->GetInsetRect();
        // The inset rectangle is in parent coordinates and so is compared with x and y, while
        // IsPointVisible takes the local ones.
        if (x >= inset.x && x < inset.x + inset.width && y >= inset.y && y < inset.y + inset.height &&
            widget->IsPointVisible(localX, localY)) {
            hit = Hit{widget, localX, localY};
            return true;
        }
    }
    return false;
}

WidgetManager::Hit WidgetManager::FindWidgetAt(int x, int y) {
    Hit hit;
    SearchChildren(this, x, y, Words(), hit);
    // A disabled widget still blocks what lies under it: the result is no hit at all, not the next
    // widget down.
    if (hit.widget && hit.widget->mDisabled)
        return Hit{};
    return hit;
}

void WidgetManager::ToWidget(const Widget* widget, int x, int y, int& localX, int& localY) const {
    const WidgetPoint origin = widget->GetAbsolutePosition();
    localX = x - origin.x;
    localY = y - origin.y;
}

// The pointer is cleared before the callback, so that a nested call, for instance when the handler
// removes the widget, does not report the leave twice.
void WidgetManager::LeaveOverWidget() {
    Widget* widget = mOverWidget;
    if (!widget)
        return;
    mOverWidget = nullptr;
    widget->mIsOver = false;
    widget->OnMouseLeave();
    if (widget->mHandCursorOnHover)
        widget->ShowHandCursor(false);
}

void WidgetManager::EnterOverWidget(Widget* widget) {
    mOverWidget = widget;
    widget->mIsOver = true;
    widget->OnMouseEnter();
    // The enter notification may have taken the widget out of the tree.
    if (mOverWidget == widget && widget->mHandCursorOnHover)
        widget->ShowHandCursor(true);
}

void WidgetManager::TrackPointer(int x, int y) {
    // Taken before the position is stored. A recheck passes the old position, so a widget that
    // stays under the pointer gets no move event from it.
    const bool moved = x != mLastX || y != mLastY;
    mMouseSeen = true;
    mLastX = x;
    mLastY = y;
    const Hit hit = FindWidgetAt(x, y);
    if (hit.widget != mOverWidget) {
        LeaveOverWidget();
        // The leave notification may have changed the tree under the pointer.
        if (!hit.widget || hit.widget->GetManager() != this || mOverWidget)
            return;
        EnterOverWidget(hit.widget);
        // A newly entered widget gets its first move even if the pointer stood still, unless the
        // enter callback made it lose the pointer.
        if (mOverWidget == hit.widget)
            hit.widget->OnMouseMove(hit.x, hit.y);
    } else if (hit.widget && moved) {
        hit.widget->OnMouseMove(hit.x, hit.y);
    }
}

void WidgetManager::RecheckWidgetUnderPointer() {
    if (mPressedWidget) {
        // While buttons are held only the over state follows the tree.
        if (mOverWidget && FindWidgetAt(mLastX, mLastY).widget != mPressedWidget)
            LeaveOverWidget();
        return;
    }
    // Before the first mouse event the stored position says nothing about where the pointer is.
    if (mMouseSeen)
        TrackPointer(mLastX, mLastY);
}

bool WidgetManager::HandleMouseMove(int x, int y) {
    mLastInputUpdate = mUpdateCounter;
    if (mPressedButtons != 0)
        Drag(x, y);
    else
        TrackPointer(x, y);
    return true;
}

void WidgetManager::Drag(int x, int y) {
    mMouseSeen = true;
    mLastX = x;
    mLastY = y;
    if (mOverWidget && mOverWidget != mPressedWidget)
        LeaveOverWidget();
    Widget* pressed = mPressedWidget;
    // A press that hit no widget still counts as a drag: no widget is entered until the buttons
    // are up.
    if (!pressed)
        return;
    int localX = 0;
    int localY = 0;
    ToWidget(pressed, x, y, localX, localY);
    pressed->OnMouseDrag(localX, localY);
    // The drag handler may have ended the press, for instance by removing the widget or opening a
    // modal one.
    if (mPressedWidget != pressed)
        return;
    // During a drag only the pressed widget can be the over widget; its over state goes off and on
    // as the pointer leaves it and comes back.
    if (FindWidgetAt(x, y).widget == pressed) {
        if (!mOverWidget)
            EnterOverWidget(pressed);
    } else {
        LeaveOverWidget();
    }
}

bool WidgetManager::HandleMouseDown(int x, int y, int buttonCode) {
    mLastInputUpdate = mUpdateCounter;
    const int bit = ButtonBit(buttonCode);
    mHeldButtons |= bit;
    // The widget gets its enter and move before the press. Those callbacks may change the tree, so
    // the hit is looked up again afterwards.
    TrackPointer(x, y);
    const Hit hit = FindWidgetAt(x, y);
    // A press elsewhere while another widget holds buttons: that widget is told they went
    // up, so that it is not left pressed with nobody to release it.
    if (mPressedWidget && mPressedWidget != hit.widget) {
        Widget* previous = mPressedWidget;
        const int mask = mPressedButtons;
        mPressedWidget = nullptr;
        mPressedButtons = 0;
        ReleaseButtons(previous, mask);
    }
    mPressedButtons |= bit;
    mLastPressButton = buttonCode < 0 ? -1 : buttonCode == 3 ? 2 : 1;
    mPressedWidget = hit.widget;
    Widget* widget = hit.widget;
    if (!widget || widget->GetManager() != this)
        return true;
    // Focus moves before the press is delivered, so the handler already finds the widget focused
    // if it accepted the focus.
    if (widget->WantsFocus())
        SetFocus(widget);
    // Focus callbacks can remove the widget or open a modal one, and either may already have
    // dropped the press.
    if (mPressedWidget != widget)
        return true;
    widget->mIsDown = true;
    widget->OnMouseDown(hit.x, hit.y, buttonCode);
    return true;
}

bool WidgetManager::HandleMouseUp(int x, int y, int buttonCode) {
    mLastInputUpdate = mUpdateCounter;
    const int bit = ButtonBit(buttonCode);
    mHeldButtons &= ~bit;
    if (mPressedWidget && (mPressedButtons & bit) != 0) {
        mPressedButtons &= ~bit;
        Widget* widget = mPressedWidget;
        // The widget keeps the press until its last button is up: with left and right held (3),
        // releasing the right one leaves 1 and the left release still goes to it.
        if (mPressedButtons == 0)
            mPressedWidget = nullptr;
        // The down state ends with the first release, even while another button is still held.
        widget->mIsDown = false;
        int localX = 0;
        int localY = 0;
        ToWidget(widget, x, y, localX, localY);
        // The release goes to the pressed widget wherever the pointer is, so the coordinates may
        // lie outside it, below zero included.
        widget->OnMouseUp(localX, localY, buttonCode);
    } else {
        mPressedButtons &= ~bit;
    }
    // Other widgets were not entered during the drag; the one now under the pointer is entered
    // here.
    TrackPointer(x, y);
    return true;
}

void WidgetManager::ForgetPressedWidget() {
    Widget* pressed = mPressedWidget;
    mPressedWidget = nullptr;
    // Cleared before the recheck, which with a pressed widget would only follow the over state and
    // not enter another widget.
    mPressedButtons = 0;
    mHeldButtons = 0;
    // Let go without a release: the release went elsewhere, and a button told of one over it
    // would take it for a click.
    if (pressed != nullptr)
        pressed->mIsDown = false;
    // The pointer is free again: the widget under it is found anew.
    RecheckWidgetUnderPointer();
}

// The caller clears the pressed fields first and passes the old button mask, so that a handler
// removing the widget does not start a second release. A mask of 5 sends codes 1 and 3, at the
// last known pointer position.
void WidgetManager::ReleaseButtons(Widget* widget, int mask) {
    static constexpr int kBits[] = {1, 2, 4};
    static constexpr int kCodes[] = {1, -1, 3};
    for (int i = 0; i < 3; ++i) {
        if ((mask & kBits[i]) == 0)
            continue;
        widget->mIsDown = false;
        int localX = 0;
        int localY = 0;
        ToWidget(widget, mLastX, mLastY, localX, localY);
        widget->OnMouseUp(localX, localY, kCodes[i]);
    }
}

void WidgetManager::HandleMouseWheel(int steps) {
    mLastInputUpdate = mUpdateCounter;
    // The focused widget gets the wheel even when the pointer is over another one; the over widget
    // gets it only when nothing is focused.
    if (Widget* target = mFocusWidget ? mFocusWidget : mOverWidget)
        target->OnMouseWheel(steps);
}

// ---------------------------------------------------------------------------------------------
// Keyboard and focus

bool WidgetManager::HandleKeyDown(int key) {
    mLastInputUpdate = mUpdateCounter;
    // Keys outside the table are not recorded but still reach the focused widget. The record comes
    // first, so a handler that asks IsKeyDown already sees the key held.
    if (key >= 0 && key < kKeyTableSize)
        mKeyDown[key] = true;
    if (mFocusWidget)
        mFocusWidget->OnKeyDown(key);
    return true;
}

bool WidgetManager::HandleKeyUp(int key) {
    mLastInputUpdate = mUpdateCounter;
    if (key >= 0 && key < kKeyTableSize)
        mKeyDown[key] = false;
    const bool control = IsKeyDown(kKeyControlLeft) || IsKeyDown(kKeyControlRight);
    // The release of Tab with Control held is recorded in the table but not passed to the focused
    // widget.
    if (key == kKeyTab && control)
        return true;
    if (mFocusWidget)
        mFocusWidget->OnKeyUp(key);
    return true;
}

bool WidgetManager::HandleKeyChar(int character) {
    mLastInputUpdate = mUpdateCounter;
    const bool control = IsKeyDown(kKeyControlLeft) || IsKeyDown(kKeyControlRight);
    if (character == kKeyTab && control)
        return true;
    if (mFocusWidget)
        mFocusWidget->OnKeyChar(static_cast<char16_t>(character));
    return true;
}

void WidgetManager::SetFocus(WidgetContainer* container) {
    // A container that is not a Widget gives null here: the old widget then loses the focus and
    // none gains it. WantsFocus is not asked; HandleMouseDown does that before calling.
    Widget* widget = dynamic_cast<Widget*>(container);
    if (container && container == mFocusWidget)
        return;
    if (!container && !mFocusWidget)
        return;
    Widget* previous = mFocusWidget;
    mFocusWidget = nullptr;
    if (previous)
        previous->OnFocusLost();
    // The focus-lost handler may have removed the new widget or given the focus to another; in the
    // second case that choice stands.
    if (widget && widget->GetManager() == this && !mFocusWidget) {
        mFocusWidget = widget;
        widget->OnFocusGained();
    }
}

// ---------------------------------------------------------------------------------------------
// Forgetting widgets

void WidgetManager::DropWidgetReferences(WidgetContainer* widget) {
    if (!widget)
        return;
    if (widget == mOverWidget)
        LeaveOverWidget();
    if (widget == mPressedWidget) {
        Widget* pressed = mPressedWidget;
        // The mask is saved before the fields are cleared, because ReleaseButtons needs to know
        // which buttons to report as up.
        const int mask = mPressedButtons;
        mPressedWidget = nullptr;
        mPressedButtons = 0;
        ReleaseButtons(pressed, mask);
    }
    if (widget == mFocusWidget) {
        Widget* focus = mFocusWidget;
        mFocusWidget = nullptr;
        focus->OnFocusLost();
    }
    // Only the current pointer is cleared here. The layer is taken off by ForgetInModalStack,
    // which goes by the widget stored in the stack and so still restores the layer beneath.
    if (widget == mModalWidget)
        mModalWidget = nullptr;
    // Entries are emptied and not erased, since DrawOverlays may be going through them by index.
    for (OverlayRequest& request : mOverlayRequests) {
        if (request.widget == widget)
            request.widget = nullptr;
    }
}

void WidgetManager::ForgetInModalStack(WidgetContainer* widget) {
    if (!widget)
        return;
    RemoveModalLayersOf(widget);
    // A layer that stays may hold the widget as the focus to give back; left in place, PopModal
    // would read a widget that is gone.
    for (ModalLayer& layer : mModalStack) {
        if (layer.previousModal == widget)
            layer.previousModal = nullptr;
        if (layer.previousFocus == widget)
            layer.previousFocus = nullptr;
    }
}

void WidgetManager::ForgetDeletedWidget(WidgetContainer* widget) {
    if (!widget)
        return;
    // Nothing is told: the widget is being destroyed.
    if (widget == mOverWidget)
        mOverWidget = nullptr;
    if (widget == mPressedWidget) {
        mPressedWidget = nullptr;
        mPressedButtons = 0;
    }
    if (widget == mFocusWidget)
        mFocusWidget = nullptr;
    if (widget == mModalWidget)
        mModalWidget = nullptr;
    if (widget == mPopupWidget)
        mPopupWidget = nullptr;
    for (OverlayRequest& request : mOverlayRequests) {
        if (request.widget == widget)
            request.widget = nullptr;
    }
    ForgetInModalStack(widget);
    RemoveFromDialogs(widget);
    // Otherwise DeletePendingWidgets would delete the widget a second time.
    mPendingDeletes.erase(std::remove(mPendingDeletes.begin(), mPendingDeletes.end(), widget),
                          mPendingDeletes.end());
}

// ---------------------------------------------------------------------------------------------
// Modal layers

void WidgetManager::ApplyModal(WidgetContainer* widget, unsigned addMask, unsigned removeMask) {
    // The new modal state is in force before anyone is told. Then widgets drawn before the modal
    // one lose the pointer, the press or the focus, as far as the masks switch off their mouse or
    // keyboard; widgets inside the modal one keep them.
    mModalWidget = widget;
    mBelowModalAdd = addMask;
    mBelowModalRemove = removeMask;
    const bool mouseOff = (removeMask & kWidgetFlagMouse) != 0;
    const bool keyboardOff = (removeMask & kWidgetFlagKeyboard) != 0;
    if (mOverWidget && mouseOff && IsDrawnBefore(mOverWidget, widget))
        LeaveOverWidget();
    if (mPressedWidget && mouseOff && IsDrawnBefore(mPressedWidget, widget)) {
        Widget* pressed = mPressedWidget;
        const int mask = mPressedButtons;
        mPressedWidget = nullptr;
        mPressedButtons = 0;
        ReleaseButtons(pressed, mask);
    }
    if (mFocusWidget && keyboardOff && IsDrawnBefore(mFocusWidget, widget)) {
        Widget* focus = mFocusWidget;
        mFocusWidget = nullptr;
        focus->OnFocusLost();
    }
}

void WidgetManager::PushModal(WidgetContainer* widget, unsigned addMask, unsigned removeMask) {
    // Saves the state to return to, the focus included. This must precede ApplyModal, which
    // overwrites the masks and may take the focus away.
    mModalStack.push_back(ModalLayer{widget, mModalWidget, mFocusWidget, mBelowModalAdd, mBelowModalRemove});
    ApplyModal(widget, addMask, removeMask);
}

void WidgetManager::PopModal(WidgetContainer* widget) {
    // Only the top layer can be popped this way; one further down is taken out by
    // RemoveModalLayersOf.
    if (mModalStack.empty() || mModalStack.back().widget != widget)
        return;
    for (;;) {
        // A copy, because the entry is gone after the pop and the callbacks that follow may change
        // the stack.
        const ModalLayer layer = mModalStack.back();
        mModalStack.pop_back();
        ApplyModal(layer.previousModal, layer.previousAdd, layer.previousRemove);
        // The old focus returns only if no widget has taken it meanwhile and the old one is still
        // in this tree.
        if (!mFocusWidget && layer.previousFocus && layer.previousFocus->GetManager() == this)
            SetFocus(layer.previousFocus);
        // A layer whose own modal widget is gone ends with the one above it.
        if (layer.previousModal || mModalStack.empty())
            break;
    }
}

void WidgetManager::RemoveModalLayersOf(WidgetContainer* widget) {
    for (size_t i = mModalStack.size(); i-- > 0;) {
        // The size is checked again on each pass because PopModal can take off several layers at
        // once, and its callbacks may remove more.
        if (i >= mModalStack.size() || mModalStack[i].widget != widget)
            continue;
        if (i + 1 == mModalStack.size()) {
            PopModal(widget);
            continue;
        }
        // A layer in the middle: the layer above it now stands on what this one stood on.
        const ModalLayer removed = mModalStack[i];
        // With layers A, B, C and B removed, C takes over what B had saved: A as the previous
        // modal widget and the masks that belonged to it.
        ModalLayer& above = mModalStack[i + 1];
        above.previousModal = removed.previousModal;
        above.previousAdd = removed.previousAdd;
        above.previousRemove = removed.previousRemove;
        // The focus saved by the layer above is kept unless it is empty or the widget now leaving;
        // then the older one is inherited.
        if (!above.previousFocus || above.previousFocus == widget)
            above.previousFocus = removed.previousFocus;
        mModalStack.erase(mModalStack.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---------------------------------------------------------------------------------------------
// Dialogs

void WidgetManager::AddDialog(int id, Dialog* dialog) {
    if (!dialog)
        return;
    auto existing = mDialogs.find(id);
    if (existing != mDialogs.end() && existing->second == dialog)
        return;
    // Another dialog under this id is removed and queued for deletion before the new one takes its
    // place.
    DropDialog(id, true, true);
    // A width of 0 is taken as not yet laid out. With a root of 800 by 600 the dialog becomes 400
    // wide and is placed at x 200, y 120.
    if (dialog->GetWidth() == 0) {
        const int width = mWidth / 2;
        const int height = dialog->GetPreferredHeight(width);
        dialog->Resize((mWidth - width) / 2, mHeight / 5, width, height);
    }
    mDialogs[id] = dialog;
    mDialogList.push_back(dialog);
    AddWidget(dialog);
    // Follows AddWidget, since ApplyModal compares drawing order and needs the dialog to be in the
    // tree.
    if (dialog->IsModal())
        PushModal(dialog, kModalAddMask, kModalRemoveMask);
}

bool WidgetManager::DropDialog(int id, bool remove, bool deleteDialog) {
    auto it = mDialogs.find(id);
    if (it == mDialogs.end())
        return false;
    Dialog* dialog = it->second;
    if (dialog->GetResult() == -1)
        dialog->SetResult(0);
    mDialogList.erase(std::remove(mDialogList.begin(), mDialogList.end(), dialog), mDialogList.end());
    // Both lists let go of the dialog before any callback runs, so a nested removal under the same
    // id finds nothing and returns false.
    mDialogs.erase(it);
    if ((remove || deleteDialog) && dialog->GetParent())
        dialog->GetParent()->RemoveWidget(dialog);
    // If the dialog was removed from the tree, the detach has already taken its layer off and this
    // does nothing; it matters for a dialog that stays in the tree.
    if (dialog->IsModal())
        PopModal(dialog);
    // Deletion is put off because this call may come from one of the dialog's own handlers.
    if (deleteDialog)
        DeferDelete(dialog);
    return true;
}

bool WidgetManager::RemoveDialog(int id) {
    return DropDialog(id, true, true);
}

bool WidgetManager::RemoveDialogWidget(Dialog* dialog) {
    if (!dialog)
        return false;
    // Under the id it was added with, which is normally its own.
    for (const auto& [id, entry] : mDialogs) {
        // Returns straight from the loop, as RemoveDialog erases the very entry the loop stands
        // on.
        if (entry == dialog)
            return RemoveDialog(id);
    }
    return false;
}

Dialog* WidgetManager::GetDialog(int id) const {
    auto it = mDialogs.find(id);
    return it != mDialogs.end() ? it->second : nullptr;
}

int WidgetManager::GetDialogCount() const {
    return static_cast<int>(mDialogs.size());
}

// Compares pointers only, because the widget is being destroyed, and goes through the whole map in
// case it is listed under more than one id.
void WidgetManager::RemoveFromDialogs(WidgetContainer* widget) {
    for (auto it = mDialogs.begin(); it != mDialogs.end();) {
        if (it->second == widget)
            it = mDialogs.erase(it);
        else
            ++it;
    }
    mDialogList.erase(std::remove(mDialogList.begin(), mDialogList.end(), widget), mDialogList.end());
}

// ---------------------------------------------------------------------------------------------
// Services

void WidgetManager::SetCursorMode(int mode) {
    WidgetServices::SetCursorMode(mApplication, mode);
}

void WidgetManager::SetClipboardText(const std::u16string& text) {
    WidgetServices::SetClipboardText(mApplication, text);
}

std::u16string WidgetManager::GetClipboardText() {
    return WidgetServices::GetClipboardText(mApplication);
}

void WidgetManager::DeferDelete(WidgetContainer* widget) {
    // A true result means the application has taken over the deletion; the manager's own list is
    // only the fallback.
    if (!widget || WidgetServices::DeferDelete(mApplication, widget))
        return;
    // A widget deferred twice is listed once, so it is deleted once.
    if (std::find(mPendingDeletes.begin(), mPendingDeletes.end(), widget) == mPendingDeletes.end())
        mPendingDeletes.push_back(widget);
}

void WidgetManager::DeletePendingWidgets() {
    while (!mPendingDeletes.empty()) {
        WidgetContainer* widget = mPendingDeletes.back();
        // Taken off the list before the delete: the destructor may call ForgetDeletedWidget, which
        // edits this list, or defer further widgets, which the loop then picks up.
        mPendingDeletes.pop_back();
        delete widget;
    }
}

} // namespace Ruba
