#include "engine/window/ZD3D9DeviceHooks.h"

ZD3D9DeviceHooks& ZD3D9DeviceHooks::instance() {
    static ZD3D9DeviceHooks hooks;
    return hooks;
}
