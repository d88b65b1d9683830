#pragma once
// The difficulty dialog (id 5): normal or hard play ("hard_mode" "no" or "yes") for the
// profile just created or named. Opening it stores "no" at once (the preselected choice); the
// two choice buttons toggle the selection and store it while the dialog stays open; OK
// stores the selection once more and fades the dialog out. At the end, when a level is the
// current board, the level re-reads the profile settings.
//
// The choice is written to the profile the dialog was opened for, found by name in the
// profile list each time (the newest of that name); never to whichever profile happens to be
// active. Opened without a name it is for the active profile; with a name that is no longer
// in the list nothing is stored.
#include <string>

#include "game/screens/dialogs/CFadingDialog.h"

class CUserManager;
class CUserProfile;

namespace Ruba {

class CMyButton;

class CSelectDifficultyDialog : public CFadingDialog {
public:
    enum ButtonId { kOk = 1, kNormal = 3, kHard = 4 };
    static constexpr int kTextLineHeight = 24;

    CSelectDifficultyDialog(RubaImage* backImage, CUserManager* profiles, const std::u16string& profileName);
    ~CSelectDifficultyDialog() override;

    void Update() override;
    void Draw(Graphics& graphics) override;
    void Resize(int x, int y, int width, int height) override;
    void DrawOverlay(Graphics& graphics) override;
    void OnButtonPress(int id) override;
    void OnButtonRelease(int id) override;

    // The profile the choice goes to, or null.
    CUserProfile* GetEditedProfile() const;
    bool IsHardSelected() const;
    float GetAlpha() const { return mAlpha; }
    CMyButton* GetOkButton() const { return mOk; }
    CMyButton* GetNormalButton() const { return mNormal; }
    CMyButton* GetHardButton() const { return mHard; }
    int GetNormalTextHeight() const { return mNormalTextHeight; }
    int GetHardTextHeight() const { return mHardTextHeight; }

private:
    void Store(bool hard);

    CUserManager* mProfiles;
    std::u16string mProfileName;
    CMyButton* mOk = nullptr;
    CMyButton* mNormal = nullptr;
    CMyButton* mHard = nullptr;
    float mAlpha = 0.0f;
    int mNormalTextHeight = -1;
    int mHardTextHeight = -1;
};

} // namespace Ruba
