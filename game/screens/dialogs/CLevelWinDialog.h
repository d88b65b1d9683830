#pragma once
// The level-result dialog (id 0): opened by the level board when a level is won, with the
// stars won and a show delay. It stays invisible for the delay (the board's flying stars still
// draw above everything), fades in, plays the grade word's animation and sound ("excellent",
// "well_done", "good" or "complete" by stars) and offers two choices: play the level again
// (its own board file) or go on to the town map. Either choice fades the dialog out; then the
// board's fading objects are reset, the dialog takes itself out and the board is requested.
//
// It plays no button sounds, keeps the framework dialog's mouse-down (a click on its body
// shows the drag cursor until the button goes up) and acts on button release. While the
// window is in the background the delay, the fades and the animation stand still.
#include <memory>
#include <string>
#include <vector>

#include "game/screens/dialogs/CFadingDialog.h"
#include "game/world/board/CBaseBoard.h"

namespace Ruba {

class CDrawableObject;
class CMyButton;

class CLevelWinDialog : public CFadingDialog, public CDelayedDimDialog {
public:
    static constexpr int kRestartButton = 1;
    static constexpr int kContinueButton = 2;
    static constexpr const char* kWordAnimation = "data/animations/statistics/text.anm";

    // The level id is not used by the dialog.
    CLevelWinDialog(RubaImage* backImage, int levelId, int stars, float showDelay);
    ~CLevelWinDialog() override;

    // The grade word of a star count.
    static std::string GradeWord(int stars);

    void Update() override;
    void Draw(Graphics& graphics) override;
    void Resize(int x, int y, int width, int height) override;
    void DrawOverlay(Graphics& graphics) override;
    void OnButtonRelease(int id) override;

    // The fade alpha; also gives the buttons their mouse input (only once fully shown).
    float GetFadeAlphaAndInput();
    bool IsShowDelayOver() const override { return !(mShowDelay > 0.0f); }

    const std::string& GetTargetBoard() const { return mTarget; }
    CMyButton* GetRestartButton() const { return mRestart; }
    CMyButton* GetContinueButton() const { return mContinue; }
    CDrawableObject* GetWordAnimation() const { return mAnimations.empty() ? nullptr : mAnimations[0].get(); }
    float GetShowDelay() const { return mShowDelay; }

private:
    // Seconds before the dialog shows: while above 0 it drops by the update step, and nothing
    // is drawn and the buttons are hidden.
    float mShowDelay = 0.0f;
    std::string mTarget;
    CMyButton* mRestart = nullptr;  // owned by the base
    CMyButton* mContinue = nullptr; // owned by the base
    std::vector<std::unique_ptr<CDrawableObject>> mAnimations;
};

} // namespace Ruba
