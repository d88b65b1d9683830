/*
 * Moves a highlight's alpha once per update, either easing it to a steady target or running
 * blinks. During a blink blinking_ covers the rise and the hold, and goingDown_ the fall and the
 * pause. When both are false the steady easing takes over.
 */
#include "game/world/objects/CObjectHighlight.h"

#include "game/foundation/catalogues/CImageSource.h"
#include "game/foundation/geometry/GameMath.h"
#include "game/foundation/globals/GameGlobals.h"

void CObjectHighlight::StartBlink(const std::string& imageName, int count) {
    blinking_ = true;
    goingDown_ = false;
    hold_ = 0.0f;
    pause_ = 0.0f;
    count_ = count;
    // An empty name keeps the image of an earlier blink.
    if (!imageName.empty())
        image_ = CImageSource::Get().GetImage(imageName, false, false, false);
}

void CObjectHighlight::SetBlinkMax(float alpha) {
    max_ = ClampToRange(alpha, 0.0f, 255.0f);
}

void CObjectHighlight::SetTarget(float alpha) {
    target_ = ClampToRange(alpha, 0.0f, 255.0f);
}

// Steady highlight toward its target, or blinks: up, a short hold, down, a pause, as often as
// asked.
void CObjectHighlight::Update() {
    if (!blinking_ && !goingDown_) {
        MoveTowards(alpha_, target_, 555.0f * gUpdateStep);
        return;
    }
    if (blinking_) {
        alpha_ += upStep_;
        // With the defaults, 34 rises of 3 from 0 give 102, which the clamp below cuts to 100. The
        // next rise passes the test again, so hold_ keeps growing.
        if (alpha_ >= max_) {
            hold_ += gUpdateStep;
            if (hold_ > kHoldSeconds) {
                blinking_ = false;
                goingDown_ = true;
            }
        }
    } else {
        alpha_ -= downStep_;
        if (alpha_ <= 0.0f) {
            pause_ += gUpdateStep;
            if (pause_ >= kPauseSeconds) {
                --count_;
                goingDown_ = false;
                // The count drops after a blink has finished, so 0 or 1 both give a single blink.
                // After the last one both flags are false.
                if (count_ > 0) {
                    blinking_ = true;
                    pause_ = 0.0f;
                    hold_ = 0.0f;
                }
            }
        }
    }
    alpha_ = ClampToRange(alpha_, 0.0f, max_);
}
