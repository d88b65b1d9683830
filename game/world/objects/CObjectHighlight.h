#pragma once
// The additive highlight of a scene object: a steady level that eases toward its target, or a
// blink (up, a short hold, down, a pause) repeated as often as asked, optionally through an
// image of its own drawn on top. The object updates it once per update and draws with it.
#include <string>

#include "game/foundation/catalogues/CImageEntry.h"

class CObjectHighlight {
public:
    // Starts count blinks; imageName, when given, is drawn as the highlight instead of the
    // object's own image.
    void StartBlink(const std::string& imageName, int count);
    // The top of a blink, 0..255.
    void SetBlinkMax(float alpha);
    // The level a steady highlight eases toward, 0..255.
    void SetTarget(float alpha);
    // Sets the level at once (an owner that drives the highlight itself).
    void SetAlpha(float alpha) { alpha_ = alpha; }
    float GetAlpha() const { return alpha_; }
    const CImageEntry& GetImage() const { return image_; }
    // One fixed update.
    void Update();

private:
    CImageEntry image_;
    float alpha_ = 0.0f;
    float target_ = 0.0f;
    bool blinking_ = false;
    bool goingDown_ = false;
    float hold_ = 0.0f;  // seconds at the top
    float pause_ = 0.0f; // seconds at the bottom
    int count_ = 0;
    float max_ = 100.0f;
    float upStep_ = 3.0f;
    float downStep_ = 3.0f;

    // A blink holds at the top until this many seconds are exceeded, and rests at the bottom
    // until this many are reached.
    static constexpr float kHoldSeconds = 0.15f;
    static constexpr float kPauseSeconds = 0.25f;
};
