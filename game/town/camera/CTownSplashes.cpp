// The town's splash pictures, shown while the town loads behind them.
#include "game/town/camera/CTownSplashes.h"

#include <algorithm>
#include <string>

#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/math/Color.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/settings/CScreenInfo.h"

namespace {

// Splash pictures the town looks for: splashes/splash_1 up to this number.
constexpr int kMostSplashes = 9;
// A splash stands fully shown this long.
constexpr float kSplashSeconds = 3.5f;

} // namespace

// The cover starts at 1, fully black. Without splashes it drops to 0 at once, so the town is not
// faded in from black here.
void CTownSplashes::Load(bool show) {
    if (!show) {
        cover_ = 0.0f;
        return;
    }
    for (int i = 1; i <= kMostSplashes; ++i) {
        CImageEntry splash =
            CImageSource::Get().GetImage("splashes/splash_" + std::to_string(i), false, false, false);
        // The first missing number ends the series: with pictures 1, 2 and 4 present, only 1 and 2
        // are shown.
        if (splash.image == nullptr)
            break;
        images_.push_back(splash);
    }
}

bool CTownSplashes::IsFading() const {
    // Comparing floats exactly works because Update clamps the cover to precisely 0 and 1.
    return !images_.empty() && cover_ != 0.0f && cover_ != 1.0f;
}

void CTownSplashes::Update(bool loadedWaitingForFade) {
    const float step = 2.0f * gUpdateStep;
    if (images_.empty()) {
        cover_ = std::max(cover_ - step, 0.0f);
        return;
    }
    // The standing time runs only once the cover is fully off, so the fade-in does not shorten it.
    // After the last splash the time stays 0, which keeps control in this branch: the cover lifts
    // off the town and index_ stops at the number of images.
    if (time_ < kSplashSeconds) {
        cover_ = std::max(cover_ - step, 0.0f);
        if (cover_ == 0.0f && index_ < images_.size())
            time_ += gUpdateStep;
        return;
    }
    cover_ = std::min(cover_ + step, 1.0f);
    if (cover_ < 1.0f)
        return;
    // Reached only under full black, so the change of picture is not seen.
    ++index_;
    time_ = 0.0f;
    if (index_ == images_.size() && loadedWaitingForFade)
        CScreenFader::GetInstance()->SetAlpha(255.0f);
}

void CTownSplashes::CutShort() {
    if (cover_ == 0.0f && index_ < images_.size())
        time_ = 10.0f;
}

void CTownSplashes::Draw(Ruba::Graphics& graphics) {
    if (index_ < images_.size()) {
        if (Ruba::RubaImage* splash = images_[index_].image) {
            graphics.SetDrawMode(0);
            graphics.SetColorizeImages(false);
            graphics.DrawImageAt(splash, CScreenInfo::Get().GetWidth() / 2 - splash->GetWidth() / 2, 0);
        }
    }
    CScreenFader::GetInstance()->Draw(graphics);
}

void CTownSplashes::DrawCover(Ruba::Graphics& graphics) {
    if (!(cover_ > 0.0f))
        return;
    graphics.SetColor(Color(0, 0, 0, static_cast<int>(cover_ * 255.0f)));
    graphics.FillRect(0, 0, CScreenInfo::Get().GetWidth(), CScreenInfo::Get().GetHeight());
    // White is put back so that later drawing does not inherit the cover's black.
    graphics.SetColor(Color(255, 255, 255, 255));
}
