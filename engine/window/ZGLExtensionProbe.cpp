/*
 * Turns the driver's extension strings and entry points into capability flags. For each capability
 * the probe looks up its functions by name, stores them in the caller's entry-point set, and then
 * combines the result with the extension names it finds. A stored pointer can therefore be set
 * while its flag is off, so the flag decides whether a capability may be used.
 */
#include "engine/window/ZGLExtensionProbe.h"

#include <cstdlib>
#include <cstring>

namespace {

bool mentions(const char* glExtensions, const char* wglExtensions, const char* name) {
    // Either string may be null, which counts as naming nothing.
    return (glExtensions && std::strstr(glExtensions, name)) ||
           (wglExtensions && std::strstr(wglExtensions, name));
}

template <typename F> bool fetch(ZGLExtensionProbe::Lookup lookup, F& slot, const char* name) {
    // The slot is overwritten even on failure, so a repeated probe leaves no stale pointer.
    slot = reinterpret_cast<F>(lookup ? lookup(name) : nullptr);
    return slot != nullptr;
}

} // namespace

double ZGLExtensionProbe::parseVersion(const char* text) {
    if (!text || !*text)
        return 1.0;
    // Reading stops at the first character that does not fit a number: "2.1.0 Mesa" gives 2.1, and
    // text without a leading number gives 0.
    return std::strtod(text, nullptr);
}

ZGLExtensionProbe ZGLExtensionProbe::run(double version, const char* gl, const char* wgl, Lookup lookup,
                                         ZGLEntryPoints& e) {
    ZGLExtensionProbe p;
    p.nonSquareTextures =
        mentions(gl, wgl, "GL_NV_texture_rectangle") || mentions(gl, wgl, "GL_EXT_texture_rectangle");

    fetch(lookup, e.swapInterval, "wglSwapIntervalEXT");
    p.swapControl = mentions(gl, wgl, "GL_EXT_swap_control") && e.swapInterval;

    // Every entry point is fetched even when an earlier one is missing.
    bool all = fetch(lookup, e.multiTexCoord2f, "glMultiTexCoord2fARB");
    // The call stands left of the && because a false value on the left would skip it and leave the
    // slot unfilled.
    all = fetch(lookup, e.activeTexture, "glActiveTextureARB") && all;
    all = fetch(lookup, e.clientActiveTexture, "glClientActiveTextureARB") && all;
    p.multitexture = mentions(gl, wgl, "GL_ARB_multitexture") && all;

    // Edge clamping is part of OpenGL from 1.2 on, so the extension name matters only for older
    // drivers.
    if (version >= 1.2 || mentions(gl, wgl, "GL_EXT_texture_edge_clamp"))
        p.clampToEdge = kClampToEdge;
    else if (mentions(gl, wgl, "GL_SGIS_texture_edge_clamp"))
        p.clampToEdge = kClampToEdgeSgis;

    all = fetch(lookup, e.genBuffers, "glGenBuffersARB");
    all = fetch(lookup, e.bindBuffer, "glBindBufferARB") && all;
    all = fetch(lookup, e.bufferData, "glBufferDataARB") && all;
    all = fetch(lookup, e.deleteBuffers, "glDeleteBuffersARB") && all;
    // Only this group is cleared as a whole; the others may stay partly filled when a function is
    // missing.
    if (!all) {
        e.genBuffers = nullptr;
        e.bindBuffer = nullptr;
        e.bufferData = nullptr;
        e.deleteBuffers = nullptr;
    }
    p.vertexBuffers = mentions(gl, wgl, "GL_ARB_vertex_buffer_object") && all;

    all = fetch(lookup, e.programString, "glProgramStringARB");
    all = fetch(lookup, e.bindProgram, "glBindProgramARB") && all;
    all = fetch(lookup, e.genPrograms, "glGenProgramsARB") && all;
    all = fetch(lookup, e.deletePrograms, "glDeleteProgramsARB") && all;
    all = fetch(lookup, e.programLocalParameter4f, "glProgramLocalParameter4fARB") && all;
    p.pixelShaders =
        mentions(gl, wgl, "GL_ARB_shading_language_100") && mentions(gl, wgl, "GL_ARB_shader_objects") && all;

    all = fetch(lookup, e.choosePixelFormat, "wglChoosePixelFormatARB");
    all = fetch(lookup, e.createPbuffer, "wglCreatePbufferARB") && all;
    all = fetch(lookup, e.getPbufferDC, "wglGetPbufferDCARB") && all;
    all = fetch(lookup, e.releasePbufferDC, "wglReleasePbufferDCARB") && all;
    all = fetch(lookup, e.destroyPbuffer, "wglDestroyPbufferARB") && all;
    all = fetch(lookup, e.bindTexImage, "wglBindTexImageARB") && all;
    all = fetch(lookup, e.releaseTexImage, "wglReleaseTexImageARB") && all;
    all = fetch(lookup, e.queryPbuffer, "wglQueryPbufferARB") && all;
    // Only the WGL string counts here, and testing it first keeps null away from strstr.
    p.renderTargets = wgl && std::strstr(wgl, "WGL_ARB_pbuffer") &&
                      std::strstr(wgl, "WGL_ARB_render_texture") &&
                      std::strstr(wgl, "WGL_ARB_pixel_format") && all;
    return p;
}
