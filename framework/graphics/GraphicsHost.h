#pragma once
// Where a drawing context finds the application it draws for: the engine's live window and
// the logical screen size. Until the application base exists, the window is the engine's
// current window and the screen size is the one set here, else the window's game size, else
// 1024x768.
class ZWindow;

namespace Ruba {

class GraphicsHost {
public:
    static ZWindow* Window();
    static int ApplicationWidth();
    static int ApplicationHeight();
    // Fixes the logical screen size; (0, 0) goes back to the window's game size.
    static void SetApplicationSize(int width, int height);
};

} // namespace Ruba
