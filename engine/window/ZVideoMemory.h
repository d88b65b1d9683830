#pragma once
// The video memory of the display adapter as DirectDraw 7 reports it, measured when a Direct3D
// window is created.
#include <cstdint>

// Total bytes of video memory; 0 when DirectDraw 7 is not available or cannot tell.
uint32_t getAvailableVideoMemory();
