/*
 * Steps an object's alpha down or up, and starting one fade cancels the other. Update first waits
 * out the delay, then moves alpha until it meets 0 or 255, where the fade ends and may remove the
 * object or chain into a fade-out.
 */
#include "game/world/objects/CObjectFade.h"

#include "game/foundation/geometry/GameMath.h"
#include "game/world/objects/CObjectFadeHost.h"

void CObjectFade::StartIn(float step, float delay, bool fromZero) {
    fadingIn_ = true;
    fadingOut_ = false;
    fadeInStep_ = step;
    fadeInDelay_.Set(delay);
    // Done before the delay runs, so the object stays hidden while it waits.
    if (fromZero)
        host_.ClearAlpha();
}

void CObjectFade::StartOut(float step, float delay) {
    fadingOut_ = true;
    fadingIn_ = false;
    fadeOutStep_ = step;
    fadeOutDelay_.Set(delay);
}

void CObjectFade::OnSequenceEnded() {
    if (fadeOutWhenSequenceEnds_) {
        fadeOutWhenSequenceEnds_ = false;
        // From a full 255, a step of 2.5 takes 102 updates.
        StartOut(2.5f, 0.0f);
    }
}

void CObjectFade::Update(float& alpha) {
    if (fadingOut_) {
        if (fadeOutDelay_.IsRunning()) {
            fadeOutDelay_.Tick();
            // The update that ends the delay leaves alpha alone; the fade begins on the next one.
            return;
        }
        for (const std::string& emitterName : spawnOnFadeOut_)
            host_.SpawnAtObject(emitterName);
        // Emptied so that the following steps of the same fade spawn nothing more.
        spawnOnFadeOut_.clear();
        alpha = MaxFloat(alpha - fadeOutStep_, 0.0f);
        if (alpha <= 0.0f) {
            fadingOut_ = false;
            if (removeWhenFadedOut_)
                host_.RemoveFadedOut();
        }
    } else if (fadingIn_) {
        if (fadeInDelay_.IsRunning()) {
            fadeInDelay_.Tick();
            return;
        }
        alpha = MinFloat(alpha + fadeInStep_, 255.0f);
        if (alpha >= 255.0f) {
            fadingIn_ = false;
            if (chainFadeOut_) {
                chainFadeOut_ = false;
                // The step is the one last given to StartOut, or the default of 3.
                StartOut(fadeOutStep_, chainFadeOutDelay_);
            }
        }
    }
}
