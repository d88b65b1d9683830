#pragma once
// The Direct3D 9 surface (see ZGraphicDirect3D).
#include "engine/graphic/ZD3D9Api.h"
#include "engine/graphic/ZGraphicDirect3D.h"

class ZGraphicD3D9 final : public ZGraphicDirect3D<ZD3D9Api> {};
