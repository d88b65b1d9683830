#pragma once
// Shows the frames a device presents in its platform window.
#include "platform/d3d9/PresentTarget.h"
#include "platform/window/Window.h"

namespace ZWindowPresenter {

// A present target that copies each finished picture (0xXXRRGGBB pixels) into the window, scaled to the
// window's client area when the sizes differ. Nothing is shown when the window has no video behind it.
Platform::D3D9::PresentTarget forWindow(Platform::WindowHandle window);

} // namespace ZWindowPresenter
