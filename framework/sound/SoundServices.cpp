/*
 * Passes each call straight to a static function of ZSound; no state is kept here.
 */
#include "framework/sound/SoundServices.h"

#include "engine/sound/ZSound.h"

void SuspendAllSounds() {
    ZSound::suspendAll();
}

void ResumeAllSounds() {
    ZSound::resumeAll();
}

bool IsSoundDeviceAvailable() {
    return ZSound::hasDevice();
}
