#pragma once
// A sound resource: the sound manager's id of its sample once loaded (-1 before), and the
// volume it is loaded at.
#include "framework/resources/BaseRes.h"

namespace Ruba {

class SoundManager;

class SoundRes : public BaseRes {
public:
    SoundRes() : BaseRes(kSound) {}

    // Releases the sample in the manager that loaded it.
    void ReleaseResource() override;
    bool IsLoaded() const override { return soundId != -1; }
    // Forgets the id without releasing the sample (another record still uses it).
    void Forget() {
        soundId = -1;
        manager = nullptr;
    }

    int soundId = -1;
    int volume = 100;
    SoundManager* manager = nullptr; // borrowed: the manager the id belongs to
};

} // namespace Ruba
