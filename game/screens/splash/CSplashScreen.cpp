#include "game/screens/splash/CSplashScreen.h"

#include <algorithm>
#include <cstdio>

#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "game/foundation/boards/CBoardKind.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/settings/CScreenInfo.h"

namespace Ruba {

CSplashScreen::CSplashScreen(const std::string& file) : CBaseBoard(file, true) {
    LoadObjects(file);
    for (int number = 1; number <= kMaxSplashes; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "splashes/splash_%d", number);
        RubaImage* image = CImageSource::Get().GetImage(name, false, false, false).image;
        if (image == nullptr)
            break;
        mImages.push_back(image);
    }
    gSplashImagesPending = false;
    Sounds().LoadListed();
    Music().AdoptCurrent();
}

CSplashScreen::~CSplashScreen() = default;

int CSplashScreen::GetBoardKind() {
    return kBoardSplashScreen;
}

void CSplashScreen::Update() {
    CBaseBoard::Update();
    if (dying_ || (!CScreenInfo::Get().IsActive()))
        return;
    if (!CScreenFader::GetInstance()->IsIdle())
        return;

    // Without a single splash picture the timing runs all the same: the board's own objects
    // show for one fade and one show time before the cut scene.
    const int last = static_cast<int>(mImages.size()) - 1;

    constexpr float dt = gUpdateStep;
    if (mPhase < 1.0f) {
        // A fade runs: darkness falls while the splash fades in and rises while it fades out.
        mPhase = std::min(mPhase + dt, 1.0f);
        float direction = 0.0f;
        if (mShowTimer == 0.0f) {
            direction = -1.0f;
        } else if (mShowTimer == kShowTime) {
            direction = 1.0f;
            if (mPhase == 1.0f) {
                ++mCurrentSplash;
                mShowTimer = 0.0f;
                mPhase = 0.0f;
            }
        }
        mDarkness = std::clamp(mDarkness + direction * dt, 0.0f, 1.0f);
        return;
    }
    // Shown: the show time runs, then the next splash's fade-out or the cut scene.
    if (mShowTimer < kShowTime)
        mShowTimer = std::min(mShowTimer + dt, kShowTime);
    if (mShowTimer == kShowTime) {
        if (mCurrentSplash >= last) {
            if (!mNextRequested) {
                mNextRequested = true;
                RequestBoard(kCutSceneFile, 0.0f);
            }
        } else {
            mPhase = 0.0f;
        }
    }
}

void CSplashScreen::Draw(Graphics& graphics) {
    CBaseBoard::Draw(graphics);
    if (mCurrentSplash >= 0 && mCurrentSplash < static_cast<int>(mImages.size())) {
        RubaImage* image = mImages[static_cast<size_t>(mCurrentSplash)];
        const int width = CScreenInfo::Get().GetWidth();
        graphics.DrawImageAt(image, width / 2 - image->GetWidth() / 2, 0);
    }
    CScreenFader::GetInstance()->DrawWithAlpha(graphics, mDarkness * 255.0f);
}

void CSplashScreen::AddToDrawSignature(CDigestHasher& hasher) {
    if (!AddSceneToDrawSignature(hasher))
        return;
    hasher.AddInt(mCurrentSplash);
    hasher.AddFloat(mDarkness);
}

void CSplashScreen::OnMouseDown(int, int, int) {
    // Any button anywhere ends the current splash at the next update.
    mShowTimer = kShowTime;
    mPhase = 1.0f;
}

void CSplashScreen::OnKeyDown(int) {}

void CSplashScreen::AddToDigest(CDigestHasher& hasher) {
    CBaseBoard::AddToDigest(hasher);
    hasher.AddInt(mCurrentSplash);
    hasher.AddU32(static_cast<uint32_t>(mImages.size()));
    hasher.AddFloat(mShowTimer);
    hasher.AddFloat(mPhase);
    hasher.AddFloat(mDarkness);
    hasher.AddBool(mNextRequested);
}

} // namespace Ruba
