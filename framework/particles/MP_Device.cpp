/*
 * Registers the device as the global one, creates its atlases and, at the start of a scene,
 * recovers from a lost device.
 */
#include "framework/particles/MP_Device.h"

#include "framework/particles/MP_Atlas_WRAP.h"
#include "framework/particles/MP_Manager.h"
#include "framework/particles/ParticleGlobals.h"

MP_Device::MP_Device(int width, int height) : width_(width), height_(height) {
    gParticleDevice = this;
}

MP_Device::~MP_Device() {
    // A newer device may have registered since; it must stay reachable when this one goes.
    if (gParticleDevice == this)
        gParticleDevice = nullptr;
}

void MP_Device::ReleaseAllTextures() {
    if (gParticleManager == nullptr)
        return;
    for (int i = 0; i < gParticleManager->GetAtlasCount(); ++i)
        gParticleManager->GetAtlas(i)->ReleaseTexture();
}

void MP_Device::BeginScene() {
    if (IsLost()) {
        // The device comes first, because the manager creates the new atlases through it.
        Restore();
        if (gParticleManager != nullptr)
            gParticleManager->RestoreAtlases();
    }
}

MP_Atlas* MP_Device::CreateAtlas(int width, int height, const char* file) {
    return new MP_Atlas_WRAP(width, height, file);
}
