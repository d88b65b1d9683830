// A spawned emitter drawn in a depth-sorted scene.
#include "game/world/board/CSortedSpawnedEmitterInfo.h"

#include "framework/particles/MP_Emitter.h"

namespace Ruba {

void CSortedSpawnedEmitterInfo::DrawEmitter(Graphics&) {
    if (emitter != nullptr)
        emitter->Render(1.0f);
}

} // namespace Ruba
