#pragma once
// The Direct3D 8 window as the surfaces and batches see it.
#include "engine/graphic/ZD3D8Api.h"
#include "engine/graphic/ZD3DHost.h"

using ZD3D8Host = ZD3DHost<ZD3D8Api>;
