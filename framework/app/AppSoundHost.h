#pragma once
// The application as the sound layer's host: the sound and music managers ask it whether the
// application is active, and the global volume setters keep the application's volumes in step.
#include "framework/sound/SoundHost.h"

namespace Ruba {

class RubaAppBase;

class AppSoundHost : public SoundHost {
public:
    explicit AppSoundHost(RubaAppBase& application) : mApplication(application) {}

    bool IsActive() const override;
    void StoreMusicVolume(int volume) override;
    void StoreSfxVolume(int volume) override;

private:
    RubaAppBase& mApplication;
};

} // namespace Ruba
