// Device contexts, pixel formats, rendering contexts, buffer swaps and entry points by name,
// over SDL's OpenGL windows and contexts.
#include "platform/gl/Wgl.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/gl/Gl.h"
#include "platform/gl/GlInternals.h"
#include "platform/window/WindowInternals.h"

namespace Platform::GL {
namespace Detail {
namespace {

// Window formats first (drawn into a window, double-buffered), then the pbuffer formats.
constexpr FormatInfo kFormats[] = {
    {true, false, true, 0, 0},   {true, false, true, 0, 16},  {true, false, true, 0, 24},
    {false, true, false, 8, 0},  {false, true, false, 8, 16}, {false, true, false, 0, 0},
    {false, true, false, 0, 16},
};

// A handle is the address of its record, cast to an opaque tag type. The lookups below compare it
// with the records the registry holds and do not read through it.
template <typename Tag, typename Data> Tag* handleOf(Data* data) {
    return reinterpret_cast<Tag*>(data);
}

SDL_Window* sdlWindowOf(WindowHandle window) {
    WindowDetail::WindowData* data = WindowDetail::lookup(window);
    return data ? data->sdl : nullptr;
}

// Null also for a window SDL did not create for OpenGL. Context creation, wglMakeCurrent and
// swapBuffers all go through here, so they fail on such a window.
SDL_Window* glWindowOf(WindowHandle window) {
    SDL_Window* sdl = sdlWindowOf(window);
    return sdl && (SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL) != 0 ? sdl : nullptr;
}

// Keeps the OpenGL library loaded for the life of the process once a window has used it, so
// that the driver starts once and what it keeps for itself stays reachable.
void pinDriver() {
    Registry& r = registry();
    // SDL counts loads of the library, so this extra one, which is not paired with an unload here,
    // keeps it in memory after the last OpenGL window closes. If it fails, the flag stays false
    // and the next setPixelFormat tries again.
    if (!r.driverPinned && SDL_GL_LoadLibrary(nullptr) == 0)
        r.driverPinned = true;
}

bool groupHasContext(int group) {
    for (auto& [handle, data] : registry().contexts) {
        if (data->shareGroup == group)
            return true;
    }
    return false;
}

} // namespace

// Allocated once and not deleted, so the registry is still there when static destructors run at
// exit.
Registry& registry() {
    static Registry* instance = new Registry;
    return *instance;
}

int formatCount() {
    return static_cast<int>(std::size(kFormats));
}

// Format numbers start at 1, and 0 means none: format 1 is kFormats[0] and format 7 is
// kFormats[6]. Any other number gives null.
const FormatInfo* formatInfo(int format) {
    return format >= 1 && format <= formatCount() ? &kFormats[format - 1] : nullptr;
}

// Finds the record by comparing addresses, first among the windows' device contexts, then among
// the pbuffers'. Null for a handle in neither.
DeviceContextData* lookupDC(DeviceContext dc) {
    if (!dc)
        return nullptr;
    Registry& r = registry();
    for (auto& [window, data] : r.windowDCs) {
        // A record can outlive its window until the next getDC clears it out; until then its
        // handle counts as unknown.
        if (handleOf<DeviceContextTag>(data.get()) == dc)
            return isWindow(data->window) ? data.get() : nullptr;
    }
    for (auto& [handle, pbuffer] : r.pbuffers) {
        if (pbuffer->dc && handleOf<DeviceContextTag>(pbuffer->dc.get()) == dc)
            return pbuffer->dc.get();
    }
    return nullptr;
}

ContextData* lookupContext(Context context) {
    auto& contexts = registry().contexts;
    const auto it = contexts.find(context);
    return it == contexts.end() ? nullptr : it->second.get();
}

PbufferData* lookupPbuffer(Pbuffer pbuffer) {
    auto& pbuffers = registry().pbuffers;
    const auto it = pbuffers.find(pbuffer);
    return it == pbuffers.end() ? nullptr : it->second.get();
}

// A pbuffer has no surface of its own for SDL: its context is made current on the window it keeps,
// and bindFramebufferOf redirects the drawing.
WindowHandle drawingWindow(const DeviceContextData& dc) {
    return dc.pbuffer ? dc.pbuffer->window : dc.window;
}

// Framebuffer objects are not shared between contexts, so each pbuffer keeps one per context. The
// entry must go with the context, or a later context allocated at the same address would find a
// name that is not its own.
void forgetContextInPbuffers(Context context) {
    for (auto& [handle, pbuffer] : registry().pbuffers)
        pbuffer->framebuffers.erase(context);
}

// Deletes objects that were given up while they could not be deleted, since OpenGL deletes only
// through a current context. Framebuffers wait for their own context; textures and renderbuffers
// can go with any context of their share group.
void collectStale() {
    Registry& r = registry();
    ContextData* current = lookupContext(r.currentContext);
    if (!current)
        return;
    Driver& d = driver();
    if (!current->staleFramebuffers.empty() && d.DeleteFramebuffers)
        d.DeleteFramebuffers(static_cast<GLsizei>(current->staleFramebuffers.size()),
                             current->staleFramebuffers.data());
    current->staleFramebuffers.clear();
    auto textures = r.staleTextures.find(current->shareGroup);
    if (textures != r.staleTextures.end()) {
        if (d.DeleteTextures && !textures->second.empty())
            d.DeleteTextures(static_cast<GLsizei>(textures->second.size()), textures->second.data());
        r.staleTextures.erase(textures);
    }
    auto buffers = r.staleRenderbuffers.find(current->shareGroup);
    if (buffers != r.staleRenderbuffers.end()) {
        if (d.DeleteRenderbuffers && !buffers->second.empty())
            d.DeleteRenderbuffers(static_cast<GLsizei>(buffers->second.size()), buffers->second.data());
        r.staleRenderbuffers.erase(buffers);
    }
}

} // namespace Detail

using namespace Detail;

// A window has one device context: asking again returns the same handle, with the pixel format
// already set on it.
DeviceContext getDC(WindowHandle window) {
    if (!isWindow(window) || !WindowDetail::lookup(window))
        return nullptr;
    auto& dcs = registry().windowDCs;
    // The device contexts of windows that are gone go with them.
    for (auto it = dcs.begin(); it != dcs.end();) {
        if (it->first != window && !isWindow(it->second->window))
            it = dcs.erase(it);
        else
            ++it;
    }
    auto& slot = dcs[window];
    if (!slot || !isWindow(slot->window)) {
        slot = std::make_unique<DeviceContextData>();
        slot->window = window;
    }
    return reinterpret_cast<DeviceContext>(slot.get());
}

// Only reports whether the pair matches. The record stays, because the window's pixel format is
// kept in it.
int releaseDC(WindowHandle window, DeviceContext dc) {
    DeviceContextData* data = lookupDC(dc);
    return data && data->window == window ? 1 : 0;
}

WindowHandle windowFromDC(DeviceContext dc) {
    DeviceContextData* data = lookupDC(dc);
    return data && !data->pbuffer ? data->window : nullptr;
}

// Picks the window format with the smallest depth that still covers the request. Asking for 16
// bits, double-buffered, passes formats 2 and 3 and keeps 2; asking for 32 passes none and returns
// 0.
int choosePixelFormat(DeviceContext dc, const PixelFormatDescriptor* descriptor) {
    if (shouldFail(Seams::Call::ChoosePixelFormat) || !lookupDC(dc) || !descriptor)
        return 0;
    if ((descriptor->flags & PFD_SUPPORT_OPENGL) == 0 || descriptor->pixelType != PFD_TYPE_RGBA)
        return 0;
    const bool wantDouble = (descriptor->flags & PFD_DOUBLEBUFFER) != 0;
    int best = 0;
    for (int i = 1; i <= formatCount(); ++i) {
        const FormatInfo& f = *formatInfo(i);
        if (!f.window || f.depthBits < descriptor->depthBits || f.doubleBuffer != wantDouble)
            continue;
        if (best == 0 || f.depthBits < formatInfo(best)->depthBits)
            best = i;
    }
    return best;
}

bool setPixelFormat(DeviceContext dc, int format, const PixelFormatDescriptor*) {
    DeviceContextData* data = lookupDC(dc);
    const FormatInfo* info = formatInfo(format);
    if (shouldFail(Seams::Call::SetPixelFormat) || !data || data->pbuffer || !info || !info->window)
        return false;
    // A format can be set once: the same number again succeeds without touching the window, a
    // different one fails.
    if (data->pixelFormat != 0)
        return data->pixelFormat == format;
    if (!WindowDetail::ensureVideo())
        return false;
    // SDL applies these attributes when it creates a window or context, so they must be set after
    // video is up and before makeOpenGLWindow.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, info->alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, info->depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, info->doubleBuffer ? 1 : 0);
    if (!WindowDetail::makeOpenGLWindow(data->window))
        return false;
    pinDriver();
    // Recorded only once the window is ready, so a failed attempt leaves the format at 0 and can
    // be repeated.
    data->pixelFormat = format;
    return true;
}

int getPixelFormat(DeviceContext dc) {
    DeviceContextData* data = lookupDC(dc);
    return data ? data->pixelFormat : 0;
}

// Returns the number of formats even when nothing is written, so a caller can pass a null
// descriptor to learn the count. An unknown format or too small a size leaves the descriptor
// untouched.
int describePixelFormat(DeviceContext dc, int format, unsigned bytes, PixelFormatDescriptor* descriptor) {
    if (!lookupDC(dc))
        return 0;
    const FormatInfo* info = formatInfo(format);
    if (info && descriptor && bytes >= sizeof(PixelFormatDescriptor)) {
        *descriptor = PixelFormatDescriptor{};
        descriptor->flags = PFD_SUPPORT_OPENGL | (info->window ? PFD_DRAW_TO_WINDOW : 0u) |
                            (info->doubleBuffer ? PFD_DOUBLEBUFFER : 0u);
        descriptor->pixelType = PFD_TYPE_RGBA;
        descriptor->colorBits = 32;
        descriptor->redBits = descriptor->greenBits = descriptor->blueBits = 8;
        descriptor->alphaBits = static_cast<uint8_t>(info->alphaBits);
        descriptor->depthBits = static_cast<uint8_t>(info->depthBits);
    }
    return formatCount();
}

bool swapBuffers(DeviceContext dc) {
    TriangleQueue::shared().flush(); // what was queued belongs to the context current now
    DeviceContextData* data = lookupDC(dc);
    if (!data || data->pbuffer)
        return false;
    SDL_Window* sdl = glWindowOf(data->window);
    if (!sdl)
        return false;
    SDL_GL_SwapWindow(sdl);
    countSwap();
    return true;
}

Context wglCreateContext(DeviceContext dc) {
    TriangleQueue::shared().flush(); // what was queued belongs to the context current now
    DeviceContextData* data = lookupDC(dc);
    if (shouldFail(Seams::Call::CreateContext) || !data)
        return nullptr;
    SDL_Window* sdl = glWindowOf(drawingWindow(*data));
    if (!sdl)
        return nullptr;
    Registry& r = registry();
    ContextData* current = lookupContext(r.currentContext);
    // SDL makes a new context current as it creates it, so the window and context to go back to
    // are read first.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    // Contexts made while another is current share its objects, so that a later
    // wglShareLists between them holds.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, current ? 1 : 0);
    SDL_GLContext made = SDL_GL_CreateContext(sdl);
    // The attribute is global to SDL; left on, it would affect contexts created later by other
    // code.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // Making a context does not change which one is current.
    if (previousContext)
        SDL_GL_MakeCurrent(previousWindow, previousContext);
    else
        SDL_GL_MakeCurrent(nullptr, nullptr);
    // Checked after the switch back, so a failed creation also leaves the earlier context current.
    if (!made)
        return nullptr;
    auto context = std::make_unique<ContextData>();
    context->sdl = made;
    // The first context might get group 1; one made while it is current also gets 1, and one made
    // with none current gets 2.
    context->shareGroup = current ? current->shareGroup : r.nextShareGroup++;
    // The handle is taken before the move, which empties the pointer. The map owns the record
    // through a unique_ptr, so its address does not change as the map grows.
    Context handle = reinterpret_cast<Context>(context.get());
    r.contexts[handle] = std::move(context);
    return handle;
}

bool wglDeleteContext(Context context) {
    TriangleQueue::shared().flush(); // what was queued belongs to the context current now
    ContextData* data = lookupContext(context);
    if (!data)
        return false;
    Registry& r = registry();
    if (r.currentContext == context) {
        SDL_GL_MakeCurrent(nullptr, nullptr);
        r.currentContext = nullptr;
        r.currentDC = nullptr;
    }
    forgetContextInPbuffers(context);
    // Copied out because erasing the context frees data.
    const int group = data->shareGroup;
    SDL_GL_DeleteContext(data->sdl);
    r.contexts.erase(context);
    // Must come after the erase, or the deleted context would still count as a member of the
    // group.
    if (!groupHasContext(group)) {
        // The group's objects went with its last context: its pbuffers lost their content.
        r.staleTextures.erase(group);
        r.staleRenderbuffers.erase(group);
        for (auto& [handle, pbuffer] : r.pbuffers) {
            if (pbuffer->shareGroup == group) {
                pbuffer->colorTexture = 0;
                pbuffer->depthBuffer = 0;
                pbuffer->lost = true;
            }
        }
    }
    return true;
}

bool wglMakeCurrent(DeviceContext dc, Context context) {
    TriangleQueue::shared().flush(); // what was queued belongs to the context current now
    if (shouldFail(Seams::Call::MakeCurrent))
        return false;
    Registry& r = registry();
    DeviceContextData* previousDC = lookupDC(r.currentDC);
    // Finish has to run while the old context is still current, so it comes before any switch.
    if (previousDC && previousDC->pbuffer && r.currentContext && driver().Finish)
        driver().Finish(); // what was drawn into a pbuffer is there for the other contexts
    if (!context) {
        SDL_GL_MakeCurrent(nullptr, nullptr);
        r.currentContext = nullptr;
        r.currentDC = nullptr;
        return true;
    }
    DeviceContextData* data = lookupDC(dc);
    ContextData* contextData = lookupContext(context);
    // This failure and the next leave the registry on the earlier context and device context.
    if (!data || !contextData)
        return false;
    SDL_Window* sdl = glWindowOf(drawingWindow(*data));
    if (!sdl || SDL_GL_MakeCurrent(sdl, contextData->sdl) != 0)
        return false;
    // The registry is updated before the calls below: collectStale finds its context through
    // currentContext.
    r.currentContext = context;
    r.currentDC = dc;
    loadDriver();
    // A context keeps its framebuffer binding between uses, so one last used with a pbuffer must
    // be pointed at the new target here.
    bindFramebufferOf(*data, context);
    collectStale();
    return true;
}

Context wglGetCurrentContext() {
    return registry().currentContext;
}

DeviceContext wglGetCurrentDC() {
    return registry().currentDC;
}

// Shares nothing itself: sharing is fixed when a context is created, and this reports whether the
// two ended up in one group.
bool wglShareLists(Context first, Context second) {
    ContextData* a = lookupContext(first);
    ContextData* b = lookupContext(second);
    return a && b && a->shareGroup == b->shareGroup;
}

Proc wglGetProcAddress(const char* name) {
    if (!name || !registry().currentContext || entryPointHidden(name))
        return nullptr;
    struct Named {
        const char* name;
        Proc proc;
    };
    const bool pbuffers = driver().hasFramebuffers();
    const Named ours[] = {
        {"wglGetExtensionsStringARB", reinterpret_cast<Proc>(&getExtensionsStringARB)},
        {"wglGetExtensionsStringEXT", reinterpret_cast<Proc>(&getExtensionsStringEXT)},
        {"wglSwapIntervalEXT", reinterpret_cast<Proc>(&swapIntervalEXT)},
        {"wglGetSwapIntervalEXT", reinterpret_cast<Proc>(&getSwapIntervalEXT)},
        {"wglChoosePixelFormatARB", reinterpret_cast<Proc>(&choosePixelFormatARB)},
        {"wglCreatePbufferARB", pbuffers ? reinterpret_cast<Proc>(&createPbufferARB) : nullptr},
        {"wglGetPbufferDCARB", pbuffers ? reinterpret_cast<Proc>(&getPbufferDCARB) : nullptr},
        {"wglReleasePbufferDCARB", pbuffers ? reinterpret_cast<Proc>(&releasePbufferDCARB) : nullptr},
        {"wglDestroyPbufferARB", pbuffers ? reinterpret_cast<Proc>(&destroyPbufferARB) : nullptr},
        {"wglQueryPbufferARB", pbuffers ? reinterpret_cast<Proc>(&queryPbufferARB) : nullptr},
        {"wglBindTexImageARB", pbuffers ? reinterpret_cast<Proc>(&bindTexImageARB) : nullptr},
        {"wglReleaseTexImageARB", pbuffers ? reinterpret_cast<Proc>(&releaseTexImageARB) : nullptr},
    };
    for (const Named& entry : ours) {
        // A match ends the search even when its pointer is null, so a pbuffer function that is
        // unavailable is not then sought in the driver.
        if (std::strcmp(entry.name, name) == 0)
            return entry.proc;
    }
    if (std::strncmp(name, "wgl", 3) == 0)
        return nullptr;
    void* entry = nullptr;
    if (queuedEntryPoint(name, entry))
        return reinterpret_cast<Proc>(entry);
    // An entry point the layer does not know reaches the driver past the draw queue: from now
    // on every draw goes to the driver as it comes.
    entry = driverProc(name);
    // Only an entry point that was found turns the queue off; a failed lookup leaves it as it was.
    if (entry)
        TriangleQueue::shared().setEnabled(false);
    return reinterpret_cast<Proc>(entry);
}

namespace Detail {

const char* getExtensionsStringARB(DeviceContext dc) {
    if (!lookupDC(dc))
        return nullptr;
    return getExtensionsStringEXT();
}

const char* getExtensionsStringEXT() {
    std::string list = "WGL_ARB_extensions_string WGL_EXT_extensions_string WGL_ARB_pixel_format "
                       "WGL_EXT_swap_control";
    if (driver().hasFramebuffers())
        list += " WGL_ARB_pbuffer WGL_ARB_render_texture WGL_NV_render_texture_rectangle";
    // Static so that the returned pointer outlives the call. The next call rewrites the string, so
    // a caller that needs the text longer must copy it.
    static std::string filtered;
    filtered = filterExtensions(list.c_str());
    return filtered.c_str();
}

int swapIntervalEXT(int interval) {
    if (!registry().currentContext)
        return 0;
    // SDL returns 0 for success, the WGL function nonzero, hence the inversion.
    return SDL_GL_SetSwapInterval(interval) == 0 ? 1 : 0;
}

int getSwapIntervalEXT() {
    return SDL_GL_GetSwapInterval();
}

// Binds the framebuffer that drawing to this device context goes to in the given context, which
// must be current. A window uses framebuffer 0; a pbuffer's is built on first use in each context
// and then found in its map.
void bindFramebufferOf(DeviceContextData& dc, Context context) {
    Driver& d = driver();
    if (!d.BindFramebuffer)
        return;
    GLuint framebuffer = 0;
    if (PbufferData* pbuffer = dc.pbuffer) {
        auto it = pbuffer->framebuffers.find(context);
        if (it != pbuffer->framebuffers.end()) {
            framebuffer = it->second;
        } else if (pbuffer->colorTexture != 0) {
            d.GenFramebuffers(1, &framebuffer);
            // The attach calls act on the bound framebuffer, so the new one is bound before its
            // texture and depth buffer are attached.
            d.BindFramebuffer(kFramebuffer, framebuffer);
            d.FramebufferTexture2D(kFramebuffer, kColorAttachment0, GL_TEXTURE_2D, pbuffer->colorTexture, 0);
            if (pbuffer->depthBuffer != 0)
                d.FramebufferRenderbuffer(kFramebuffer, kDepthAttachment, kRenderbuffer,
                                          pbuffer->depthBuffer);
            pbuffer->framebuffers[context] = framebuffer;
        }
    }
    d.BindFramebuffer(kFramebuffer, framebuffer);
}

} // namespace Detail
} // namespace Platform::GL
