#pragma once
// The Direct3D 8 surface: the Direct3D 9 surface's twin, with its own list and shared state,
// on the Direct3D 8 device calls (see ZGraphicDirect3D).
#include "engine/graphic/ZD3D8Api.h"
#include "engine/graphic/ZGraphicDirect3D.h"

// Instantiated once, with the surface code.
extern template class ZGraphicDirect3D<ZD3D8Api>;

class ZGraphicD3D final : public ZGraphicDirect3D<ZD3D8Api> {};
