// The loading screen of the boards that preload many pictures and animations.
#include "game/world/board/CBoardLoading.h"

#include <algorithm>
#include <cmath>

#include "engine/system/ZSystem.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "framework/util/Debug.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/dialogs/CDialogHost.h"
#include "game/foundation/dialogs/CDialogOpener.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/profiles/CProfileSource.h"
#include "game/foundation/profiles/CUserProfile.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/texts/CTextSource.h"
#include "game/foundation/ui/CFontSource.h"
#include "game/foundation/ui/ColorTaggedText.h"
#include "game/foundation/ui/InfoPanels.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/board/CBaseBoard.h"

namespace Ruba {

namespace {

// A list of 25 names is loaded in three updates, 10, 10 and 5, and a fourth update finds the end
// of the list.
constexpr int kResourcesPerUpdate = 10;
// The game text of the "click to go on" prompt under a tip.
constexpr int kTipPromptText = 126;
// The application's font slot the loading screen writes with.
constexpr int kLoadingFontSlot = CFontSource::kSimpleFont;

} // namespace

// The set is kept by pointer and not copied, so it has to outlive the preloading, and the name
// under the cursor must not be erased meanwhile. A null list leaves the cursor as it was, which is
// why the other methods test the pointer before they touch the cursor.
void CBoardLoading::SetPreloadList(const std::set<std::string>* list) {
    preloadList_ = list;
    if (preloadList_ != nullptr)
        preloadCursor_ = preloadList_->begin();
}

void CBoardLoading::Begin(int leastTotal) {
    loading_ = true;
    preloaded_ = false;
    preloadedCount_ = 0;
    preloadTotal_ = preloadList_ != nullptr ? static_cast<int>(preloadList_->size()) : 0;
    // The larger number becomes the full length of the bar: 3 names with leastTotal 10 fill only
    // 3/10 of it, while 40 names with leastTotal 1 count as 40. A total of 0 makes Draw show a
    // full bar.
    preloadTotal_ = std::max(preloadTotal_, leastTotal);
    if (preloadList_ != nullptr)
        preloadCursor_ = preloadList_->begin();
    loadingAlpha_ = 0.0f;
}

// The stages run in a fixed order, and each returns before the next: open dialog, missing user
// name, fade-in of the bar, wait for permission, preloading, and finally the switch to the scene.
// A later stage can therefore rely on the earlier ones being over.
void CBoardLoading::Update(bool mayFadeIn) {
    CDialogHost* dialogs = CDialogOpener::Get().GetDialogHost();
    if (dialogs != nullptr && dialogs->GetDialogCount() != 0)
        return;
    const CUserProfile* profile = CProfileSource::Get().GetActiveProfile();
    // Only the first three characters count, so "yes1" passes as well, and an empty flag simply
    // does not match.
    if (profile != nullptr && profile->GetFlag("tech_user").compare(0, 3, "yes") == 0) {
        // The placeholder itself gets the name (placeholder mode): a new profile beside it would
        // leave the unnamed placeholder behind in the profile list.
        CDialogOpener::Get().ShowCreateUserDialog(1);
        // The fade-in starts again from nothing after the name dialog, and until it is complete no
        // resource is loaded.
        loadingAlpha_ = 0.0f;
        return;
    }
    // Nothing loads before the bar has faded in.
    loadingAlpha_ = std::clamp(loadingAlpha_ + gUpdateStep, 0.0f, 1.0f);
    if (loadingAlpha_ < 1.0f)
        return;
    // Without a tip the board's permission is enough; with one, AcknowledgeTip must have been
    // called too.
    const bool allowed = mayFadeIn && (tip_ == nullptr || tipAcknowledged_);
    CScreenFader* fader = CScreenFader::GetInstance();

    // This clock drives the blinking prompt in Draw. The update that finds the permission still
    // counts, then clears the flag, so the next update goes on to the last stage.
    if (loadedWaitingForFade_) {
        timeSinceLoaded_ += gUpdateStep;
        if (allowed) {
            fader->BeginFadeOut();
            loadedWaitingForFade_ = false;
        }
        return;
    }
    if (!preloaded_) {
        // Zero means that the clock has not been read yet. It is read before the fader test, so
        // the traced time includes any wait for the fader.
        if (loadStartTime_ == 0)
            loadStartTime_ = static_cast<uint32_t>(ZSystem::getMilliseconds());
        if (!fader->IsIdle())
            return;
        // The null test has to come first, since without a list the cursor belongs to no set and
        // must not be compared.
        const bool atEnd = preloadList_ == nullptr || preloadCursor_ == preloadList_->end();
        if (atEnd) {
            const uint32_t now = static_cast<uint32_t>(ZSystem::getMilliseconds());
            DebugTrace("Loading time = %f", static_cast<double>(now - loadStartTime_) / 1000.0);
            // The flag is set before the call, so a board that asks IsPreloaded inside OnLoaded
            // already gets true.
            preloaded_ = true;
            board_.OnLoaded();
            if (allowed)
                fader->BeginFadeOut();
            else
                loadedWaitingForFade_ = true;
            return;
        }
        for (int i = 0; i < kResourcesPerUpdate && preloadCursor_ != preloadList_->end(); ++i) {
            const std::string& name = *preloadCursor_;
            if (name.find(".anm") != std::string::npos) {
                // Loading fills the process-wide animation cache.
                CAnimation animation(name, nullptr);
            } else {
                CImageSource::Get().GetImage(name, true, true, true);
            }
            ++preloadCursor_;
            ++preloadedCount_;
        }
        return;
    }
    // The permission is asked again here: if mayFadeIn was withdrawn during the fade-out, the
    // loading screen stays active until it returns. The fade-in and the end of loading_ fall in
    // the same update.
    if (fader->IsIdle() && allowed) {
        fader->BeginFadeIn();
        loading_ = false;
    }
}

void CBoardLoading::Draw(Graphics& graphics) {
    const int width = CScreenInfo::Get().GetWidth();
    graphics.SetDrawMode(0);
    graphics.SetLinearFilter(false);
    graphics.SetColorizeImages(false);
    // The four pictures are fetched at the first draw and kept. The background is chosen at that
    // moment, so a tip set later brings its text but not its background.
    if (!loadScreenImagesFetched_) {
        loadScreenImagesFetched_ = true;
        const char* names[4] = {tip_ != nullptr ? "images/load_screen/load_screen_for_tip"
                                                : "images/load_screen/load_screen",
                                "images/load_screen/progress_left", "images/load_screen/progress_center",
                                "images/load_screen/progress_right"};
        for (int i = 0; i < 4; ++i)
            loadScreenImages_[i] = CImageSource::Get().GetImage(names[i], true, true, false);
    }
    const CImageEntry& back = loadScreenImages_[0];
    // The picture is centred by whole pixels: one 1024 wide on a 1366 wide screen starts at 683 -
    // 512 = 171. A picture wider than the screen gets a negative x and loses about the same on
    // both sides.
    if (back.image != nullptr)
        DrawEntryAt(graphics, back, width / 2 - GetEntryRect(back).width / 2, 0);

    const float alpha = GetAlpha();
    const Color tinted(255, 255, 255, static_cast<int>(alpha * 255.0f));
    if (alpha != 1.0f) {
        graphics.SetColorizeImages(true);
        graphics.SetColor(tinted);
    }
    // With 30 of 120 resources loaded the fraction is 0.25, which gives a strip of 195 pixels
    // under a tip and 198 without one, as the cast drops the rest.
    const float fraction =
        preloadTotal_ > 0 ? static_cast<float>(preloadedCount_) / static_cast<float>(preloadTotal_) : 1.0f;
    if (tip_ != nullptr)
        DrawStrip3Even(graphics, static_cast<float>(width) * 0.5f - 390.0f, 731.0f,
                       static_cast<int>(fraction * 780.0f), loadScreenImages_[1], loadScreenImages_[2],
                       loadScreenImages_[3]);
    else
        DrawStrip3Even(graphics, static_cast<float>(width) * 0.5f - 399.0f, 737.0f,
                       static_cast<int>(fraction * 793.0f), loadScreenImages_[1], loadScreenImages_[2],
                       loadScreenImages_[3]);

    ImageFont* font = CFontSource::Get().GetGameFont(kLoadingFontSlot);
    if (tip_ != nullptr) {
        graphics.SetColorizeImages(true);
        graphics.SetColor(tinted);
        if (font != nullptr)
            DrawColorTaggedText(*font, graphics, IntRect(100, 500, width - 200, 500),
                                CTextSource::Get().GetGameText(tip_->textId), 20, kJustifyCentre);
        if (!tip_->image.empty()) {
            const CImageEntry picture = CImageSource::Get().GetImage(tip_->image, true, false, false);
            if (picture.image != nullptr) {
                const IntRect rect = GetEntryRect(picture);
                DrawEntryAt(graphics, picture, board_.GetWidth() / 2 - rect.width / 2,
                            board_.GetHeight() / 2 - rect.height / 2 - 70);
            }
        }
        // The prompt blinks down to nothing and up to full. Its clock runs only while the loaded
        // board waits for the click: before the end of the preloading it stands at the bottom of
        // a blink (nothing shows), and after the click it holds the prompt as it was through the
        // fade-out.
        const float blink =
            std::clamp(std::fabs(std::sin(timeSinceLoaded_ * 1.5f) * 1.5f) - 0.5f, 0.0f, 1.0f);
        // The blink is full when the sine peaks, first after about 1.05 seconds, and zero while
        // the sine is within a third of zero, so nothing shows for roughly the first 0.23 seconds.
        // It repeats about every 2.1 seconds.
        if (font != nullptr && blink > 0.0f) {
            const std::u16string prompt = CTextSource::Get().GetGameText(kTipPromptText);
            graphics.SetColor(Color(255, 255, 15, static_cast<int>(blink * 255.0f)));
            font->DrawStringAt(graphics, board_.GetWidth() / 2 - font->StringWidth(prompt) / 2, 700, prompt,
                               -10.0f);
        }
    }
    graphics.SetColorizeImages(false);
    // The fader is drawn last so that it covers the bar and the tip too, and tinting is switched
    // off first so that it does not carry over.
    CScreenFader::GetInstance()->Draw(graphics);
}

// The loading start time stays out of the digest, because it comes from the machine's clock and
// differs between runs.
void CBoardLoading::AddToDigest(CDigestHasher& hasher) const {
    hasher.AddBool(loading_);
    hasher.AddBool(preloaded_);
    hasher.AddInt(preloadedCount_);
    hasher.AddFloat(loadingAlpha_);
    hasher.AddBool(loadedWaitingForFade_);
}

} // namespace Ruba
