#pragma once
// The process-wide OpenGL drawing state shared by the OpenGL surfaces, batches and window: a
// cache of what was last sent to the driver (so that each call is made only when its value
// changes), the shared four-vertex quad arrays, the height that turns a top-down y into
// OpenGL's bottom-up y, and the stack of render targets being drawn into.
#include "platform/gl/GlTypes.h"

class ZWindowGL;
class ZGraphicGL;
class ZBatchGL;

struct ZGLDrawingState {
    static constexpr int kTargetStackDepth = 4;
    static constexpr int kUnknown = -1;

    // The window whose context is the main one.
    ZWindowGL* window = nullptr;
    // y becomes targetHeight - y: the game height on the screen, 0 inside a render target.
    float targetHeight = 0;
    // Texture and target last bound on stage 0; kUnknown when texturing is off.
    long long boundTexture = kUnknown;
    long long boundTarget = kUnknown;
    // Of the bound texture: its allocated size for GL_TEXTURE_2D, 1 for a rectangle texture and
    // when texturing is off.
    float divisorX = 1;
    float divisorY = 1;
    // Last glBlendFunc values and whether blending is on; kUnknown when not known.
    long long blendSource = kUnknown;
    long long blendDestination = kUnknown;
    int blending = kUnknown;
    // The current colour is not white.
    bool colorSet = false;
    // The batch whose arrays are bound to the client-array pointers; null when the quad arrays
    // are.
    ZBatchGL* batchArrays = nullptr;
    // Top-left, top-right, bottom-left, bottom-right: drawn as a triangle strip.
    float quadPositions[8] = {};
    float quadTexCoords[8] = {};
    // Render targets being drawn into, the innermost first.
    ZGraphicGL* openTargets[kTargetStackDepth] = {};

    static ZGLDrawingState& shared();
};
