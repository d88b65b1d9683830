/*
 * Gives each Direct3D version its own lazily built hook set, and instantiates the template for
 * both.
 */
#include "engine/window/ZD3DDeviceHooks.h"

#include "engine/graphic/ZD3D8Api.h"
#include "engine/graphic/ZD3D9Api.h"

template <typename Api> ZD3DDeviceHooks<Api>& ZD3DDeviceHooks<Api>::instance() {
    static ZD3DDeviceHooks hooks;
    return hooks;
}

template struct ZD3DDeviceHooks<ZD3D9Api>;
template struct ZD3DDeviceHooks<ZD3D8Api>;
