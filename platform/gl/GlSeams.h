#pragma once
// Test seams of the OpenGL layer: calls that fail on request, entry points and extensions
// that the driver seems not to have, strings it seems to report, pbuffers that report their
// content lost, and a count of the buffer swaps. Everything is process-wide; reset() puts it
// all back, except the draw queueing.
#include <string>

#include "platform/gl/GlTypes.h"

namespace Platform::GL::Seams {

enum class Call {
    ChoosePixelFormat,
    SetPixelFormat,
    CreateContext,
    MakeCurrent,
    ChoosePixelFormatArb,
    CreatePbuffer,
    GetPbufferDC,
};

// The call fails once after `successes` more successful calls of its kind.
void failCall(Call call, int successes = 0);
// wglGetProcAddress answers null for the name.
void hideEntryPoint(const std::string& name);
// The extension drops out of the GL and WGL extension strings.
void hideExtension(const std::string& name);
// glGetString answers the text for GL_VENDOR, GL_RENDERER or GL_VERSION.
void overrideString(GLenum name, const std::string& text);
// Every pbuffer that exists now reports its content lost (as after a display-mode change).
void losePbuffers();
// The number of swapBuffers calls that reached a window since the last reset.
int swapCount();
// The number of draw calls that reached the driver since the last reset (queued triangle
// draws count once for each batch sent).
long long driverDrawCount();
// Turns the layer's triangle queue off (every draw to the driver as it comes) or on again.
void setDrawQueueing(bool on);
void reset();

// Lets the next OpenGL window start a fresh driver: the library the layer keeps loaded is
// released once no OpenGL window is left, so that settings read when the driver starts (the
// software rasteriser's thread count, for one) take effect. Nothing for the product.
void releaseDriver();

} // namespace Platform::GL::Seams
