/*
 * Keeps an emitter's saved state in a temporary file so the emitter can be put back to it. The
 * first Create picks a free name from a global prefix and counter and hands it to the library;
 * later calls only count users. The last Release has the manager destroy the copy, and the
 * destructor removes the file.
 */
#include "framework/particles/MP_Copy.h"

#include <cerrno>
#include <random>
#include <string>

#include "framework/particles/MP_Emitter.h"
#include "framework/particles/MP_Manager.h"
#include "framework/particles/MP_Platform.h"
#include "framework/particles/ParticleGlobals.h"
#include "platform/particles/Magic.h"

namespace {

// A prefix that keeps growing means something is badly wrong with the folder: give up.
constexpr int kMaxPrefixLength = 64;

MP_Platform* platform() {
    return gParticleManager ? gParticleManager->GetPlatform() : nullptr;
}

MP_StringW decimal(int value) {
    const std::string digits = std::to_string(value);
    return MP_StringW(std::u16string(digits.begin(), digits.end()).c_str());
}

} // namespace

MP_Copy::MP_Copy(MP_Emitter* emitter) : emitterId_(emitter ? Magic_GetEmitterID(emitter->GetHandle()) : 0) {
    Create(emitter);
}

MP_Copy::~MP_Copy() {
    Clear();
}

void MP_Copy::Create(MP_Emitter* emitter) {
    if (references_ > 0) {
        // When the manager keeps copies the count stays at 1, matching Release, which then does
        // nothing.
        if (!(gParticleManager && gParticleManager->GetKeepCopies()))
            ++references_;
        return;
    }
    MP_Platform* system = platform();
    if (system != nullptr && *system->GetTempFolder() != 0) {
        // A name of the private folder that nothing else holds: a file there that cannot be
        // removed makes the prefix one random digit longer for good.
        std::minstd_rand digits(system->GetTickMs());
        for (;;) {
            MP_StringW name(system->GetTempFolder());
            name += gParticleTempPrefix;
            name += decimal(gParticleCopyCounter);
            // Cleared first so that an ENOENT left by an earlier call cannot make a failed removal
            // look like a free name.
            errno = 0;
            if (system->RemoveFile(name.c_str()) == 0 || errno == ENOENT) {
                fileName_ = name;
                break;
            }
            // Giving up leaves fileName_ empty, and RestoreToInterval then passes the library a
            // null path.
            if (gParticleTempPrefix.Length() >= kMaxPrefixLength)
                break;
            // A prefix "p" might become "p7", and later copies use the longer prefix too.
            const char16_t digit[2] = {static_cast<char16_t>(u'0' + digits() % 10), 0};
            gParticleTempPrefix += MP_StringW(digit);
        }
        // Moves on even after giving up, so the next copy tries another number.
        ++gParticleCopyCounter;
    }
    RestoreToInterval(emitter);
    references_ = 1;
}

void MP_Copy::RestoreToInterval(MP_Emitter* emitter) {
    if (emitter == nullptr)
        return;
    MP_Platform* system = platform();
    const char* path = fileName_.IsEmpty() || system == nullptr ? nullptr : system->ToUtf8(fileName_.c_str());
    Magic_EmitterToInterval1(emitter->GetHandle(), 1, path);
}

void MP_Copy::Release() {
    if (gParticleManager && gParticleManager->GetKeepCopies())
        return;
    // RemoveCopy destroys this object, so no member may be touched after it.
    if (--references_ <= 0 && gParticleManager != nullptr)
        gParticleManager->RemoveCopy(this);
}

void MP_Copy::Clear() {
    if (!fileName_.IsEmpty()) {
        if (MP_Platform* system = platform())
            system->RemoveFile(fileName_.c_str());
        fileName_ = MP_StringW();
    }
    references_ = 0;
}
