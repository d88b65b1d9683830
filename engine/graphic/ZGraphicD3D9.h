#pragma once
// The Direct3D 9 surface (see ZGraphicDirect3D).
#include "engine/graphic/ZD3D9Api.h"
#include "engine/graphic/ZGraphicDirect3D.h"

// Instantiated once, with the surface code.
extern template class ZGraphicDirect3D<ZD3D9Api>;

class ZGraphicD3D9 final : public ZGraphicDirect3D<ZD3D9Api> {};
