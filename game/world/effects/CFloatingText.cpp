#include "game/world/effects/CFloatingText.h"
#include "game/foundation/globals/GameGlobals.h"

#include <cmath>
#include <cstdio>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/math/Color.h"
#include "framework/math/IntRect.h"
#include "game/world/effects/EffectServices.h"

namespace {

// A delay that is not a finite number is none; one beyond any caller's is held at the most,
// so that the text still shows and goes (a delay the update step no longer lowers would keep it
// forever).
float HeldDelay(float delay) {
    if (!std::isfinite(delay))
        return 0.0f;
    return std::fmin(delay, CFloatingText::kMaxDelay);
}

// A place that is not a finite number is the origin; one far beyond any board is held at a
// million pixels, so the pixel arithmetic of drawing stays inside the int range.
float Placed(float value) {
    constexpr float kFarthest = 1.0e6f;
    return std::isfinite(value) ? std::fmax(-kFarthest, std::fmin(value, kFarthest)) : 0.0f;
}

std::u16string FormatAmount(int amount) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, amount > 0 ? "+%i " : "%i ", amount);
    std::u16string text;
    for (const char* c = buffer; *c != '\0'; ++c)
        text += static_cast<char16_t>(*c);
    return text;
}

} // namespace

CFloatingText::CFloatingText(float x, float y, int amount, Ruba::RubaImage* icon, float delay)
    : CFloatingText(x, y, amount, icon, delay, effectservices::FloatingTextFont()) {}

CFloatingText::CFloatingText(float x, float y, int amount, Ruba::RubaImage* icon, float delay,
                             Ruba::ImageFont* font)
    : x_(Placed(x)), y_(Placed(y)), icon_(amount > 0 ? nullptr : icon), delay_(HeldDelay(delay)),
      text_(FormatAmount(amount)), font_(font) {
    textWidth_ = font_ ? font_->StringWidth(text_) : 0;
    width_ = textWidth_ + (icon_ ? icon_->GetWidth() : 0);
}

CFloatingText::~CFloatingText() = default;

bool CFloatingText::Update() {
    if (delay_ > 0.0f) {
        delay_ -= gUpdateStep;
        return false;
    }
    age_ += gUpdateStep;
    y_ -= kRiseSpeed * gUpdateStep;
    if (age_ <= kFadeStartAge) {
        alpha_ = std::fmin(alpha_ + kFadeSpeed * gUpdateStep, 1.0f);
        return false;
    }
    alpha_ = std::fmax(alpha_ - kFadeSpeed * gUpdateStep, 0.0f);
    return alpha_ <= 0.0f;
}

void CFloatingText::Draw(Ruba::Graphics& graphics) {
    if (delay_ > 0.0f)
        return;
    graphics.SetDrawMode(0);
    Color color(255, 255, 255, 255);
    if (alpha_ != 1.0f) {
        color = Color(255, 255, 255, static_cast<int>(alpha_ * 255.0f));
        graphics.SetColorizeImages(true);
    } else {
        graphics.SetColorizeImages(false);
    }
    graphics.SetColor(color);
    const int left = static_cast<int>(x_) - width_ / 2;
    const int top = static_cast<int>(y_);
    if (font_)
        font_->DrawString(graphics, left, top, text_, color, IntRect(), nullptr, nullptr,
                          Ruba::ImageFont::kNoWave);
    if (icon_)
        graphics.DrawImageAt(icon_, left + textWidth_, top - 14);
}
