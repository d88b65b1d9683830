/*
 * Moves borrowed emitter pointers between two lists. Acquire puts an emitter in use, and Release
 * and ReleaseAll stop it and return it to the pool, where a later Acquire of the same name finds
 * it before another duplicate is made.
 */
#include "game/foundation/app/CEmitterPool.h"

#include <algorithm>
#include <cstring>

#include "framework/particles/MP_Emitter.h"
#include "framework/particles/MP_Manager.h"
#include "game/foundation/texts/PathNames.h"

MP_Emitter* CEmitterPool::Acquire(const std::string& name) {
    if (gTrySeasonImages) {
        const std::string suffix = GetSeasonSuffix();
        if (!suffix.empty()) {
            // With the flag off the nested call looks only for the suffixed name and cannot
            // recurse again. For a suffix such as _w, "smoke" is tried as "smoke_w" first and then
            // as "smoke".
            gTrySeasonImages = false;
            MP_Emitter* seasonal = Acquire(name + suffix);
            gTrySeasonImages = true;
            if (seasonal != nullptr)
                return seasonal;
        }
    }
    MP_Emitter* emitter = nullptr;
    for (auto it = mPool.begin(); it != mPool.end(); ++it) {
        const char* pooledName = (*it)->GetName();
        if (pooledName != nullptr && name == pooledName) {
            emitter = *it;
            mPool.erase(it);
            break;
        }
    }
    if (emitter == nullptr) {
        MP_Manager* manager = MP_Manager::GetInstance();
        MP_Emitter* loaded = manager->FindEmitterByName(name.c_str());
        if (loaded == nullptr)
            return nullptr;
        // The loaded emitter serves only as the pattern; callers get its duplicate.
        emitter = manager->GetEmitterByHandle(manager->DuplicateEmitter(loaded->GetHandle()));
        if (emitter == nullptr)
            return nullptr;
    }
    mInUse.push_back(emitter);
    return emitter;
}

void CEmitterPool::Release(MP_Emitter* emitter) {
    // A null emitter in the pool would be looked at by the next Acquire.
    if (emitter == nullptr)
        return;
    auto used = std::find(mInUse.begin(), mInUse.end(), emitter);
    if (used != mInUse.end())
        mInUse.erase(used);
    // A second entry for the same emitter would let Acquire hand it to two callers.
    if (std::find(mPool.begin(), mPool.end(), emitter) == mPool.end())
        mPool.push_back(emitter);
    emitter->SetState(0);
}

void CEmitterPool::ReleaseAll() {
    for (MP_Emitter* emitter : mInUse)
        emitter->SetState(0);
    mPool.insert(mPool.end(), mInUse.begin(), mInUse.end());
    mInUse.clear();
}

void CEmitterPool::Clear() {
    mPool.clear();
    mInUse.clear();
}
