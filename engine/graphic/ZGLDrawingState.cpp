#include "engine/graphic/ZGLDrawingState.h"

ZGLDrawingState& ZGLDrawingState::shared() {
    // Never destroyed: surfaces and batches held by other globals may use it at exit.
    static ZGLDrawingState* instance = new ZGLDrawingState;
    return *instance;
}
