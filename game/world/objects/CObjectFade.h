#pragma once
// The fades of a scene object: a fade-in or a fade-out (one at a time), each after its own
// delay and by its own step of alpha per update. A fade-out that reaches nothing removes the
// object unless told to keep it; a frame sequence that does not loop may start one when it
// ends, and a fade-in that reaches full may be chained to one. Emitters its owner names are
// spawned at the object, once each, when a fade-out starts running. The object steps it once
// per update with its alpha.
#include <string>
#include <vector>

#include "game/world/objects/CFloatDelay.h"

class CObjectFadeHost;

class CObjectFade {
public:
    explicit CObjectFade(CObjectFadeHost& host) : host_(host) {}

    // fromZero: the object shows nothing at once and fades in from there.
    void StartIn(float step, float delay, bool fromZero);
    void StartOut(float step, float delay);
    bool IsFadingIn() const { return fadingIn_; }
    bool IsFadingOut() const { return fadingOut_; }
    // A fade-out that reaches nothing removes the object (the default) or keeps it.
    void SetRemoveWhenFadedOut(bool remove) { removeWhenFadedOut_ = remove; }
    // The end of the frame sequence starts a fade-out, once.
    void SetFadeOutWhenSequenceEnds(bool fade) { fadeOutWhenSequenceEnds_ = fade; }
    // The next fade-in that reaches full is followed, once, by a fade-out with the fade-out's
    // step after delay seconds.
    void SetChainFadeOut(bool chain, float delay) {
        chainFadeOut_ = chain;
        chainFadeOutDelay_ = delay;
    }
    bool IsChainFadeOutSet() const { return chainFadeOut_; }
    // An emitter spawned at the object (once, not looped) when a fade-out starts running after
    // its delay; the list is emptied then.
    void AddSpawnOnFadeOut(const std::string& emitterName) { spawnOnFadeOut_.push_back(emitterName); }
    const std::vector<std::string>& GetSpawnOnFadeOut() const { return spawnOnFadeOut_; }

    // The object's frame sequence has played to its end.
    void OnSequenceEnded();
    // One fixed update of the object's alpha, 0..255.
    void Update(float& alpha);

private:
    CObjectFadeHost& host_;
    bool fadingOut_ = false;
    bool fadingIn_ = false;
    float fadeOutStep_ = 3.0f;
    float fadeInStep_ = 3.0f;
    CFloatDelay fadeOutDelay_;
    CFloatDelay fadeInDelay_;
    bool removeWhenFadedOut_ = true;
    bool fadeOutWhenSequenceEnds_ = false;
    bool chainFadeOut_ = false;
    float chainFadeOutDelay_ = 0.0f;
    std::vector<std::string> spawnOnFadeOut_;
};
