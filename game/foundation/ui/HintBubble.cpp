#include "game/foundation/ui/HintBubble.h"

#include <algorithm>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "game/foundation/ui/InfoPanels.h"

namespace {
// Strengths move by this many per second between these ends; the low end below 0 holds a
// bubble back a moment after the pointer comes on.
constexpr float kSpeed = 2.0f;
constexpr float kLowest = -0.5f;
constexpr float kHighest = 1.0f;
// Room on either side of the text, and the text's baseline below the panel's top.
constexpr int kPadding = 20;
constexpr float kTextDrop = 18.0f;
constexpr float kLetterSpacing = -10.0f;
} // namespace

float StepHintBubble(float strength, bool inside, float dt) {
    return std::clamp(strength + (inside ? kSpeed : -kSpeed) * dt, kLowest, kHighest);
}

void DrawHintBubble(Ruba::Graphics& graphics, Ruba::ImageFont* font, const std::u16string& text,
                    float strength, float centreX, float top) {
    graphics.SetColor(Color(255, 255, 255, static_cast<int>(strength * 255.0f)));
    const int width = font != nullptr ? font->StringWidth(text) : 0;
    const float left = centreX - static_cast<float>(width / 2);
    const int panel = DrawInfoPanel(graphics, 1, left, top, width + kPadding, true);
    DrawInfoPanel(graphics, 1, centreX - static_cast<float>(panel / 2), top, width + kPadding, false);
    if (font != nullptr)
        font->DrawStringAt(graphics, static_cast<int>(left), static_cast<int>(top + kTextDrop), text,
                           kLetterSpacing);
}
