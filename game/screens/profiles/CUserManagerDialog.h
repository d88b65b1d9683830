#pragma once
// The profile list dialog (id 2): every profile's name in a sorted, scrolling list with the
// active profile selected, and three buttons: take the selected profile, make a new one
// (the create-profile dialog opens once this one has closed) and delete the selected one
// (the delete-profile dialog opens above this one, which stays). While another dialog is open
// above it the list dialog fades away, and comes back when it is again the only dialog.
#include "framework/widgets/ListListener.h"
#include "framework/widgets/ScrollListener.h"
#include "game/screens/dialogs/CFadingDialog.h"

class CUserManager;

namespace Ruba {

class CMyButton;
class CMyListWidget;
class CScrollbarWidget;

class CUserManagerDialog : public CFadingDialog, public ListListener, public ScrollListener {
public:
    enum ButtonId { kTake = 1, kNew = 2, kDelete = 3 };
    static constexpr int kListId = 1;
    static constexpr int kScrollbarId = 1;
    // Change of the dialog's alpha per update while another dialog comes or goes.
    static constexpr float kCoverStep = 0.02f;

    // The profiles are borrowed (null: an empty list).
    CUserManagerDialog(RubaImage* backImage, CUserManager* profiles);
    ~CUserManagerDialog() override;

    // Fills the list again from the profiles, selects the active one and scrolls it into view.
    void RefreshProfileList();

    void OnAttachedToManager(WidgetManagerBase* manager) override;
    void Update() override;
    void Draw(Graphics& graphics) override;
    void Resize(int x, int y, int width, int height) override;
    void OnButtonRelease(int buttonId) override;
    void OnListClick(int id, int line, int clickCount) override;
    void OnScrolled(int id, double value) override;

    CMyButton* GetTakeButton() const { return mTake; }
    CMyButton* GetNewButton() const { return mNew; }
    CMyButton* GetDeleteButton() const { return mDelete; }
    CMyListWidget* GetList() const { return mList; }
    CScrollbarWidget* GetScrollbar() const { return mScrollbar; }
    float GetAlpha() const { return mAlpha; }
    bool IsCreateAfterClose() const { return mCreateAfterClose; }

private:
    void ApplyAlpha();

    CUserManager* mProfiles = nullptr;
    CMyButton* mTake = nullptr;
    CMyButton* mNew = nullptr;
    CMyButton* mDelete = nullptr;
    CMyListWidget* mList = nullptr;
    CScrollbarWidget* mScrollbar = nullptr;
    bool mCreateAfterClose = false;
    float mAlpha = 0.0f;
};

} // namespace Ruba
