#include "engine/window/ZGLEntryPoints.h"

ZGLEntryPoints& ZGLEntryPoints::shared() {
    // Never destroyed: surfaces and batches held by other globals may use it at exit.
    static ZGLEntryPoints* entries = new ZGLEntryPoints;
    return *entries;
}
