#pragma once
// The looped sounds a person keeps while the animation that started them plays: a looped
// "play_sound" frame event starts one (once per sound name), and each fades out over half a
// second once the person plays another animation, then stops.
#include <string>
#include <vector>

#include "game/world/persons/CPersonSound.h"

class CPersonSounds {
public:
    // Starts the looped sound for the animation unless one of that name is kept already.
    void KeepLooped(const std::string& name, const std::string& animationName);
    bool Has(const std::string& name) const;
    // Fades and stops kept sounds whose animation is no longer the one playing; dt seconds.
    void Update(float dt, const std::string& animationName);
    void StopAll();
    const std::vector<CPersonSound>& GetKept() const { return kept_; }

private:
    std::vector<CPersonSound> kept_;
};
