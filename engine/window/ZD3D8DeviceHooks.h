#pragma once
// The Direct3D 8 window's device hooks (see ZD3DDeviceHooks).
#include "engine/graphic/ZD3D8Api.h"
#include "engine/window/ZD3DDeviceHooks.h"

using ZD3D8DeviceHooks = ZD3DDeviceHooks<ZD3D8Api>;
