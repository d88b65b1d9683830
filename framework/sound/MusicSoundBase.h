#pragma once
// The common base of the sound and music managers. It owns one engine sound object for the
// manager's whole life and never loads it: making it guarantees that the engine's sound
// layer (device, sound lock, refill thread) is running before the manager is used.
#include <memory>

class ZSound;

namespace Ruba {

class MusicSoundBase {
public:
    MusicSoundBase();
    virtual ~MusicSoundBase();
    MusicSoundBase(const MusicSoundBase&) = delete;
    MusicSoundBase& operator=(const MusicSoundBase&) = delete;

    // One step of the manager; the application calls it once per fixed update.
    virtual void Update() = 0;

protected:
    ZSound* GetBaseSound() const { return baseSound_.get(); }

private:
    std::unique_ptr<ZSound> baseSound_;
};

} // namespace Ruba
