/*
 * Lists the profiles and turns the three buttons into selecting, creating or deleting one.
 * RefreshProfileList rebuilds the lines from the user manager, both on attachment and when the
 * delete dialog asks for it. List and scroll bar are linked both ways: the list points to the bar,
 * and the bar's scroll events return through this dialog to the list. Update works out one alpha,
 * from the dialog's own fade or from the number of open dialogs, and ApplyAlpha hands it to the
 * widgets.
 */
#include "game/screens/profiles/CUserManagerDialog.h"

#include <algorithm>
#include <memory>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "game/foundation/app/CDialogFactory.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/profiles/CUserManager.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/screens/widgets/CMyListWidget.h"
#include "game/screens/widgets/CScrollbarWidget.h"

namespace Ruba {

namespace {

constexpr int kTakeLabelText = 3;
constexpr int kNewLabelText = 2;
constexpr int kDeleteLabelText = 1;
constexpr int kUserManagerTitleText = 18;

} // namespace

CUserManagerDialog::CUserManagerDialog(RubaImage* backImage, CUserManager* profiles)
    : CFadingDialog(backImage, kDialogUserManager), mProfiles(profiles) {
    const char* normal = "images/options_dialog/button_ok";
    const char* over = "images/options_dialog/button_ok_over";
    const char* down = "images/options_dialog/button_ok_down";
    mTake = MakeButton(kTake, normal, over, down, "", kTakeLabelText);
    mNew = MakeButton(kNew, normal, over, down, "", kNewLabelText);
    mDelete = MakeButton(kDelete, normal, over, down, "", kDeleteLabelText);
    for (CMyButton* button : {mTake, mNew, mDelete})
        button->SetColor(0, Color(255, 255, 255, 255));

    // The scroll bar is made first because the list needs its address. That address stays valid
    // when the unique_ptr is moved into Own, since only the ownership moves and not the widget.
    auto scrollbar =
        std::make_unique<CScrollbarWidget>(kScrollbarId, this, LoadImage("images/user_manager/slider"));
    auto list = std::make_unique<CMyListWidget>(kListId, GetFont(CFontSource::kSimpleFont), this);
    list->drawOutline = false;
    list->SetColor(2, Color(255, 255, 255, 255));
    list->justification = 1;
    list->selectionImage = LoadImage("images/user_manager/select_line");
    list->scrollbar = scrollbar.get();
    mList = Own(std::move(list));
    mScrollbar = Own(std::move(scrollbar));
}

CUserManagerDialog::~CUserManagerDialog() {
    // The list is deleted after the scroll bar it points to.
    if (mList != nullptr)
        mList->scrollbar = nullptr;
}

void CUserManagerDialog::Resize(int x, int y, int width, int height) {
    CFadingDialog::Resize(x, y, width, height);
    PlaceAtImageSize(mTake, mTake->GetNormalImage(), CentredX(mTake->GetNormalImage()), y + 279);
    PlaceAtImageSize(mNew, mNew->GetNormalImage(), CentredX(mNew->GetNormalImage()), y + 334);
    PlaceAtImageSize(mDelete, mDelete->GetNormalImage(), CentredX(mDelete->GetNormalImage()), y + 389);
    mList->Resize(x + 27, y + 56, 227, 204);
    RubaImage* thumb = mScrollbar->GetThumbImage();
    // Without a thumb picture the bar gets a width of 0.
    mScrollbar->Resize(x + width - 52, y + 55, thumb != nullptr ? thumb->GetWidth() : 0, 210);
}

void CUserManagerDialog::OnAttachedToManager(WidgetManagerBase* manager) {
    CFadingDialog::OnAttachedToManager(manager);
    RefreshProfileList();
}

void CUserManagerDialog::RefreshProfileList() {
    // The old lines must go first, or a second refresh would append the names again.
    mList->RemoveAllLines();
    CUserManager* profiles = mProfiles;
    if (profiles != nullptr) {
        for (int i = 0; i < profiles->GetProfileCount(); ++i)
            if (CUserProfile* profile = profiles->GetProfileAt(i))
                mList->AddLine(profile->GetName(), true);
    }
    // Without profiles the line is -1, meaning no selection; OnButtonRelease acts on a selected
    // line only when it is 0 or more.
    const int line = profiles != nullptr ? mList->FindLine(profiles->GetActiveProfileName()) : -1;
    mList->SetSelectedLine(line);
    mScrollbar->SetValue(std::max(line - 4, 0));
}

void CUserManagerDialog::OnListClick(int id, int line, int clickCount) {
    if (id == kListId && clickCount == 1)
        mList->SetSelectedLine(line);
}

void CUserManagerDialog::OnScrolled(int id, double value) {
    // The list and the scroll bar share the id 1; they are told apart by the callback they arrive
    // through, not by the id.
    if (id == kScrollbarId)
        mList->OnScrolled(id, value);
}

void CUserManagerDialog::OnButtonRelease(int buttonId) {
    if ((buttonId != kTake && buttonId != kNew && buttonId != kDelete) || IsClosing())
        return;
    PlaySound(kClickSound);
    const int selected = mList->GetSelectedLine();
    switch (buttonId) {
    case kTake:
        BeginClosing();
        // With nothing selected the dialog still closes, and the active profile stays as it was.
        if (selected >= 0) {
            if (CUserManager* profiles = mProfiles)
                profiles->SelectProfile(mList->GetLine(selected));
        }
        break;
    case kNew:
        BeginClosing();
        // Only remembered here: Update reads it when the closing fade has ended and opens the
        // create dialog then.
        mCreateAfterClose = true;
        break;
    case kDelete:
        // There is no BeginClosing in this case, so the dialog stays open and can be refreshed
        // after the deletion.
        if (selected >= 0)
            CDialogOpener::Get().ShowDeleteUserDialog(mList->GetLine(selected));
        break;
    default:
        break;
    }
}

void CUserManagerDialog::ApplyAlpha() {
    // Update adds its steps without a bound, so the limit is set here, before the value reaches a
    // widget or Draw.
    mAlpha = std::clamp(mAlpha, 0.0f, 1.0f);
    for (CMyButton* button : {mTake, mNew, mDelete})
        button->SetAlpha(mAlpha);
    mScrollbar->alpha = mAlpha;
    mList->colorAlpha = mAlpha;
}

void CUserManagerDialog::Update() {
    CFadingDialog::Update();
    // While the screen is inactive, neither the alpha nor the closing fade goes on from here.
    if (!CScreenInfo::Get().IsActive())
        return;
    const bool fading = IsFading() || IsClosing();
    SetMouseInput({mTake, mNew, mDelete, mList, mScrollbar}, !fading);
    // The dialog's own fade sets the alpha outright; otherwise it moves in steps from its last
    // value, so a cover change that reverses midway does not jump.
    if (fading) {
        mAlpha = GetFadeAlpha();
    } else {
        CDialogHost* host = CDialogOpener::Get().GetDialogHost();
        // A missing host counts as one open dialog, which lets the alpha rise. The count includes
        // this dialog, so 2 or more means another one is open; at 0.02 an update, a full fade
        // takes about 50 updates.
        const int open = host != nullptr ? host->GetDialogCount() : 1;
        mAlpha += open <= 1 ? kCoverStep : -kCoverStep;
    }
    ApplyAlpha();
    if (StepFade()) {
        const bool create = mCreateAfterClose;
        // Removing the dialog only defers its deletion: it is still whole here.
        RemoveSelf();
        if (create)
            CDialogOpener::Get().ShowCreateUserDialog(0);
    }
}

void CUserManagerDialog::Draw(Graphics& graphics) {
    graphics.SetColorizeImages(true);
    graphics.SetColor(Color(255, 255, 255, mAlpha == 1.0f ? 255 : static_cast<int>(mAlpha * 255.0f)));
    graphics.SetLinearFilter(false);
    if (mFrameImage != nullptr)
        graphics.DrawImageAt(mFrameImage, 0, 0);
    if (ImageFont* font = GetFont(CFontSource::kMainMenuFont)) {
        const std::u16string title = GetText(kUserManagerTitleText);
        // Half the title's width is taken from the middle: a dialog 300 wide with a title 120 wide
        // starts it at 90.
        font->DrawStringAt(graphics, mWidth / 2 - font->StringWidth(title) / 2, 45, title,
                           ImageFont::kNoWave);
    }
    graphics.SetColorizeImages(false);
}

} // namespace Ruba
