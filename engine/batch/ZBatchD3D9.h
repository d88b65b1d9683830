#pragma once
// The Direct3D 9 vertex batch (see ZBatchDirect3D).
#include "engine/batch/ZBatchDirect3D.h"
#include "engine/graphic/ZD3D9Api.h"

// Instantiated once, with the batch code.
extern template class ZBatchDirect3D<ZD3D9Api>;

class ZBatchD3D9 final : public ZBatchDirect3D<ZD3D9Api> {};
