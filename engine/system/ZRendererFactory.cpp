// The renderer factory: the only place that names the back-end classes, so that the rest of
// the engine and the framework work through the abstract window, surface and batch.
#include <new>

#include "engine/system/DebugTrace.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZWindowD3D9.h"

namespace ZSystem {

ZWindow* createWindow(int rendererType, unsigned char depthBuffer) {
    switch (rendererType) {
    case kRendererD3D9:
        // Recorded first, so that surfaces made while the window starts belong to it.
        gRendererType = rendererType;
        return new (std::nothrow) ZWindowD3D9(depthBuffer != 0);
    case kRendererOpenGL:
    case kRendererD3D8:
        gRendererType = rendererType;
        DebugTrace("System: renderer type %d is not available in this build, ERROR", rendererType);
        return nullptr;
    default:
        return nullptr;
    }
}

ZGraphic* createGraphic() {
    switch (gRendererType) {
    default:
        return nullptr;
    }
}

ZBatch* createBatch() {
    switch (gRendererType) {
    default:
        return nullptr;
    }
}

} // namespace ZSystem
