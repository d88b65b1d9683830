/*
 * Steps one alpha value between 0 and 255 and paints a black image over the whole window at that
 * strength. BeginFadeIn and BeginFadeOut only choose the direction; Update moves the alpha and
 * returns the state to idle at the end. Drawing changes neither alpha nor state, so skipped frames
 * do not alter a fade. The image is built when first drawn and again after ReleaseImage.
 */
#include "game/foundation/boards/CScreenFader.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/math/Color.h"
#include "game/foundation/recording/CDigestHasher.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/ui/ImagePixels.h"

namespace {

std::unique_ptr<CScreenFader>& Instance() {
    static std::unique_ptr<CScreenFader> instance;
    return instance;
}

} // namespace

CScreenFader* CScreenFader::GetInstance() {
    std::unique_ptr<CScreenFader>& instance = Instance();
    if (!instance)
        instance = std::make_unique<CScreenFader>();
    return instance.get();
}

void CScreenFader::DestroyInstance() {
    std::unique_ptr<CScreenFader>& instance = Instance();
    if (instance)
        instance->ReleaseImage();
    instance.reset();
}

bool CScreenFader::HasInstance() {
    return Instance() != nullptr;
}

CScreenFader::CScreenFader() = default;
CScreenFader::~CScreenFader() = default;

Ruba::RubaImage* CScreenFader::Image() {
    if (!image_) {
        image_ = std::make_unique<Ruba::RubaImage>();
        // Four pixels are enough, because drawing stretches them over the screen; the fade comes
        // from the alpha of the draw colour.
        image_->CreateBits(2, 2);
        FillImageColor(image_.get(), 255, 0, 0, 0);
    }
    return image_.get();
}

void CScreenFader::BeginFadeIn() {
    state_ = kFadingIn;
    alpha_ = 255.0f;
}

void CScreenFader::BeginFadeOut() {
    // The alpha is kept, so a fade out begun halfway through a fade in goes on from there without
    // a jump.
    state_ = kFadingOut;
}

void CScreenFader::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 255.0f);
}

void CScreenFader::Update() {
    if (state_ == kFadingIn) {
        // The clamp makes the exact comparison below work: from 255, 127 steps of 2 leave 1, and
        // the next gives -1, held to 0.
        alpha_ = std::clamp(alpha_ - kFadeInStep, 0.0f, 255.0f);
        if (alpha_ == 0.0f)
            state_ = kIdle;
    } else if (state_ == kFadingOut) {
        alpha_ = std::clamp(alpha_ + kFadeOutStep, 0.0f, 255.0f);
        if (alpha_ == 255.0f)
            state_ = kIdle;
    }
}

void CScreenFader::Draw(Ruba::Graphics& graphics) {
    DrawWithAlpha(graphics, alpha_);
}

void CScreenFader::DrawWithAlpha(Ruba::Graphics& graphics, float alpha) {
    // Truncated, so an alpha below 1 draws nothing.
    const int value = static_cast<int>(std::clamp(alpha, 0.0f, 255.0f));
    if (value == 0)
        return;
    const int width = CScreenInfo::Get().GetWidth();
    const int height = CScreenInfo::Get().GetHeight();
    graphics.SetLinearFilter(false);
    graphics.SetColorizeImages(true);
    graphics.SetDrawMode(0);
    graphics.SetColor(Color(255, 255, 255, value));
    // The translation is set aside so that the overlay starts at the window's corner wherever the
    // caller is drawing, then put back for the caller's later drawing.
    const float translateX = graphics.mTranslateX;
    const float translateY = graphics.mTranslateY;
    graphics.mTranslateX = 0.0f;
    graphics.mTranslateY = 0.0f;
    graphics.DrawImageStretched(Image(), 0, 0, width, height);
    graphics.mTranslateX = translateX;
    graphics.mTranslateY = translateY;
    graphics.SetColorizeImages(false);
}

void CScreenFader::ReleaseImage() {
    image_.reset();
}

void CScreenFader::AddToDigest(CDigestHasher& hasher) const {
    hasher.AddFloat(alpha_);
    hasher.AddInt(state_);
}
