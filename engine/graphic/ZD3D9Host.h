#pragma once
// The Direct3D 9 window as the surfaces and batches see it.
#include "engine/graphic/ZD3D9Api.h"
#include "engine/graphic/ZD3DHost.h"

using ZD3D9Host = ZD3DHost<ZD3D9Api>;
