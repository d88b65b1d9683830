#pragma once
// The Direct3D 9 window's device hooks (see ZD3DDeviceHooks).
#include "engine/graphic/ZD3D9Api.h"
#include "engine/window/ZD3DDeviceHooks.h"

using ZD3D9DeviceHooks = ZD3DDeviceHooks<ZD3D9Api>;
