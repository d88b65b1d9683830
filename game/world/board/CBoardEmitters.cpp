// The particle emitters a board spawned.
#include "game/world/board/CBoardEmitters.h"

#include "framework/graphics/Graphics.h"
#include "framework/particles/MP_Emitter.h"
#include "game/foundation/app/CEmitterSource.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CDigestHasher.h"

namespace Ruba {

namespace {

// A spawned emitter is looked at once this many seconds have passed, to see whether it has
// stopped.
constexpr float kEmitterCheckSeconds = 1.0f;
// The emitter library's loop modes.
constexpr int kLoopForever = 1;
constexpr int kLoopOnce = 0;

} // namespace

// After ForgetAll the lists are empty, so a board that has forgotten its emitters gives nothing
// back a second time here.
CBoardEmitters::~CBoardEmitters() {
    ReleaseAll();
}

MP_Emitter* CBoardEmitters::Spawn(float x, float y, const std::string& name, bool looped,
                                  CDrawableObject* layerKey, bool sorted) {
    MP_Emitter* emitter = CEmitterSource::Get().AcquireEmitter(name);
    // Without an emitter nothing is recorded, and callers must be ready for a null result.
    if (emitter == nullptr)
        return nullptr;
    ParticlePosition position;
    position.x = x;
    position.y = y;
    emitter->Move(position, false);
    emitter->SetState(1);
    emitter->SetLoopMode(looped ? kLoopForever : kLoopOnce);
    // A sorted emitter goes on its own list and its layerKey is dropped; DrawOfLayer and
    // DrawUnlayered do not visit that list. Either way the returned pointer is only borrowed,
    // since Update gives the emitter back once it finds it stopped.
    if (sorted)
        sortedEmitters_.push_back(std::make_unique<CSortedSpawnedEmitterInfo>(emitter, x, y));
    else
        emitters_.push_back(SpawnedEmitter{emitter, 0.0f, layerKey, x, y});
    return emitter;
}

void CBoardEmitters::Update() {
    for (size_t i = 0; i < emitters_.size();) {
        SpawnedEmitter& spawned = emitters_[i];
        // Scale and position are set again in every update, so the emitter follows the scene's
        // scale and stays at its spawn point. The horizontal scale serves for both axes.
        spawned.emitter->SetScale(gSceneScaleX);
        ParticlePosition position;
        position.x = spawned.x;
        position.y = spawned.y;
        spawned.emitter->SetPosition(position);
        spawned.checkTimer += gUpdateStep;
        // The comparison is strict: with a step of 0.25 the timer reaches 1.0 without a check, and
        // the state is read on the fifth update, at 1.25.
        if (spawned.checkTimer > kEmitterCheckSeconds) {
            if (spawned.emitter->GetState() == 0) {
                CEmitterSource::Get().ReleaseEmitter(spawned.emitter);
                // Erasing moves the next entry into slot i and invalidates the spawned reference,
                // so the loop continues at once without advancing i.
                emitters_.erase(emitters_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            spawned.checkTimer = 0.0f;
        }
        ++i;
    }
    for (size_t i = 0; i < sortedEmitters_.size();) {
        // Sorted emitters have no timer and are checked in every update.
        if (sortedEmitters_[i]->emitter->GetState() == 0) {
            CEmitterSource::Get().ReleaseEmitter(sortedEmitters_[i]->emitter);
            sortedEmitters_.erase(sortedEmitters_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void CBoardEmitters::DrawOfLayer(const CDrawableObject* object) {
    for (const SpawnedEmitter& spawned : emitters_) {
        if (spawned.layerKey == object) {
            spawned.emitter->Render(1.0f);
            return;
        }
    }
}

void CBoardEmitters::DrawUnlayered(Graphics& graphics) {
    for (const SpawnedEmitter& spawned : emitters_) {
        if (spawned.layerKey != nullptr)
            continue;
        graphics.SetLinearFilter(true);
        spawned.emitter->Render(1.0f);
    }
}

// The emitter outlives its object: with a null key DrawUnlayered takes it over, and no stale
// pointer remains to match a later object at the same address.
void CBoardEmitters::Forget(const CDrawableObject* object) {
    for (SpawnedEmitter& spawned : emitters_)
        if (spawned.layerKey == object)
            spawned.layerKey = nullptr;
}

// Drops the records without handing emitters back to the source; use it only when they have
// already been taken back.
void CBoardEmitters::ForgetAll() {
    emitters_.clear();
    sortedEmitters_.clear();
}

void CBoardEmitters::ReleaseAll() {
    // Emitters are given back before the lists are cleared, as the lists hold the pointers needed
    // for it.
    for (const SpawnedEmitter& spawned : emitters_)
        CEmitterSource::Get().ReleaseEmitter(spawned.emitter);
    for (const auto& sorted : sortedEmitters_)
        CEmitterSource::Get().ReleaseEmitter(sorted->emitter);
    ForgetAll();
}

// Only the counts go into the digest, no particle positions or emitter times.
void CBoardEmitters::AddToDigest(CDigestHasher& hasher) const {
    hasher.AddInt(static_cast<int>(emitters_.size()));
    hasher.AddInt(static_cast<int>(sortedEmitters_.size()));
}

} // namespace Ruba
