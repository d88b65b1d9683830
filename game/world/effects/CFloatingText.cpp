#include "game/world/effects/CFloatingText.h"
#include "game/foundation/globals/GameGlobals.h"

#include <cmath>
#include <cstdio>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/RubaImage.h"
#include "framework/math/Color.h"
#include "framework/math/IntRect.h"
#include "game/foundation/timing/CUpdateCountdown.h"
#include "game/world/effects/EffectServices.h"

namespace {

// Seconds to whole updates, as countdowns count them; negative or not a finite number: none.
// Capped so that a wild value cannot overflow the counter (an hour is far more than any caller
// asks).
int DelayToUpdates(float delay) {
    if (!std::isfinite(delay))
        return 0;
    constexpr float kMaxDelay = 3600.0f;
    return CUpdateCountdown::UpdatesFor(std::fmin(delay, kMaxDelay));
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
    : x_(Placed(x)), y_(Placed(y)), icon_(amount > 0 ? nullptr : icon), delayUpdates_(DelayToUpdates(delay)),
      text_(FormatAmount(amount)), font_(font) {
    textWidth_ = font_ ? font_->StringWidth(text_) : 0;
    width_ = textWidth_ + (icon_ ? icon_->GetWidth() : 0);
}

CFloatingText::~CFloatingText() = default;

bool CFloatingText::Update() {
    if (delayUpdates_ > 0) {
        --delayUpdates_;
        return false;
    }
    ++ageUpdates_;
    y_ -= kRiseSpeed * gUpdateStep;
    if (ageUpdates_ <= kFadeStartUpdates) {
        alpha_ = std::fmin(alpha_ + kFadeSpeed * gUpdateStep, 1.0f);
        return false;
    }
    alpha_ = std::fmax(alpha_ - kFadeSpeed * gUpdateStep, 0.0f);
    return alpha_ <= 0.0f;
}

void CFloatingText::Draw(Ruba::Graphics& graphics) {
    if (delayUpdates_ > 0)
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
