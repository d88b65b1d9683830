// The board base's scene services: delayed sounds and spawned particle emitters.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/graphics/Graphics.h"
#include "framework/particles/MP_Emitter.h"
#include "framework/util/Debug.h"
#include "framework/util/FileUtils.h"
#include "game/foundation/app/CEmitterSource.h"
#include "game/foundation/boards/CBoardSound.h"
#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/geometry/SceneCamera.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/foundation/recording/CRandomSource.h"
#include "game/foundation/settings/CScreenInfo.h"
#include "game/foundation/sound/CSoundPlayer.h"
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/xml/XmlTree.h"
#include "game/world/animation/CAnimation.h"
#include "game/world/board/CBaseBoard.h"
#include "game/world/objects/CDrawableObject.h"

namespace Ruba {

namespace {

// A spawned emitter is looked at this often to see whether it has stopped.
constexpr int kEmitterCheckUpdates = 100;
// The emitter library's loop modes.
constexpr int kLoopForever = 1;
constexpr int kLoopOnce = 0;

} // namespace

// --- Board sounds.

void CBaseBoard::ScheduleSound(const std::string& name, float delay, int maxInstances) {
    sounds_.Schedule(name, delay, maxInstances);
}

// --- Spawned emitters.

void CSortedSpawnedEmitterInfo::DrawEmitter(Graphics&) {
    if (emitter != nullptr)
        emitter->Render(1.0f);
}

MP_Emitter* CBaseBoard::SpawnEmitter(float x, float y, const std::string& name, bool looped,
                                     CDrawableObject* layerKey, bool sorted) {
    MP_Emitter* emitter = CEmitterSource::Get().AcquireEmitter(name);
    if (emitter == nullptr)
        return nullptr;
    const float atX = x + offset_.x;
    const float atY = y + offset_.y;
    ParticlePosition position;
    position.x = atX;
    position.y = atY;
    emitter->Move(position, false);
    emitter->SetState(1);
    emitter->SetLoopMode(looped ? kLoopForever : kLoopOnce);
    if (sorted)
        sortedEmitters_.push_back(std::make_unique<CSortedSpawnedEmitterInfo>(emitter, atX, atY));
    else
        emitters_.push_back(SpawnedEmitter{emitter, 0, layerKey, atX, atY});
    return emitter;
}

void CBaseBoard::UpdateSpawnedEmitters() {
    for (size_t i = 0; i < emitters_.size();) {
        SpawnedEmitter& spawned = emitters_[i];
        spawned.emitter->SetScale(gSceneScaleX);
        ParticlePosition position;
        position.x = spawned.x;
        position.y = spawned.y;
        spawned.emitter->SetPosition(position);
        if (++spawned.checkUpdates > kEmitterCheckUpdates) {
            if (spawned.emitter->GetState() == 0) {
                CEmitterSource::Get().ReleaseEmitter(spawned.emitter);
                emitters_.erase(emitters_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            spawned.checkUpdates = 0;
        }
        ++i;
    }
    for (size_t i = 0; i < sortedEmitters_.size();) {
        if (sortedEmitters_[i]->emitter->GetState() == 0) {
            CEmitterSource::Get().ReleaseEmitter(sortedEmitters_[i]->emitter);
            sortedEmitters_.erase(sortedEmitters_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void CBaseBoard::DrawEmittersOfLayer(Graphics&, CDrawableObject* object) {
    for (const SpawnedEmitter& spawned : emitters_) {
        if (spawned.layerKey == object) {
            spawned.emitter->Render(1.0f);
            return;
        }
    }
}

void CBaseBoard::DrawUnlayeredEmitters(Graphics& graphics) {
    for (const SpawnedEmitter& spawned : emitters_) {
        if (spawned.layerKey != nullptr)
            continue;
        graphics.SetLinearFilter(true);
        spawned.emitter->Render(1.0f);
    }
}

} // namespace Ruba
