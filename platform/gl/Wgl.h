#pragma once
// The window-system side of OpenGL as the engine knows it from the desktop platform: device
// contexts of windows, pixel formats, rendering contexts with shared objects, making a
// context current, swapping buffers, entry points by name and the extension strings; and,
// through wglGetProcAddress, the extension entry points for the retrace wait and for
// pbuffers (off-screen buffers whose colour buffer can be bound as a texture).
//
// Underneath, a window's pixel format makes it an OpenGL window of our window layer, each
// rendering context is a context of the system's OpenGL library, and a pbuffer is a
// framebuffer object: a context made current on a pbuffer's device context draws into that
// object, and binding the pbuffer as a texture copies its colour buffer into the texture
// bound on the target asked for. Everything runs on the main thread.
#include <cstdint>

#include "platform/gl/GlTypes.h"
#include "platform/window/Window.h"

namespace Platform::GL {

struct DeviceContextTag;
using DeviceContext = DeviceContextTag*; // null is none
struct ContextTag;
using Context = ContextTag*; // null is none
struct PbufferTag;
using Pbuffer = PbufferTag*; // null is none

// Pixel format descriptor: the fields our formats are described by, in the desktop layout's
// order; the others are accepted and ignored.
struct PixelFormatDescriptor {
    uint16_t size = 40;
    uint16_t version = 1;
    uint32_t flags = 0;
    uint8_t pixelType = 0;
    uint8_t colorBits = 0;
    uint8_t redBits = 0;
    uint8_t redShift = 0;
    uint8_t greenBits = 0;
    uint8_t greenShift = 0;
    uint8_t blueBits = 0;
    uint8_t blueShift = 0;
    uint8_t alphaBits = 0;
    uint8_t alphaShift = 0;
    uint8_t accumBits = 0;
    uint8_t accumRedBits = 0;
    uint8_t accumGreenBits = 0;
    uint8_t accumBlueBits = 0;
    uint8_t accumAlphaBits = 0;
    uint8_t depthBits = 0;
    uint8_t stencilBits = 0;
    uint8_t auxBuffers = 0;
    uint8_t layerType = 0;
    uint8_t reserved = 0;
    uint32_t layerMask = 0;
    uint32_t visibleMask = 0;
    uint32_t damageMask = 0;
};
static_assert(sizeof(PixelFormatDescriptor) == 40, "a pixel format descriptor is 40 bytes");

constexpr uint32_t PFD_DOUBLEBUFFER = 0x00000001;
constexpr uint32_t PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr uint32_t PFD_SUPPORT_OPENGL = 0x00000020;
constexpr uint8_t PFD_TYPE_RGBA = 0;

// The window's device context (one per window; asking again gives the same one). Null for a
// window that does not exist.
DeviceContext getDC(WindowHandle window);
// 1 when the context belonged to the window.
int releaseDC(WindowHandle window, DeviceContext dc);
// The window a device context draws into; null for a pbuffer's or an unknown one.
WindowHandle windowFromDC(DeviceContext dc);

// The index (from 1) of the format that best matches the descriptor, 0 when none does.
int choosePixelFormat(DeviceContext dc, const PixelFormatDescriptor* descriptor);
// Gives the window its pixel format; a window takes one format once (asking again for the
// same one succeeds). False when the window cannot draw with OpenGL.
bool setPixelFormat(DeviceContext dc, int format, const PixelFormatDescriptor* descriptor);
// The format of a device context, 0 before setPixelFormat.
int getPixelFormat(DeviceContext dc);
// Fills the descriptor of a format; returns the number of formats (0 for an unknown dc).
int describePixelFormat(DeviceContext dc, int format, unsigned bytes, PixelFormatDescriptor* descriptor);
// Shows the back buffer of a window's device context.
bool swapBuffers(DeviceContext dc);

// A rendering context for the device context's pixel format. It is not made current.
Context wglCreateContext(DeviceContext dc);
bool wglDeleteContext(Context context);
// Makes the context current with the device context (null and null: none current).
bool wglMakeCurrent(DeviceContext dc, Context context);
Context wglGetCurrentContext();
DeviceContext wglGetCurrentDC();
// Lets the second context share the textures, buffers and programs of the first. True when
// they share them.
bool wglShareLists(Context first, Context second);

// The entry point of that name for the current context, null when there is none.
using Proc = void (*)();
Proc wglGetProcAddress(const char* name);

// Entry points fetched with wglGetProcAddress.
using PfnWglGetExtensionsStringARB = const char* (*)(DeviceContext dc);
using PfnWglGetExtensionsStringEXT = const char* (*)();
using PfnWglSwapIntervalEXT = int (*)(int interval);
using PfnWglGetSwapIntervalEXT = int (*)();
using PfnWglChoosePixelFormatARB = int (*)(DeviceContext dc, const int* intAttributes,
                                           const float* floatAttributes, unsigned maxFormats, int* formats,
                                           unsigned* formatCount);
using PfnWglCreatePbufferARB = Pbuffer (*)(DeviceContext dc, int format, int width, int height,
                                           const int* attributes);
using PfnWglGetPbufferDCARB = DeviceContext (*)(Pbuffer pbuffer);
using PfnWglReleasePbufferDCARB = int (*)(Pbuffer pbuffer, DeviceContext dc);
using PfnWglDestroyPbufferARB = int (*)(Pbuffer pbuffer);
using PfnWglQueryPbufferARB = int (*)(Pbuffer pbuffer, int attribute, int* value);
using PfnWglBindTexImageARB = int (*)(Pbuffer pbuffer, int buffer);
using PfnWglReleaseTexImageARB = int (*)(Pbuffer pbuffer, int buffer);

// Attribute names and values of the pixel-format and pbuffer extensions.
constexpr int WGL_DRAW_TO_WINDOW_ARB = 0x2001;
constexpr int WGL_SUPPORT_OPENGL_ARB = 0x2010;
constexpr int WGL_DOUBLE_BUFFER_ARB = 0x2011;
constexpr int WGL_PIXEL_TYPE_ARB = 0x2013;
constexpr int WGL_COLOR_BITS_ARB = 0x2014;
constexpr int WGL_RED_BITS_ARB = 0x2015;
constexpr int WGL_GREEN_BITS_ARB = 0x2017;
constexpr int WGL_BLUE_BITS_ARB = 0x2019;
constexpr int WGL_ALPHA_BITS_ARB = 0x201B;
constexpr int WGL_DEPTH_BITS_ARB = 0x2022;
constexpr int WGL_TYPE_RGBA_ARB = 0x202B;
constexpr int WGL_DRAW_TO_PBUFFER_ARB = 0x202D;
constexpr int WGL_PBUFFER_LARGEST_ARB = 0x2033;
constexpr int WGL_PBUFFER_WIDTH_ARB = 0x2034;
constexpr int WGL_PBUFFER_HEIGHT_ARB = 0x2035;
constexpr int WGL_PBUFFER_LOST_ARB = 0x2036;
constexpr int WGL_BIND_TO_TEXTURE_RGB_ARB = 0x2070;
constexpr int WGL_BIND_TO_TEXTURE_RGBA_ARB = 0x2071;
constexpr int WGL_TEXTURE_FORMAT_ARB = 0x2072;
constexpr int WGL_TEXTURE_TARGET_ARB = 0x2073;
constexpr int WGL_MIPMAP_TEXTURE_ARB = 0x2074;
constexpr int WGL_TEXTURE_RGB_ARB = 0x2075;
constexpr int WGL_TEXTURE_RGBA_ARB = 0x2076;
constexpr int WGL_NO_TEXTURE_ARB = 0x2077;
constexpr int WGL_TEXTURE_2D_ARB = 0x207A;
constexpr int WGL_FRONT_LEFT_ARB = 0x2083;
constexpr int WGL_BIND_TO_TEXTURE_RECTANGLE_RGB_NV = 0x20A0;
constexpr int WGL_BIND_TO_TEXTURE_RECTANGLE_RGBA_NV = 0x20A1;
constexpr int WGL_TEXTURE_RECTANGLE_NV = 0x20A2;

} // namespace Platform::GL
