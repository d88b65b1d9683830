#pragma once
// The Direct3D 8 vertex batch: the Direct3D 9 batch on the Direct3D 8 device calls, with its
// own list, device and correction values (see ZBatchDirect3D).
#include "engine/batch/ZBatchDirect3D.h"
#include "engine/graphic/ZD3D8Api.h"

// Instantiated once, with the batch code.
extern template class ZBatchDirect3D<ZD3D8Api>;

class ZBatchD3D final : public ZBatchDirect3D<ZD3D8Api> {};
