/*
 * Starts looped sounds, fades them and stops their channels, holding one entry per sound name.
 * KeepLooped records the channel and the animation, Update fades an entry once it is given another
 * animation name, and StopAll ends everything without a fade.
 */
#include "game/world/persons/CPersonSounds.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "game/foundation/geometry/GameMath.h"
#include "game/world/persons/PersonServices.h"

void CPersonSounds::KeepLooped(const std::string& name, const std::string& animationName) {
    if (Has(name))
        return;
    CPersonSound sound;
    sound.soundName = name;
    sound.channel = personservices::PlaySound(name, true, 100, 2);
    sound.animationName = animationName;
    kept_.push_back(std::move(sound));
}

bool CPersonSounds::Has(const std::string& name) const {
    for (const CPersonSound& sound : kept_)
        if (sound.soundName == name)
            return true;
    return false;
}

void CPersonSounds::Update(float dt, const std::string& animationName) {
    for (size_t i = 0; i < kept_.size();) {
        CPersonSound& sound = kept_[i];
        // Fading is never taken back. A fading entry still counts in Has, so KeepLooped can't
        // restart that sound until the entry is erased.
        if (sound.animationName != animationName)
            sound.fading = true;
        if (sound.fading) {
            sound.volume = std::max(0.0f, sound.volume - 2.0f * dt);
            personservices::SetChannelVolume(sound.channel, TruncateToInt(sound.volume * 100.0f));
            if (sound.volume <= 0.0f) {
                personservices::StopChannel(sound.channel);
                // Erasing moves the next entry to index i, so i must not advance.
                kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        ++i;
    }
}

void CPersonSounds::StopAll() {
    for (const CPersonSound& sound : kept_)
        personservices::StopChannel(sound.channel);
    kept_.clear();
}
