#pragma once
// The Direct3D 9 vertex batch (see ZBatchDirect3D).
#include "engine/batch/ZBatchDirect3D.h"
#include "engine/graphic/ZD3D9Api.h"

class ZBatchD3D9 final : public ZBatchDirect3D<ZD3D9Api> {};
