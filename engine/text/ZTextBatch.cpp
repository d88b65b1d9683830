#include "engine/text/ZTextBatch.h"

#include "engine/batch/ZBatch.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZD3D9DeviceHooks.h"

namespace {
ZBatch* gSharedTextBatch = nullptr;
}

ZBatch* ZTextBatch::acquire() {
    if (gSharedTextBatch == nullptr) {
        gSharedTextBatch = ZSystem::createBatch();
        if (gSharedTextBatch != nullptr) {
            gSharedTextBatch->allocate(kQuads);
        }
        ZD3D9DeviceHooks::instance().deleteSharedTextBatch = &ZTextBatch::release;
    }
    return gSharedTextBatch;
}

ZBatch* ZTextBatch::current() {
    return gSharedTextBatch;
}

void ZTextBatch::release() {
    delete gSharedTextBatch;
    gSharedTextBatch = nullptr;
}
