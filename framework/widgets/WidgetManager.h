#pragma once
// The root of the widget tree and the one place where input meets widgets. It keeps what no
// single widget can keep: the widget under the pointer, the widget holding the pressed
// buttons, the keyboard focus, the modal layers and what they switch off below them, the key
// table, the dialogs by id, the overlay requests of the frame and the update count that
// stamps every update and input event.
//
// Pointer input: every move, press and release finds the widget under the pointer (the
// deepest visible, enabled, mouse-visible widget, searched from the top of the drawing
// order). A press gives that widget the pressed buttons; until they are all released it gets
// every move as a drag, and the release, wherever the pointer is. Keys and characters go to
// the focus widget; the wheel to the focus widget, else to the widget under the pointer.
//
// A widget leaving the tree, being disabled or being deleted is forgotten everywhere here
// (under the pointer, pressed, focus, modal layers, dialogs, overlays), so no pointer to it
// stays behind.
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "framework/app/AppWidgetManager.h"
#include "framework/math/IntRect.h"

namespace Ruba {

class Dialog;
class Graphics;
class RubaAppBase;
class Widget;

class WidgetManager : public AppWidgetManager {
public:
    // Update, draw, clip, mouse and keyboard (not invalidate-on-update).
    static constexpr unsigned kBaseFlags = 0x3D;
    // What a modal dialog switches off below it: mouse and keyboard.
    static constexpr unsigned kModalAddMask = 0;
    static constexpr unsigned kModalRemoveMask = 0x30;
    // Key-table entries, by engine key id.
    static constexpr int kKeyTableSize = 255;

    explicit WidgetManager(RubaAppBase* application);
    ~WidgetManager() override;

    // The game area: (0, 0, game width, game height) normally. The manager's own size is the
    // area grown by its offset on both sides.
    void SetScreenArea(const IntRect& area, const IntRect& inputArea) override;
    // One fixed update; returns whether the root is dirty.
    bool UpdateFrame() override;
    bool UpdateFrameF(float steps) override;
    // Draws the dirty top-level widgets and the overlays; true when anything was drawn.
    bool DrawScreen(Graphics& graphics) override;

    bool HandleMouseMove(int x, int y) override;
    bool HandleMouseDown(int x, int y, int buttonCode) override;
    bool HandleMouseUp(int x, int y, int buttonCode) override;
    void HandleMouseWheel(int steps) override;
    bool HandleKeyDown(int key) override;
    bool HandleKeyUp(int key) override;
    bool HandleKeyChar(int character) override;
    int GetLastPointerX() const override { return mLastX; }
    int GetLastPointerY() const override { return mLastY; }
    void ForgetPressedWidget() override;

    bool IsLeftButtonDown() const { return (mHeldButtons & 1) != 0; }
    // True while the engine key is held (ids 0 to 254).
    bool IsKeyDown(int key) const;

    // Shows the dialog under the id, replacing (and deleting) a dialog already there. A dialog
    // without a width is centred across the manager, a fifth of the way down; a modal one
    // becomes the modal layer.
    void AddDialog(int id, Dialog* dialog);
    // False when no dialog has the id.
    bool DropDialog(int id, bool remove, bool deleteDialog);
    bool RemoveDialog(int id);
    bool RemoveDialogWidget(Dialog* dialog);
    Dialog* GetDialog(int id) const;
    int GetDialogCount() const;

    // Widgets drawn before the modal widget keep the flags changed by the masks.
    void PushModal(WidgetContainer* widget, unsigned addMask, unsigned removeMask);
    // Ends the top modal layer when it belongs to the widget (and the layers under it whose
    // widget is gone).
    void PopModal(WidgetContainer* widget);

    void QueueOverlay(Widget* widget, int priority);

    void DropWidgetReferences(WidgetContainer* widget) override;
    void SetFocus(WidgetContainer* widget) override;
    WidgetContainer* GetModalWidget() const override { return mModalWidget; }
    void ForgetInModalStack(WidgetContainer* widget) override;
    WidgetContainer* GetPopupWidget() const override { return mPopupWidget; }
    void ClearPopupWidget() override { mPopupWidget = nullptr; }
    int GetLowestOverlayPriority() const override { return mLowestOverlayPriority; }
    void DrawOverlays(int limit) override;
    void RecheckWidgetUnderPointer() override;
    void ForgetDeletedWidget(WidgetContainer* widget) override;

    // Services of the application for the widgets; each works without an application.
    RubaAppBase* GetApplication() const { return mApplication; }
    void SetCursorMode(int mode);
    void SetClipboardText(const std::u16string& text);
    std::u16string GetClipboardText();
    // Deleted at the end of the main-loop pass (by the manager itself without an
    // application: at the start of its next update, or when it goes).
    void DeferDelete(WidgetContainer* widget);

    Graphics* GetCurrentGraphics() const { return mCurrentGraphics; }
    Widget* GetFocusWidget() const { return mFocusWidget; }
    Widget* GetPressedWidget() const { return mPressedWidget; }
    Widget* GetOverWidget() const { return mOverWidget; }
    int GetPressedButtons() const { return mPressedButtons; }
    int GetHeldButtons() const { return mHeldButtons; }
    int GetLastPressButton() const { return mLastPressButton; }
    int GetLastInputUpdate() const { return mLastInputUpdate; }
    bool IsMouseSeen() const { return mMouseSeen; }
    const IntRect& GetScreenArea() const { return mScreenArea; }
    size_t GetModalDepth() const { return mModalStack.size(); }
    unsigned GetBelowModalAddMask() const { return mBelowModalAdd; }
    unsigned GetBelowModalRemoveMask() const { return mBelowModalRemove; }
    void SetPopupWidget(WidgetContainer* widget) { mPopupWidget = widget; }

    // The flag words the walks and the pointer search start from.
    WidgetFlagWords Words() const;

private:
    struct ModalLayer {
        WidgetContainer* widget = nullptr;
        WidgetContainer* previousModal = nullptr;
        Widget* previousFocus = nullptr;
        unsigned previousAdd = 0;
        unsigned previousRemove = 0;
    };
    struct OverlayRequest {
        Widget* widget = nullptr;
        int priority = 0;
    };
    struct Hit {
        Widget* widget = nullptr;
        int x = 0;
        int y = 0;
    };

    // The widget under (x, y) with the point in its coordinates; no widget when the one found
    // is disabled.
    Hit FindWidgetAt(int x, int y);
    bool SearchChildren(WidgetContainer* container, int x, int y, WidgetFlagWords words, Hit& hit);
    // Stores the position and moves the pointer-over state to the widget under it.
    void TrackPointer(int x, int y);
    // The widget under the pointer stops being it: is-over cleared, told it was left.
    void LeaveOverWidget();
    void EnterOverWidget(Widget* widget);
    void Drag(int x, int y);
    // Tells the widget its buttons of the mask went up, at the last pointer position.
    void ReleaseButtons(Widget* widget, int mask);
    void ApplyModal(WidgetContainer* widget, unsigned addMask, unsigned removeMask);
    // Takes the widget's modal layers out of the stack, joining the layers around them.
    void RemoveModalLayersOf(WidgetContainer* widget);
    void RemoveFromDialogs(WidgetContainer* widget);
    void DeletePendingWidgets();
    // The pointer position in the widget's own coordinates.
    void ToWidget(const Widget* widget, int x, int y, int& localX, int& localY) const;
    static int ButtonBit(int buttonCode);

    Graphics* mCurrentGraphics = nullptr;
    RubaAppBase* mApplication = nullptr;
    std::vector<OverlayRequest> mOverlayRequests;
    int mLowestOverlayPriority = INT_MAX;
    Widget* mFocusWidget = nullptr;
    Widget* mPressedWidget = nullptr;
    Widget* mOverWidget = nullptr;
    WidgetContainer* mModalWidget = nullptr;
    WidgetContainer* mPopupWidget = nullptr;
    unsigned mBelowModalAdd = 0;
    unsigned mBelowModalRemove = 0;
    std::vector<ModalLayer> mModalStack;
    IntRect mScreenArea;
    bool mMouseSeen = false;
    int mLastX = 0;
    int mLastY = 0;
    int mPressedButtons = 0;
    int mHeldButtons = 0;
    int mLastInputUpdate = 0;
    bool mKeyDown[kKeyTableSize] = {};
    int mLastPressButton = 0;
    unsigned mBaseFlags = kBaseFlags;
    std::map<int, Dialog*> mDialogs;
    std::vector<Dialog*> mDialogList;
    // Widgets to delete when there is no application to defer them to.
    std::vector<WidgetContainer*> mPendingDeletes;
};

} // namespace Ruba
