#pragma once
// An amount of resources that rises from where it was gained or paid and fades away: gains
// read "+12 " without an icon, payments "-5 " followed by the resource's icon. The boards keep
// these in a list (CEffectList), step them every update, draw them over the scene and delete
// them once Update reports them done.
//
// Its delay and age are float seconds that each update steps by the update step: the delay
// runs out on the update that brings it to 0 or below, and the text fades in while its age is
// at most 1.1 s.
#include <string>

#include "game/foundation/ui/CFontSource.h"

namespace Ruba {
class Graphics;
class ImageFont;
class RubaImage;
} // namespace Ruba

class CFloatingText {
public:
    // The font comes from the application (the digits font); without one only the icon shows.
    CFloatingText(float x, float y, int amount, Ruba::RubaImage* icon, float delay);
    // The same with the font given (null: no text).
    CFloatingText(float x, float y, int amount, Ruba::RubaImage* icon, float delay, Ruba::ImageFont* font);
    ~CFloatingText();
    CFloatingText(const CFloatingText&) = delete;
    CFloatingText& operator=(const CFloatingText&) = delete;

    // One update; true once the text has faded out.
    bool Update();
    // Nothing while the delay runs.
    void Draw(Ruba::Graphics& graphics);

    float GetX() const { return x_; }
    float GetY() const { return y_; }
    float GetAlpha() const { return alpha_; }
    const std::u16string& GetText() const { return text_; }
    // Null for gains.
    Ruba::RubaImage* GetIcon() const { return icon_; }
    int GetWidth() const { return width_; }
    bool IsShown() const { return !(delay_ > 0.0f); }
    float GetDelay() const { return delay_; }
    float GetAge() const { return age_; }

    // Rising speed in pixels per second and fading speed in alpha per second.
    static constexpr float kRiseSpeed = 40.0f;
    static constexpr float kFadeSpeed = 3.0f;
    // Seconds of a text's life (after its delay) it fades in and stays before it fades out.
    static constexpr float kFadeStartAge = 1.1f;
    // Longer delays are held here (far more than any caller asks).
    static constexpr float kMaxDelay = 3600.0f;
    // The font slot of the application's digits font.
    static constexpr int kFontSlot = CFontSource::kDigitsFont;

private:
    float x_;
    float y_;
    float alpha_ = 0.0f;
    Ruba::RubaImage* icon_; // not owned
    float delay_;
    std::u16string text_;
    int textWidth_ = 0;
    int width_ = 0;
    float age_ = 0.0f;
    Ruba::ImageFont* font_; // not owned
};
