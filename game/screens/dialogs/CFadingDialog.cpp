/*
 * Holds what the game's dialogs have in common: ownership of their widgets, a timed fade, and
 * short wrappers over the shared pictures, fonts, texts and sounds. Widgets passed to Own stay in
 * mOwned, while the widget manager works with raw pointers that the attach and detach callbacks
 * add and remove. A derived dialog calls BeginClosing on a choice, steps the fade from its Update
 * and calls RemoveSelf when StepFade returns true. Opening and closing share one clock, mFadeTime,
 * and mClosing decides which way the alpha runs.
 */
#include "game/screens/dialogs/CFadingDialog.h"

#include <algorithm>

#include "framework/image/RubaImage.h"
#include "framework/widgets/WidgetManagerBase.h"
#include "game/foundation/boards/CBoardSwitcher.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/screens/widgets/CMyButton.h"
#include "game/world/board/CBoardUnderDialog.h"

namespace Ruba {

CFadingDialog::CFadingDialog(RubaImage* backImage, int id)
    : Dialog(backImage, nullptr, id, true, u"", u"", u"", 0) {}

CFadingDialog::~CFadingDialog() {
    // A dialog deleted while its widgets are still in a tree takes them out first.
    for (auto& widget : mOwned)
        if (WidgetContainer* parent = widget->GetParent())
            parent->RemoveWidget(widget.get());
    // Deleted only now that no container holds their raw pointers, and while the Dialog part of
    // this object still exists.
    mOwned.clear();
}

void CFadingDialog::AdoptWidget(std::unique_ptr<Widget> widget) {
    Widget* raw = widget.get();
    mOwned.push_back(std::move(widget));
    // Covers a widget made after the dialog joined a manager; one made earlier, as in a
    // constructor, is added by OnAttachedToManager.
    if (WidgetManagerBase* manager = GetManager())
        manager->AddWidget(raw);
}

void CFadingDialog::OnAttachedToManager(WidgetManagerBase* manager) {
    Dialog::OnAttachedToManager(manager);
    if (manager == nullptr)
        return;
    for (auto& widget : mOwned)
        manager->AddWidget(widget.get());
}

void CFadingDialog::OnDetachedFromManager(WidgetManagerBase* manager) {
    Dialog::OnDetachedFromManager(manager);
    if (manager == nullptr)
        return;
    for (auto& widget : mOwned)
        manager->RemoveWidget(widget.get());
}

void CFadingDialog::OnZOrderChanged() {
    Dialog::OnZOrderChanged();
    WidgetManagerBase* manager = GetManager();
    if (manager == nullptr)
        return;
    // Placed in reverse so that they keep their own order above the dialog.
    for (auto it = mOwned.rbegin(); it != mOwned.rend(); ++it)
        manager->PlaceInFront(it->get(), this);
}

void CFadingDialog::OnMouseDrag(int, int) {}

void CFadingDialog::OnMouseButtonDown(int x, int y, int button, int clickCount) {
    if (mKeepMouseDown)
        Dialog::OnMouseButtonDown(x, y, button, clickCount);
}

void CFadingDialog::OnButtonEnter(int) {
    if (mEnterSound)
        PlaySound(kEnterSound);
}

float CFadingDialog::GetFadeAlpha() const {
    // A closing fade that has run its length stays out (no frame at full strength before the
    // dialog goes, nor after, should it fail to take itself out).
    if (mFadeTime >= kFadeTime)
        return mClosing ? 0.0f : 1.0f;
    // With 0.1 s of the 0.4 s gone, part is 0.25: an opening dialog gets alpha 0.25, a closing one
    // 0.75.
    const float part = mFadeTime / kFadeTime;
    return std::clamp(mClosing ? 1.0f - part : part, 0.0f, 1.0f);
}

bool CFadingDialog::StepFade() {
    if (!IsFadeTimeRunning())
        return false;
    mFadeTime += gUpdateStep;
    // An opening fade that passes the limit gives false, so callers can treat true as the moment
    // to remove the dialog.
    return mFadeTime > kFadeTime && mClosing;
}

bool CFadingDialog::BeginClosing() {
    if (mClosing)
        return false;
    mClosing = true;
    // Opening and closing use the same clock, so without this reset a fully opened dialog would
    // count as already faded out.
    mFadeTime = 0.0f;
    return true;
}

void CFadingDialog::SetComponentImageRaw(std::unique_ptr<RubaImage> image) {
    // The assignment deletes the previous own image, so mFrameImage has to be pointed at the new
    // one straight away.
    mOwnFrameImage = std::move(image);
    mFrameImage = mOwnFrameImage.get();
}

void CFadingDialog::SetSecondImageRaw(std::unique_ptr<RubaImage> image) {
    mSecondImage = std::move(image);
}

bool CFadingDialog::RemoveSelf() {
    CDialogHost* host = CDialogOpener::Get().GetDialogHost();
    // The pointer is compared as well as the id, so that another dialog registered under the same
    // id is not removed by mistake.
    if (host == nullptr || host->GetDialog(GetId()) != this)
        return false;
    return host->RemoveDialog(GetId());
}

CBoardUnderDialog* CFadingDialog::GetBoardUnderDialog() {
    return CBoardSwitcher::Get().GetCurrentBoardAs<CBoardUnderDialog>();
}

RubaImage* CFadingDialog::LoadImage(const std::string& name) {
    // An empty name means that no picture is wanted, so the lookup with its default picture is
    // skipped.
    if (name.empty())
        return nullptr;
    return CImageSource::Get().GetShownPicture(name);
}

ImageFont* CFadingDialog::GetFont(int slot) {
    return CFontSource::Get().GetGameFont(slot);
}

std::u16string CFadingDialog::GetText(int id) {
    return CTextSource::Get().GetGameText(id);
}

void CFadingDialog::PlaySound(const std::string& name) {
    CSoundPlayer::Get().PlayOnce(name);
}

CMyButton* CFadingDialog::MakeButton(int id, const std::string& normal, const std::string& over,
                                     const std::string& down, const std::string& disabled, int labelText) {
    auto button = std::make_unique<CMyButton>(id, this);
    button->SetNormalImage(LoadImage(normal));
    button->SetOverImage(LoadImage(over));
    button->SetDownImage(LoadImage(down));
    button->SetDisabledImage(LoadImage(disabled));
    button->SetFont(GetFont(CFontSource::kSimpleFont));
    if (labelText >= 0)
        button->SetLabel(GetText(labelText));
    return Own(std::move(button));
}

void CFadingDialog::SetMouseInput(const std::vector<Widget*>& widgets, bool on) {
    for (Widget* widget : widgets)
        if (widget != nullptr)
            widget->SetMouseVisible(on);
}

void CFadingDialog::PlaceAtImageSize(Widget* widget, RubaImage* image, int x, int y) {
    if (widget == nullptr)
        return;
    // A missing image gives the widget size 0 by 0 but still moves it to its place.
    const int width = image != nullptr ? image->GetWidth() : 0;
    const int height = image != nullptr ? image->GetHeight() : 0;
    widget->Resize(x, y, width, height);
}

int CFadingDialog::CentredX(RubaImage* image) const {
    const int width = image != nullptr ? image->GetWidth() : 0;
    // The result is a screen coordinate and relies on mX and mWidth, so the base Resize must run
    // first. A dialog at x 100, 401 wide, with an image 151 wide gives 100 + 200 - 75 = 225.
    return mX + mWidth / 2 - width / 2;
}

} // namespace Ruba
