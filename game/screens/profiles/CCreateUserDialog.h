#pragma once
// The create-profile dialog (id 3): the player picks a man or a woman figure, then types a
// name, and confirms. It adds a new profile, or, in placeholder mode, gives the profile the
// game made by itself (flag "tech_user") the player's name; either way the difficulty dialog
// follows. Without any profile, and in placeholder mode, it cannot be closed otherwise.
//
// The name area (the entry, its back image and the explanation) stays invisible and refuses
// typing until a figure is chosen, then fades in over one second; nothing stands in its place
// before. The entry holds 12 characters at most and cuts a longer name there; typed characters
// outside the allowed set (game text -2; none given allows all) are refused. A name can be
// confirmed only while it is not empty and is no existing profile's name (and holds none of
// the characters that never enter a name, see ProfileNameRules). A confirm, by the button or by Return,
// acts once: the closing fade that follows ignores every further Return and click.
#include <string>

#include "framework/widgets/EditListener.h"
#include "game/screens/dialogs/CFadingDialog.h"

class CUserManager;

namespace Ruba {

class CMyButton;
class CMyEditWidget;

class CCreateUserDialog : public CFadingDialog, public EditListener {
public:
    enum ButtonId { kConfirm = 1, kClose = 2, kMan = 3, kWoman = 4 };
    static constexpr int kEntryId = 1;
    static constexpr int kMaxNameLength = 12;

    // The profiles are borrowed (null: nothing is created).
    CCreateUserDialog(RubaImage* backImage, bool placeholderMode, CUserManager* profiles);
    ~CCreateUserDialog() override;

    void Update() override;
    void Draw(Graphics& graphics) override;
    void Resize(int x, int y, int width, int height) override;
    // The tab key does not move the focus.
    void OnKeyDown(int key) override;

    void OnButtonPress(int buttonId) override;
    void OnButtonRelease(int buttonId) override;

    void OnEditText(int id, const std::u16string& text) override;
    bool AllowEditKey(int id, int key) override;
    bool AllowEditChar(int id, char16_t character) override;
    bool AllowEditText(int id, const std::u16string& text) override;

    CMyButton* GetConfirmButton() const { return mConfirm; }
    CMyButton* GetCloseButton() const { return mClose; }
    CMyButton* GetManButton() const { return mMan; }
    CMyButton* GetWomanButton() const { return mWoman; }
    CMyEditWidget* GetEntry() const { return mEntry; }
    bool IsPlaceholderMode() const { return mPlaceholderMode; }
    bool IsFigureChosen() const { return mFigureChosen; }
    bool IsNameTaken() const { return mNameTaken; }
    // The game text shown under the name: taken, or the plain explanation.
    int GetExplanationText() const;
    float GetEntryFade() const { return mEntryFade; }
    const std::u16string& GetAllowedCharacters() const { return mAllowed; }

private:
    // The entry centred on its text, which therefore stands in the middle of the dialog.
    void PlaceEntry();
    void UpdateConfirm(const std::u16string& text);
    void ChooseFigure(CMyButton* chosen, CMyButton* other);
    void Confirm();
    std::vector<Widget*> FadedWidgets() const;

    CUserManager* mProfiles = nullptr;
    CMyButton* mConfirm = nullptr;
    CMyButton* mClose = nullptr;
    CMyButton* mMan = nullptr;
    CMyButton* mWoman = nullptr;
    CMyEditWidget* mEntry = nullptr;
    RubaImage* mEntryBack = nullptr;
    std::u16string mAllowed;
    bool mPlaceholderMode = false;
    bool mFigureChosen = false;
    bool mNameTaken = false;
    // 0..1, the name area's opacity: once a figure is chosen it rises by the update step (1 a
    // second).
    float mEntryFade = 0.0f;
    // The fade alpha everything of the dialog is drawn with; set by each update.
    float mAlpha = 0.0f;
    // The explanation's height, measured at the first draw (-1 before).
    int mTextHeight = -1;
};

} // namespace Ruba
