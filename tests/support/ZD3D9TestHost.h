#pragma once
// The Direct3D 9 stand-in window of the surface and batch tests (see ZD3DTestHost).
#include "engine/batch/ZBatchD3D9.h"
#include "engine/graphic/ZGraphicD3D9.h"
#include "support/ZD3DTestHost.h"
