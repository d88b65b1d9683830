#pragma once
// The delete-profile dialog (id 4): asks whether the named profile is to be deleted. Yes
// deletes it (another profile becomes active when it was the active one), refills the open
// profile list and, when no profile is left, opens the create-profile dialog at once; no
// closes without a change. Either closes with the shared fade; a choice acts once.
#include <string>

#include "game/screens/dialogs/CFadingDialog.h"

class CUserManager;

namespace Ruba {

class CMyButton;

class CDeleteUserDialog : public CFadingDialog {
public:
    enum ButtonId { kYes = 1, kNo = 2 };

    // The profiles are borrowed (null: nothing is deleted).
    CDeleteUserDialog(RubaImage* backImage, const std::u16string& profileName, CUserManager* profiles);
    ~CDeleteUserDialog() override;

    void Update() override;
    void Draw(Graphics& graphics) override;
    void Resize(int x, int y, int width, int height) override;
    void OnButtonRelease(int buttonId) override;

    CMyButton* GetYesButton() const { return mYes; }
    CMyButton* GetNoButton() const { return mNo; }
    const std::u16string& GetProfileName() const { return mProfileName; }

private:
    CUserManager* mProfiles = nullptr;
    CMyButton* mYes = nullptr;
    CMyButton* mNo = nullptr;
    std::u16string mProfileName;
    // The question's height, measured at the first draw (-1 before).
    int mTextHeight = -1;
    // The fade alpha the dialog is drawn with; set by each update.
    float mAlpha = 0.0f;
};

} // namespace Ruba
