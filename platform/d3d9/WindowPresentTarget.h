#pragma once
// Shows the frames a device presents in one of our windows.
#include "platform/d3d9/PresentTarget.h"
#include "platform/window/Window.h"

namespace Platform::D3D9 {

// A present target that copies each finished picture (0xXXRRGGBB pixels) into the window's
// surface, scaled to the client area when the sizes differ. Nothing is shown once the window
// is gone or while it has no video behind it.
PresentTarget windowPresentTarget(WindowHandle window);
// The same, copying only the parts that changed while the window still shows the last frame
// it was given whole, at the window's size.
AreaPresentTarget windowAreaPresentTarget(WindowHandle window);

} // namespace Platform::D3D9
