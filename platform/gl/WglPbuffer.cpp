// Pbuffers made of framebuffer objects: a colour texture (and a depth renderbuffer) shared by
// the contexts of one share group, one framebuffer object per context that draws into it,
// and binding as a texture by copying the colour buffer into the texture bound on the
// pbuffer's target.
#include <algorithm>
#include <vector>

#include "platform/gl/Gl.h"
#include "platform/gl/GlInternals.h"

namespace Platform::GL::Detail {
namespace {

// The largest width or height createPbufferARB accepts; anything above it is refused before any
// OpenGL object is made.
constexpr int kMaxSize = 16384;

// Each asked flag tells "asked for no" apart from "not mentioned". A list with
// WGL_DOUBLE_BUFFER_ARB set to 0 rules out double-buffered formats, while a list without it lets
// both kinds through.
struct Request {
    bool drawToWindow = false, drawToPbuffer = false, doubleBuffer = false;
    bool bindRgba = false, bindRgb = false;
    bool askedWindow = false, askedPbuffer = false, askedDouble = false, askedRgba = false, askedRgb = false;
    // Both are minimums, so the default of 0 is met by every format that has no negative bit
    // count.
    int alphaBits = 0, depthBits = 0;
    bool acceptable = true;
};

// The list is pairs of name and value, ended by a name of 0; a value of 0 does not end it. A null
// list gives the default request, which matches every format. When a name is repeated, the last
// value counts, except for the checks that feed acceptable: one failure there stays.
Request readRequest(const int* attributes) {
    Request r;
    for (const int* a = attributes; a && a[0] != 0; a += 2) {
        const int value = a[1];
        switch (a[0]) {
        case WGL_DRAW_TO_WINDOW_ARB:
            r.askedWindow = true;
            r.drawToWindow = value != 0;
            break;
        case WGL_DRAW_TO_PBUFFER_ARB:
            r.askedPbuffer = true;
            r.drawToPbuffer = value != 0;
            break;
        case WGL_DOUBLE_BUFFER_ARB:
            r.askedDouble = true;
            r.doubleBuffer = value != 0;
            break;
        // The 2D and the rectangle attribute share one flag, because a pbuffer is bound by copying
        // and its format does not depend on the target.
        case WGL_BIND_TO_TEXTURE_RGBA_ARB:
        case WGL_BIND_TO_TEXTURE_RECTANGLE_RGBA_NV:
            r.askedRgba = true;
            r.bindRgba = value != 0;
            break;
        case WGL_BIND_TO_TEXTURE_RGB_ARB:
        case WGL_BIND_TO_TEXTURE_RECTANGLE_RGB_NV:
            r.askedRgb = true;
            r.bindRgb = value != 0;
            break;
        case WGL_SUPPORT_OPENGL_ARB:
            r.acceptable = r.acceptable && value != 0;
            break;
        case WGL_PIXEL_TYPE_ARB:
            r.acceptable = r.acceptable && value == WGL_TYPE_RGBA_ARB;
            break;
        // The colour buffer has 8 bits per channel, so asking for 16 red bits makes the whole
        // request unacceptable and no format is found.
        case WGL_RED_BITS_ARB:
        case WGL_GREEN_BITS_ARB:
        case WGL_BLUE_BITS_ARB:
            r.acceptable = r.acceptable && value <= 8;
            break;
        case WGL_COLOR_BITS_ARB:
            r.acceptable = r.acceptable && value <= 32;
            break;
        case WGL_ALPHA_BITS_ARB:
            r.alphaBits = value;
            break;
        case WGL_DEPTH_BITS_ARB:
            r.depthBits = value;
            break;
        // Attributes not handled here are skipped with their value and do not narrow the choice.
        default:
            break;
        }
    }
    return r;
}

// Alpha and depth bits may exceed what was asked, but a flag that was asked for must agree
// exactly, in both directions.
bool matches(const Request& r, const FormatInfo& f) {
    if (!r.acceptable || f.alphaBits < r.alphaBits || f.depthBits < r.depthBits)
        return false;
    if (r.askedWindow && r.drawToWindow != f.window)
        return false;
    if (r.askedPbuffer && r.drawToPbuffer != f.pbuffer)
        return false;
    if (r.askedDouble && r.doubleBuffer != f.doubleBuffer)
        return false;
    // Binding as RGBA needs a pbuffer format with alpha; binding as RGB works for any pbuffer
    // format, which is why the later test compares with f.pbuffer alone.
    const bool rgba = f.pbuffer && f.alphaBits > 0;
    if (r.askedRgba && r.bindRgba != rgba)
        return false;
    if (r.askedRgb && r.bindRgb != f.pbuffer)
        return false;
    return true;
}

// Restores a texture or renderbuffer binding of the current context when it goes.
class BindingGuard {
public:
    // The query and the target must name the same binding point, otherwise the wrong object is put
    // back. The guard has to be built before the binding is changed, since it reads the old value
    // here.
    BindingGuard(GLenum query, void (*bind)(GLenum, GLuint), GLenum target) : bind_(bind), target_(target) {
        GLint value = 0;
        driver().GetIntegerv(query, &value);
        previous_ = static_cast<GLuint>(value);
    }
    ~BindingGuard() { bind_(target_, previous_); }
    // A copy would restore the binding a second time, possibly over a newer one.
    BindingGuard(const BindingGuard&) = delete;
    BindingGuard& operator=(const BindingGuard&) = delete;

private:
    void (*bind_)(GLenum, GLuint);
    GLenum target_;
    GLuint previous_ = 0;
};

// Deletes the pbuffer's OpenGL objects where the current context allows it and otherwise puts
// their names on stale lists. A name may only be deleted with a fitting context current; in
// another share group the same number can belong to a different object.
void releaseObjects(PbufferData& pbuffer) {
    Registry& r = registry();
    Driver& d = driver();
    ContextData* current = lookupContext(r.currentContext);
    // Textures and renderbuffers are shared, so any context of the group can delete them.
    // Framebuffer objects are not shared, so each must go in the context that made it.
    const bool groupCurrent = current && current->shareGroup == pbuffer.shareGroup;
    for (auto& [context, framebuffer] : pbuffer.framebuffers) {
        if (context == r.currentContext && d.DeleteFramebuffers)
            d.DeleteFramebuffers(1, &framebuffer);
        else if (ContextData* owner = lookupContext(context))
            owner->staleFramebuffers.push_back(framebuffer);
    }
    // Emptying the map and zeroing the names below makes a second call harmless: no name is
    // deleted or queued twice.
    pbuffer.framebuffers.clear();
    if (pbuffer.colorTexture != 0) {
        if (groupCurrent && d.DeleteTextures)
            d.DeleteTextures(1, &pbuffer.colorTexture);
        else
            r.staleTextures[pbuffer.shareGroup].push_back(pbuffer.colorTexture);
    }
    if (pbuffer.depthBuffer != 0) {
        if (groupCurrent && d.DeleteRenderbuffers)
            d.DeleteRenderbuffers(1, &pbuffer.depthBuffer);
        else
            r.staleRenderbuffers[pbuffer.shareGroup].push_back(pbuffer.depthBuffer);
    }
    pbuffer.colorTexture = 0;
    pbuffer.depthBuffer = 0;
}

} // namespace

// Returns 1 even when no format matches; the count is then 0, so callers must look at both.
int choosePixelFormatARB(DeviceContext dc, const int* intAttributes, const float*, unsigned maxFormats,
                         int* formats, unsigned* formatCount) {
    if (formatCount)
        *formatCount = 0;
    if (shouldFail(Seams::Call::ChoosePixelFormatArb) || !lookupDC(dc) || !formatCount)
        return 0;
    const Request request = readRequest(intAttributes);
    std::vector<int> found;
    // The qualifier is needed because the parameter formatCount hides the function of that name.
    for (int i = 1; i <= Detail::formatCount(); ++i) {
        if (matches(request, *formatInfo(i)))
            found.push_back(i);
    }
    // The closest first: the fewest bits beyond what was asked.
    std::stable_sort(found.begin(), found.end(), [](int a, int b) {
        // What was asked is the same for all candidates, so comparing totals orders them by
        // excess. A format with 0 alpha and 16 depth bits (16) comes before one with 8 and 24
        // (32). Equal totals keep the order of their numbers.
        const FormatInfo& fa = *formatInfo(a);
        const FormatInfo& fb = *formatInfo(b);
        return fa.alphaBits + fa.depthBits < fb.alphaBits + fb.depthBits;
    });
    unsigned written = 0;
    for (int format : found) {
        // The count reported is what was written, not what was found: five matches with maxFormats
        // 2 give 2, and a null array gives 0.
        if (written >= maxFormats || !formats)
            break;
        formats[written++] = format;
    }
    *formatCount = written;
    return 1;
}

// Builds the colour texture, the depth buffer if the format has one, and a first framebuffer, and
// registers the pbuffer only once that framebuffer proves complete. The triangle queue is flushed
// first, before any binding is touched.
Pbuffer createPbufferARB(DeviceContext dc, int format, int width, int height, const int* attributes) {
    TriangleQueue::shared().flush();
    Registry& r = registry();
    DeviceContextData* dcData = lookupDC(dc);
    const FormatInfo* info = formatInfo(format);
    ContextData* current = lookupContext(r.currentContext);
    Driver& d = driver();
    // A current context is required because the objects are made in it; its share group becomes
    // the pbuffer's for good.
    if (shouldFail(Seams::Call::CreatePbuffer) || !dcData || !info || !info->pbuffer || !current ||
        !d.hasFramebuffers() || width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize)
        return nullptr;
    auto pbuffer = std::make_unique<PbufferData>();
    pbuffer->format = format;
    pbuffer->width = width;
    pbuffer->height = height;
    pbuffer->alpha = info->alphaBits > 0;
    pbuffer->window = drawingWindow(*dcData);
    pbuffer->shareGroup = current->shareGroup;
    // The texture format is only checked against the pixel format, not stored; whether the buffer
    // has alpha comes from the pixel format.
    int textureFormat = WGL_NO_TEXTURE_ARB;
    for (const int* a = attributes; a && a[0] != 0; a += 2) {
        if (a[0] == WGL_TEXTURE_FORMAT_ARB)
            textureFormat = a[1];
        else if (a[0] == WGL_TEXTURE_TARGET_ARB)
            pbuffer->bindTarget = a[1] == WGL_TEXTURE_2D_ARB         ? GL_TEXTURE_2D
                                  : a[1] == WGL_TEXTURE_RECTANGLE_NV ? GL_TEXTURE_RECTANGLE
                                                                     : 0;
    }
    // This return comes before the first OpenGL object is made, so there is nothing to release.
    if (textureFormat == WGL_TEXTURE_RGBA_ARB && !pbuffer->alpha)
        return nullptr;
    {
        // The caller's texture binding comes back at the end of this block.
        BindingGuard texture(GL_TEXTURE_BINDING_2D, d.BindTexture, GL_TEXTURE_2D);
        d.GenTextures(1, &pbuffer->colorTexture);
        d.BindTexture(GL_TEXTURE_2D, pbuffer->colorTexture);
        // The default minifying filter expects mipmaps, and this texture has only level 0, so
        // without this it would count as incomplete.
        d.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        d.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        d.TexImage2D(GL_TEXTURE_2D, 0, pbuffer->alpha ? GL_RGBA8 : GL_RGB8, width, height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    // Without depth bits depthBuffer stays 0, which releaseObjects takes as nothing to delete.
    if (info->depthBits > 0) {
        BindingGuard buffer(GL_RENDERBUFFER_BINDING, d.BindRenderbuffer, kRenderbuffer);
        d.GenRenderbuffers(1, &pbuffer->depthBuffer);
        d.BindRenderbuffer(kRenderbuffer, pbuffer->depthBuffer);
        d.RenderbufferStorage(kRenderbuffer, GL_DEPTH_COMPONENT16, width, height);
    }
    // The framebuffer of the current context, made now to learn whether the driver can draw
    // into such a buffer at all.
    bool complete = false;
    {
        // Draw and read framebuffer are separate bindings, so each has its own guard.
        BindingGuard drawing(GL_DRAW_FRAMEBUFFER_BINDING, d.BindFramebuffer, kDrawFramebuffer);
        BindingGuard reading(GL_READ_FRAMEBUFFER_BINDING, d.BindFramebuffer, kReadFramebuffer);
        // A temporary device context that points at the pbuffer, enough for bindFramebufferOf to
        // work before the real one exists.
        DeviceContextData probe;
        probe.pbuffer = pbuffer.get();
        bindFramebufferOf(probe, r.currentContext);
        complete = d.CheckFramebufferStatus(kFramebuffer) == kFramebufferComplete;
    }
    // Both guards have ended by now, so the caller's framebuffers are bound again before the
    // failed one is deleted.
    if (!complete) {
        releaseObjects(*pbuffer);
        return nullptr;
    }
    // The handle is the address of the data. It stays valid after the move into the registry,
    // since moving a unique_ptr does not move the object; it must be read before the move.
    Pbuffer handle = reinterpret_cast<Pbuffer>(pbuffer.get());
    r.pbuffers[handle] = std::move(pbuffer);
    return handle;
}

DeviceContext getPbufferDCARB(Pbuffer pbuffer) {
    PbufferData* data = lookupPbuffer(pbuffer);
    if (shouldFail(Seams::Call::GetPbufferDC) || !data)
        return nullptr;
    // Made on the first request and kept, so later calls return the same device context. The
    // pbuffer owns it, and it dies with the pbuffer.
    if (!data->dc) {
        data->dc = std::make_unique<DeviceContextData>();
        data->dc->pbuffer = data;
        data->dc->pixelFormat = data->format;
    }
    data->dcHandedOut = true;
    return reinterpret_cast<DeviceContext>(data->dc.get());
}

// Only clears the handed-out mark. The device context object stays, so a context that is current
// on it keeps a valid target.
int releasePbufferDCARB(Pbuffer pbuffer, DeviceContext dc) {
    TriangleQueue::shared().flush();
    PbufferData* data = lookupPbuffer(pbuffer);
    if (!data || !data->dc || reinterpret_cast<DeviceContext>(data->dc.get()) != dc)
        return 0;
    data->dcHandedOut = false;
    return 1;
}

int destroyPbufferARB(Pbuffer pbuffer) {
    TriangleQueue::shared().flush();
    PbufferData* data = lookupPbuffer(pbuffer);
    if (!data)
        return 0;
    Registry& r = registry();
    // A context left current on the pbuffer draws into the window's framebuffer from now on.
    if (data->dc && r.currentDC == reinterpret_cast<DeviceContext>(data->dc.get())) {
        // Unbinding has to come before releaseObjects, and currentDC must not keep pointing at a
        // device context that the erase below frees. The current context itself stays current.
        if (driver().BindFramebuffer)
            driver().BindFramebuffer(kFramebuffer, 0);
        r.currentDC = nullptr;
    }
    releaseObjects(*data);
    r.pbuffers.erase(pbuffer);
    return 1;
}

int queryPbufferARB(Pbuffer pbuffer, int attribute, int* value) {
    PbufferData* data = lookupPbuffer(pbuffer);
    if (!data || !value)
        return 0;
    switch (attribute) {
    case WGL_PBUFFER_WIDTH_ARB:
        *value = data->width;
        return 1;
    case WGL_PBUFFER_HEIGHT_ARB:
        *value = data->height;
        return 1;
    // Reports 1 after markAllPbuffersLost or when there is no colour texture. The contents are not
    // recreated here; nothing in this function clears the mark.
    case WGL_PBUFFER_LOST_ARB:
        *value = data->lost || data->colorTexture == 0 ? 1 : 0;
        return 1;
    case WGL_TEXTURE_TARGET_ARB:
        *value = data->bindTarget == GL_TEXTURE_2D          ? WGL_TEXTURE_2D_ARB
                 : data->bindTarget == GL_TEXTURE_RECTANGLE ? WGL_TEXTURE_RECTANGLE_NV
                                                            : WGL_NO_TEXTURE_ARB;
        return 1;
    default:
        return 0;
    }
}

// Copies the pbuffer's present picture into the texture the caller has bound. Later drawing into
// the pbuffer does not show in that texture until this is called again.
int bindTexImageARB(Pbuffer pbuffer, int buffer) {
    TriangleQueue::shared().flush();
    PbufferData* data = lookupPbuffer(pbuffer);
    Registry& r = registry();
    ContextData* current = lookupContext(r.currentContext);
    Driver& d = driver();
    // The framebuffer made below attaches the pbuffer's colour texture, whose name only means
    // something within its own share group. A bindTarget of 0 means the pbuffer was created
    // without a usable texture target.
    if (!data || buffer != WGL_FRONT_LEFT_ARB || data->bindTarget == 0 || !current ||
        current->shareGroup != data->shareGroup || data->colorTexture == 0 || !d.hasFramebuffers())
        return 0;
    GLint texture = 0;
    d.GetIntegerv(data->bindTarget == GL_TEXTURE_2D ? GL_TEXTURE_BINDING_2D : GL_TEXTURE_BINDING_RECTANGLE,
                  &texture);
    // With no texture bound by the caller there is nowhere to copy to.
    if (texture == 0)
        return 0;
    GLint textureWidth = 0;
    GLint textureHeight = 0;
    d.GetTexLevelParameteriv(data->bindTarget, 0, GL_TEXTURE_WIDTH, &textureWidth);
    d.GetTexLevelParameteriv(data->bindTarget, 0, GL_TEXTURE_HEIGHT, &textureHeight);
    // The copy is clipped to the smaller of both sizes and never resizes the texture: a 256x256
    // pbuffer and a 128x512 texture give a copy of 128x256 from the corner at 0, 0. A texture
    // without storage has size 0 and is refused.
    const int width = std::min(data->width, static_cast<int>(textureWidth));
    const int height = std::min(data->height, static_cast<int>(textureHeight));
    if (width <= 0 || height <= 0)
        return 0;
    // Declared before the framebuffer may be made, so that it also undoes a change of the read
    // binding done there.
    BindingGuard reading(GL_READ_FRAMEBUFFER_BINDING, d.BindFramebuffer, kReadFramebuffer);
    // The context's own framebuffer of the pbuffer, made on first use and kept bound as the
    // draw framebuffer only for the moment of the copy.
    GLuint framebuffer = 0;
    auto it = data->framebuffers.find(r.currentContext);
    if (it != data->framebuffers.end()) {
        framebuffer = it->second;
    } else {
        BindingGuard drawing(GL_DRAW_FRAMEBUFFER_BINDING, d.BindFramebuffer, kDrawFramebuffer);
        // bindFramebufferOf enters the framebuffer in the pbuffer's map under the current context,
        // where it is read back just below.
        DeviceContextData probe;
        probe.pbuffer = data;
        bindFramebufferOf(probe, r.currentContext);
        framebuffer = data->framebuffers[r.currentContext];
    }
    d.BindFramebuffer(kReadFramebuffer, framebuffer);
    // Copies from the read framebuffer into level 0; the draw framebuffer plays no part.
    d.CopyTexSubImage2D(data->bindTarget, 0, 0, 0, 0, 0, width, height);
    return 1;
}

// There is nothing to undo, because binding made a copy: the texture keeps its pixels and the
// pbuffer was never tied to it.
int releaseTexImageARB(Pbuffer pbuffer, int buffer) {
    TriangleQueue::shared().flush();
    return lookupPbuffer(pbuffer) && buffer == WGL_FRONT_LEFT_ARB ? 1 : 0;
}

// Sets only the mark that queryPbufferARB reports; handles and OpenGL objects stay until each
// pbuffer is destroyed.
void markAllPbuffersLost() {
    for (auto& [handle, pbuffer] : registry().pbuffers)
        pbuffer->lost = true;
}

} // namespace Platform::GL::Detail
