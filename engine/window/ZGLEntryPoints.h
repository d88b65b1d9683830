#pragma once
// The OpenGL and WGL extension entry points the OpenGL back end found when its window probed
// the driver (ZGLExtensionProbe); null where the driver has none. One process-wide set, read
// by the window, the surfaces and the batches.
#include "platform/gl/GlTypes.h"
#include "platform/gl/Wgl.h"

struct ZGLEntryPoints {
    // Two texture stages (the masked blit).
    Platform::GL::PfnMultiTexCoord2f multiTexCoord2f = nullptr;
    Platform::GL::PfnActiveTexture activeTexture = nullptr;
    Platform::GL::PfnClientActiveTexture clientActiveTexture = nullptr;
    // Vertex-buffer objects (static batches).
    Platform::GL::PfnGenBuffers genBuffers = nullptr;
    Platform::GL::PfnBindBuffer bindBuffer = nullptr;
    Platform::GL::PfnBufferData bufferData = nullptr;
    Platform::GL::PfnDeleteBuffers deleteBuffers = nullptr;
    // Fragment programs (pixel shaders).
    Platform::GL::PfnProgramString programString = nullptr;
    Platform::GL::PfnBindProgram bindProgram = nullptr;
    Platform::GL::PfnGenPrograms genPrograms = nullptr;
    Platform::GL::PfnDeletePrograms deletePrograms = nullptr;
    Platform::GL::PfnProgramLocalParameter4f programLocalParameter4f = nullptr;
    // The retrace wait and the WGL extension string.
    Platform::GL::PfnWglSwapIntervalEXT swapInterval = nullptr;
    Platform::GL::PfnWglGetExtensionsStringARB getExtensionsStringARB = nullptr;
    Platform::GL::PfnWglGetExtensionsStringEXT getExtensionsStringEXT = nullptr;
    // Pbuffers (render targets).
    Platform::GL::PfnWglChoosePixelFormatARB choosePixelFormat = nullptr;
    Platform::GL::PfnWglCreatePbufferARB createPbuffer = nullptr;
    Platform::GL::PfnWglGetPbufferDCARB getPbufferDC = nullptr;
    Platform::GL::PfnWglReleasePbufferDCARB releasePbufferDC = nullptr;
    Platform::GL::PfnWglDestroyPbufferARB destroyPbuffer = nullptr;
    Platform::GL::PfnWglBindTexImageARB bindTexImage = nullptr;
    Platform::GL::PfnWglReleaseTexImageARB releaseTexImage = nullptr;
    Platform::GL::PfnWglQueryPbufferARB queryPbuffer = nullptr;

    static ZGLEntryPoints& shared();
};
