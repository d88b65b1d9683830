/*
 * Creates each Direct3D back end's shared state on first use and puts its cache of device states
 * back to the starting values.
 */
#include "engine/graphic/ZD3DSurfaceState.h"

#include "engine/graphic/ZD3D8Api.h"
#include "engine/graphic/ZD3D9Api.h"
#include "platform/d3d8/Surface8.h"
#include "platform/d3d9/Surface9.h"

template <typename Api> void ZD3DSurfaceState<Api>::forgetStates() {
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

template <typename Api> ZD3DSurfaceState<Api>& ZD3DSurfaceState<Api>::instance() {
    // Never destroyed: surfaces held by other globals may go after it at exit.
    static ZD3DSurfaceState* state = [] {
        auto* s = new ZD3DSurfaceState;
        // Steps of five hit the diagonal of the 4 x 4 matrix: elements 0, 5, 10 and 15.
        for (int i = 0; i < 4; ++i)
            s->identity.m[i * 5] = 1;
        return s;
    }();
    return *state;
}

template struct ZD3DSurfaceState<ZD3D9Api>;
template struct ZD3DSurfaceState<ZD3D8Api>;
