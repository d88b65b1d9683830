/*
 * Makes the text faces' one batch on demand and hands its deletion to the Direct3D device hooks.
 * Fetch the batch again after a device teardown, since release() deletes it.
 */
#include "engine/text/ZTextBatch.h"

#include "engine/batch/ZBatch.h"
#include "engine/system/ZSystem.h"
#include "engine/window/ZD3D8DeviceHooks.h"
#include "engine/window/ZD3D9DeviceHooks.h"

namespace {
ZBatch* gSharedTextBatch = nullptr;
}

ZBatch* ZTextBatch::acquire() {
    if (gSharedTextBatch == nullptr) {
        gSharedTextBatch = ZSystem::createBatch();
        // When no batch was made the pointer stays null, and the next acquire() tries again.
        if (gSharedTextBatch != nullptr) {
            gSharedTextBatch->allocate(kQuads);
        }
        // Whichever Direct3D window tears its device down deletes the batch with it.
        ZD3D9DeviceHooks::instance().deleteSharedTextBatch = &ZTextBatch::release;
        ZD3D8DeviceHooks::instance().deleteSharedTextBatch = &ZTextBatch::release;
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
