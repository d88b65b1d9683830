#include "framework/app/AppSoundHost.h"

#include "framework/app/RubaAppBase.h"

namespace Ruba {

bool AppSoundHost::IsActive() const {
    return mApplication.IsActive();
}

// While the base itself passes its volumes on (muted ones as 0), the value that comes back is
// not the user's choice and must not replace the stored volume, or an unmute would restore 0.
void AppSoundHost::StoreMusicVolume(int volume) {
    if (!mApplication.mApplyingVolumes)
        mApplication.mMusicVolume = volume;
}

void AppSoundHost::StoreSfxVolume(int volume) {
    if (!mApplication.mApplyingVolumes)
        mApplication.mSfxVolume = volume;
}

} // namespace Ruba
