/*
 * Checks a new global volume, passes it to the engine, keeps it and tells the installed host.
 */
#include "framework/sound/GlobalVolumes.h"

#include "engine/sound/ZSound.h"
#include "engine/system/DebugTrace.h"
#include "framework/sound/SoundHost.h"

int gMusicVolume = 70;
int gSfxVolume = 70;

void SetMusicVolume(int volume) {
    if (static_cast<unsigned>(volume) > 100u) {
        DebugTrace("WARNING : Invalid music volume.");
        return;
    }
    // The engine call takes both volumes, so the unchanged one is passed along from its global.
    ZSound::setGlobalVolumes(volume, gSfxVolume);
    gMusicVolume = volume;
    // Without a host the volume still takes effect; it is just not mirrored.
    if (Ruba::SoundHost* host = Ruba::SoundHost::Installed())
        host->StoreMusicVolume(volume);
}

void SetSfxVolume(int volume) {
    if (static_cast<unsigned>(volume) > 100u) {
        DebugTrace("WARNING : Invalid sound volume.");
        return;
    }
    ZSound::setGlobalVolumes(gMusicVolume, volume);
    gSfxVolume = volume;
    if (Ruba::SoundHost* host = Ruba::SoundHost::Installed())
        host->StoreSfxVolume(volume);
}
