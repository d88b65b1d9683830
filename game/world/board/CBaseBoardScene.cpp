// The board base's scene services: delayed sounds and spawned particle emitters.
#include "game/world/board/CBaseBoard.h"

namespace Ruba {

// --- Board sounds.

void CBaseBoard::ScheduleSound(const std::string& name, float delay, int maxInstances) {
    sounds_.Schedule(name, delay, maxInstances);
}

// --- Spawned emitters.

MP_Emitter* CBaseBoard::SpawnEmitter(float x, float y, const std::string& name, bool looped,
                                     CDrawableObject* layerKey, bool sorted) {
    return emitters_.Spawn(x + offset_.x, y + offset_.y, name, looped, layerKey, sorted);
}

void CBaseBoard::DrawEmittersOfLayer(Graphics&, CDrawableObject* object) {
    emitters_.DrawOfLayer(object);
}

} // namespace Ruba
