#pragma once
#include "game/world/CDrawableDummy.h"

class MP_Emitter;

namespace Ruba {

class Graphics;

// A spawned emitter drawn in a depth-sorted scene by its y.
class CSortedSpawnedEmitterInfo : public CDrawableDummy {
public:
    CSortedSpawnedEmitterInfo(MP_Emitter* spawned, float atX, float atY) : emitter(spawned), x(atX), y(atY) {}
    void Draw(Graphics& graphics) override { DrawEmitter(graphics); }
    virtual void DrawEmitter(Graphics& graphics);
    float GetSortY() override { return y; }

    MP_Emitter* emitter;
    float x;
    float y;
};

} // namespace Ruba
