/*
 * Gives a loaded sample back to its manager, then clears the record so that a second release does
 * nothing.
 */
#include "framework/resources/SoundRes.h"

#include "framework/sound/SoundManager.h"

namespace Ruba {

void SoundRes::ReleaseResource() {
    if (soundId >= 0 && manager != nullptr)
        manager->ReleaseSample(soundId);
    Forget();
}

} // namespace Ruba
