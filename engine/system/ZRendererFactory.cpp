// The renderer factory: the only place that names the back-end classes, so that the rest of
// the engine and the framework work through the abstract window, surface and batch.
#include <new>
#include <utility>

#include "engine/batch/ZBatchD3D.h"
#include "engine/batch/ZBatchD3D9.h"
#include "engine/batch/ZBatchGL.h"
#include "engine/graphic/ZD3D8Api.h"
#include "engine/graphic/ZD3D9Api.h"
#include "engine/graphic/ZD3DWindowHost.h"
#include "engine/graphic/ZGraphicD3D.h"
#include "engine/graphic/ZGraphicD3D9.h"
#include "engine/graphic/ZGraphicGL.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZWindowD3D.h"
#include "engine/window/ZWindowD3D9.h"
#include "engine/window/ZWindowGL.h"

namespace {

// Ready before any window is made: each Direct3D window reaches its back end's surfaces and
// batches through its device hooks.
[[maybe_unused]] const bool kD3D9HooksInstalled = ZD3DWindowHost<ZD3D9Api>::installHooks();
[[maybe_unused]] const bool kD3D8HooksInstalled = ZD3DWindowHost<ZD3D8Api>::installHooks();

// A back-end object, or null when memory runs out while it is made (its own allocation or any
// of its constructor's).
template <class T, class... Args> T* make(Args&&... args) {
    try {
        return new T(std::forward<Args>(args)...);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

namespace ZSystem {

ZWindow* createWindow(int rendererType, unsigned char depthBuffer) {
    switch (rendererType) {
    case kRendererD3D9:
        // Recorded first, so that surfaces made while the window starts belong to it.
        gRendererType = rendererType;
        return make<ZWindowD3D9>(depthBuffer != 0);
    case kRendererD3D8:
        gRendererType = rendererType;
        return make<ZWindowD3D>(depthBuffer != 0);
    case kRendererOpenGL:
        gRendererType = rendererType;
        return make<ZWindowGL>(depthBuffer != 0);
    default:
        return nullptr;
    }
}

ZGraphic* createGraphic() {
    switch (gRendererType) {
    case kRendererD3D9:
        return make<ZGraphicD3D9>();
    case kRendererD3D8:
        return make<ZGraphicD3D>();
    case kRendererOpenGL:
        return make<ZGraphicGL>();
    default:
        return nullptr;
    }
}

ZBatch* createBatch() {
    switch (gRendererType) {
    case kRendererD3D9:
        return make<ZBatchD3D9>();
    case kRendererD3D8:
        return make<ZBatchD3D>();
    case kRendererOpenGL:
        return make<ZBatchGL>();
    default:
        return nullptr;
    }
}

} // namespace ZSystem
