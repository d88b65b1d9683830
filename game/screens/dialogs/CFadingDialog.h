#pragma once
// What every game dialog (level result, options, profile list, create and delete profile,
// difficulty) shares, on top of the framework dialog:
// - the base built the same way: the back image as frame, no button image, the dialog's id,
//   modal, no texts and no framework buttons;
// - its own widgets (buttons, sliders, check boxes), owned here, placed in screen
//   coordinates, added to the widget manager after the dialog itself (so they lie above it)
//   and removed with it;
// - the 0.4 s fade, a float time that grows by the update step while it is not above 0.4 s
//   (the float sum passes 0.4 in its 41st update, so a fade lasts 41 updates), and the
//   closing that ends with the dialog taking itself out of the dialog table (deleted at the
//   end of the main-loop pass);
// - the button sounds: "sounds/button_enter" when the pointer enters one of its buttons and
//   "sounds/button_click" for a choice (a dialog may switch the enter sound off);
// - no dragging, and no framework mouse-down (a dialog may keep it).
// A dialog is opened only through the game application's openers (CGameApp::Show...Dialog),
// which size it to its back image, centre it and give it the keyboard focus.
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/Dialog.h"

class CBoardUnderDialog;

namespace Ruba {

class CMyButton;
class ImageFont;
class RubaImage;

class CFadingDialog : public Dialog {
public:
    // Seconds of one fade.
    static constexpr float kFadeTime = 0.4f;
    static constexpr const char* kEnterSound = "sounds/button_enter";
    static constexpr const char* kClickSound = "sounds/button_click";

    CFadingDialog(RubaImage* backImage, int id);
    ~CFadingDialog() override;
    CFadingDialog(const CFadingDialog&) = delete;
    CFadingDialog& operator=(const CFadingDialog&) = delete;

    void OnAttachedToManager(WidgetManagerBase* manager) override;
    void OnDetachedFromManager(WidgetManagerBase* manager) override;
    // The dialog's widgets stay just above it.
    void OnZOrderChanged() override;
    // Game dialogs cannot be dragged.
    void OnMouseDrag(int x, int y) override;
    // Empty unless the dialog keeps the framework's (SetKeepsFrameworkMouseDown).
    void OnMouseButtonDown(int x, int y, int button, int clickCount) override;
    // "sounds/button_enter", unless switched off.
    void OnButtonEnter(int id) override;

    // --- The fade.
    // Fade time in seconds.
    float GetFadeTime() const { return mFadeTime; }
    bool IsClosing() const { return mClosing; }
    // The fade runs: less than 0.4 s in.
    bool IsFading() const { return mFadeTime < kFadeTime; }
    // The fade time still grows at the next update: it is not above 0.4 s.
    bool IsFadeTimeRunning() const { return !(mFadeTime > kFadeTime); }
    // 0..1: rising while opening (1 once through), falling while closing (0 once through).
    float GetFadeAlpha() const;
    // One update of the fade: while not above 0.4 s it grows by the update step. True exactly
    // once: in the update that takes a closing fade above 0.4 s.
    bool StepFade();
    // Starts the closing fade from fully shown; false (nothing changes) when already closing,
    // so a choice repeated during the fade acts once.
    bool BeginClosing();
    // Takes the dialog out of the application's dialog table (and so off the screen); it is
    // deleted at the end of the main-loop pass. False when it is not the dialog registered
    // under its id.
    bool RemoveSelf();

    // --- Widgets.
    const std::vector<std::unique_ptr<Widget>>& GetOwnedWidgets() const { return mOwned; }
    RubaImage* GetBackImage() const { return mFrameImage; }
    // The frame (back) image and the second image from an image of the dialog's own (not from
    // the shared cache), which the dialog then keeps; null clears it.
    void SetComponentImageRaw(std::unique_ptr<RubaImage> image);
    void SetSecondImageRaw(std::unique_ptr<RubaImage> image);
    RubaImage* GetSecondImage() const { return mSecondImage.get(); }

    // --- Shared services.
    // The current board when it is a full board, else null.
    static CBoardUnderDialog* GetBoardUnderDialog();
    // A catalogue image with the default image as fallback (null only without a catalogue).
    static RubaImage* LoadImage(const std::string& name);
    // One of the application's image fonts by slot (CGameApp::FontSlot), or null.
    static ImageFont* GetFont(int slot);
    static std::u16string GetText(int id);
    // Plays a sound the way every dialog does: not looped, volume 100, at most two at once.
    static void PlaySound(const std::string& name);

protected:
    // Takes the widget; it joins the widget manager with the dialog. Returns it.
    template <class T> T* Own(std::unique_ptr<T> widget) {
        T* raw = widget.get();
        AdoptWidget(std::unique_ptr<Widget>(std::move(widget)));
        return raw;
    }
    // A game button listening to this dialog: images by catalogue name (an empty name leaves
    // that image unset), the simple font, and the game text of labelText as its label (none
    // when negative). Owned by the dialog.
    CMyButton* MakeButton(int id, const std::string& normal, const std::string& over, const std::string& down,
                          const std::string& disabled, int labelText);
    // Sets the mouse input of the widgets listed.
    static void SetMouseInput(const std::vector<Widget*>& widgets, bool on);
    // A widget placed at (x, y) with its image's size.
    static void PlaceAtImageSize(Widget* widget, RubaImage* image, int x, int y);
    // x + width / 2 - image width / 2 (integer division): a widget centred in the dialog.
    int CentredX(RubaImage* image) const;

    void SetButtonSounds(bool on) { mEnterSound = on; }
    void SetKeepsFrameworkMouseDown(bool keep) { mKeepMouseDown = keep; }

private:
    void AdoptWidget(std::unique_ptr<Widget> widget);

    std::vector<std::unique_ptr<Widget>> mOwned;
    std::unique_ptr<RubaImage> mOwnFrameImage;
    std::unique_ptr<RubaImage> mSecondImage;
    float mFadeTime = 0.0f; // seconds
    bool mClosing = false;
    bool mEnterSound = true;
    bool mKeepMouseDown = false;
};

} // namespace Ruba
