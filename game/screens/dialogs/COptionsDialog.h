#pragma once
// The options dialog (id 1): music and sound volumes, full screen or window, the game's own
// cursors and the difficulty of the active profile, which all act at once while the dialog
// stays open, and the ways out that fit where it was opened:
// - town variant (opened from the town map): credits;
// - level variant (from a level, with the town choice): restart and back to town, the
//   content 5 pixels lower;
// - tutorial variant (from a level without it): restart only (the town button stays, hidden).
// Close, restart, town and credits act on the press, fade the dialog out and only then tell
// the board to re-read the profile settings and request the chosen board. The settings file
// is written once, when the dialog is deleted.
#include "framework/widgets/CheckboxListener.h"
#include "framework/widgets/SliderListener.h"
#include "game/screens/dialogs/CFadingDialog.h"

namespace Ruba {

class Checkbox;
class CMyButton;
class RubaAppBase;
class Slider;

class COptionsDialog : public CFadingDialog, public SliderListener, public CheckboxListener {
public:
    enum ButtonId { kClose = 1, kRestart = 2, kTown = 3, kHard = 4, kNormal = 5, kCredits = 6 };
    enum SliderId { kSoundSlider = 1, kMusicSlider = 2 };
    enum CheckboxId { kFullScreenBox = 1, kCursorBox = 2 };
    static constexpr const char* kCreditsBoard = "data/credits/credits.xml";
    static constexpr int kSliderWidth = 205;

    // The application whose settings the dialog changes is gAppBase.
    COptionsDialog(RubaImage* backImage, bool fromTown, bool townChoice);
    // Has the application write its settings first.
    ~COptionsDialog() override;

    void Update() override;
    void Draw(Graphics& graphics) override;
    void Resize(int x, int y, int width, int height) override;
    void OnButtonPress(int id) override;
    // Nothing: the dialog acts on the press.
    void OnButtonRelease(int id) override;
    void OnSliderChanged(int id, double value) override;
    void OnCheckboxChanged(int id, bool checked) override;
    // Until the dialog has begun to close.
    virtual bool IsStillOpen();

    CMyButton* GetButton(int id) const;
    Slider* GetSoundSlider() const { return mSoundSlider; }
    Slider* GetMusicSlider() const { return mMusicSlider; }
    Checkbox* GetFullScreenBox() const { return mFullScreenBox; }
    Checkbox* GetCursorBox() const { return mCursorBox; }
    int GetContentOffset() const { return mContentOffset; }
    bool IsFromTown() const { return mFromTown; }
    bool OffersTown() const { return mTownChoice; }

private:
    bool FullScreenForced() const;
    void ChooseDifficulty(bool hard);
    // Alpha of the frame; switches the mouse input of everything but the difficulty buttons.
    float ApplyFade();

    CMyButton* mClose = nullptr;
    CMyButton* mRestart = nullptr;
    CMyButton* mTown = nullptr;
    CMyButton* mCredits = nullptr;
    CMyButton* mHard = nullptr;
    CMyButton* mNormal = nullptr;
    Slider* mSoundSlider = nullptr;
    Slider* mMusicSlider = nullptr;
    Checkbox* mFullScreenBox = nullptr;
    Checkbox* mCursorBox = nullptr;
    bool mRestartChosen = false;
    bool mTownChosen = false;
    bool mCreditsChosen = false;
    bool mFromTown = false;
    bool mTownChoice = false;
    int mContentOffset = 0;
};

} // namespace Ruba
