#include "engine/graphic/ZD3D9SurfaceState.h"

void ZD3D9SurfaceState::forgetStates() {
    boundTexture = nullptr;
    divisorX = 1;
    divisorY = 1;
    filter = -1;
    sourceBlend = -1;
    destinationBlend = -1;
    wrap = -1;
    blending = false;
    worldChanged = false;
}

ZD3D9SurfaceState& ZD3D9SurfaceState::instance() {
    // Never destroyed: surfaces held by other globals may go after it at exit.
    static ZD3D9SurfaceState* state = [] {
        auto* s = new ZD3D9SurfaceState;
        for (int i = 0; i < 4; ++i)
            s->identity.m[i * 5] = 1;
        return s;
    }();
    return *state;
}
