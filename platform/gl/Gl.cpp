// The OpenGL 1.x entry points: each one calls the driver's, fetched once a context has been
// current; before that they do nothing and read zeros. glGetString answers the test seams'
// strings and leaves hidden extensions out.
#include "platform/gl/Gl.h"

#include <SDL.h>

#include "platform/gl/GlInternals.h"

namespace Platform::GL {
namespace Detail {

// One table for the whole process, made on first use with its slots filled later by loadDriver.
Driver& driver() {
    static Driver instance;
    return instance;
}

// Looks up a single entry point without storing it in the table. The caller must cast the result
// to the function's true signature and be ready for null.
void* driverProc(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

namespace {

// The cast takes the slot's type on trust from the declaration, so slot and name must belong to
// the same function. A name that is not found leaves null in the slot, which the wrappers test
// before they call.
template <typename F> void fetch(F& slot, const char* name) {
    slot = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

// Framebuffer objects under their core name, else under the older extension's.
template <typename F> void fetchEither(F& slot, const char* core, const char* extension) {
    // Each function falls back on its own: the extension's name is tried only when the core name
    // gave null.
    fetch(slot, core);
    if (!slot)
        fetch(slot, extension);
}

} // namespace

// Needs a current context, as drivers may hand out entry points only then. Success is remembered
// and later calls return at once; after a failure loaded stays false, so the next call fetches the
// whole table again.
bool loadDriver() {
    Driver& d = driver();
    if (d.loaded)
        return true;
    fetch(d.Enable, "glEnable");
    fetch(d.Disable, "glDisable");
    fetch(d.IsEnabled, "glIsEnabled");
    fetch(d.BlendFunc, "glBlendFunc");
    fetch(d.ShadeModel, "glShadeModel");
    fetch(d.Hint, "glHint");
    fetch(d.DepthMask, "glDepthMask");
    fetch(d.FrontFace, "glFrontFace");
    fetch(d.ClearColor, "glClearColor");
    fetch(d.ClearDepth, "glClearDepth");
    fetch(d.Clear, "glClear");
    fetch(d.Flush, "glFlush");
    fetch(d.Finish, "glFinish");
    fetch(d.GetError, "glGetError");
    fetch(d.GetString, "glGetString");
    fetch(d.GetIntegerv, "glGetIntegerv");
    fetch(d.GetFloatv, "glGetFloatv");
    fetch(d.Viewport, "glViewport");
    fetch(d.Scissor, "glScissor");
    fetch(d.MatrixMode, "glMatrixMode");
    fetch(d.LoadIdentity, "glLoadIdentity");
    fetch(d.LoadMatrixf, "glLoadMatrixf");
    fetch(d.MultMatrixf, "glMultMatrixf");
    fetch(d.Ortho, "glOrtho");
    fetch(d.Translatef, "glTranslatef");
    fetch(d.Rotatef, "glRotatef");
    fetch(d.Scalef, "glScalef");
    fetch(d.PushMatrix, "glPushMatrix");
    fetch(d.PopMatrix, "glPopMatrix");
    fetch(d.Color4f, "glColor4f");
    fetch(d.EnableClientState, "glEnableClientState");
    fetch(d.DisableClientState, "glDisableClientState");
    fetch(d.VertexPointer, "glVertexPointer");
    fetch(d.TexCoordPointer, "glTexCoordPointer");
    fetch(d.ColorPointer, "glColorPointer");
    fetch(d.NormalPointer, "glNormalPointer");
    fetch(d.DrawArrays, "glDrawArrays");
    fetch(d.GenTextures, "glGenTextures");
    fetch(d.DeleteTextures, "glDeleteTextures");
    fetch(d.BindTexture, "glBindTexture");
    fetch(d.TexParameteri, "glTexParameteri");
    fetch(d.TexEnvi, "glTexEnvi");
    fetch(d.TexImage2D, "glTexImage2D");
    fetch(d.TexSubImage2D, "glTexSubImage2D");
    fetch(d.GetTexLevelParameteriv, "glGetTexLevelParameteriv");
    fetch(d.CopyTexSubImage2D, "glCopyTexSubImage2D");
    fetch(d.PixelStorei, "glPixelStorei");
    fetch(d.ReadBuffer, "glReadBuffer");
    fetch(d.ReadPixels, "glReadPixels");
    fetch(d.Lightfv, "glLightfv");
    fetch(d.Lightf, "glLightf");
    fetch(d.LightModelfv, "glLightModelfv");
    fetch(d.Materialfv, "glMaterialfv");
    // These functions are not part of the test for loaded below, so their slots can be null even
    // after a successful load. Code that uses them has to check first.
    fetchEither(d.GenFramebuffers, "glGenFramebuffers", "glGenFramebuffersEXT");
    fetchEither(d.DeleteFramebuffers, "glDeleteFramebuffers", "glDeleteFramebuffersEXT");
    fetchEither(d.BindFramebuffer, "glBindFramebuffer", "glBindFramebufferEXT");
    fetchEither(d.FramebufferTexture2D, "glFramebufferTexture2D", "glFramebufferTexture2DEXT");
    fetchEither(d.FramebufferRenderbuffer, "glFramebufferRenderbuffer", "glFramebufferRenderbufferEXT");
    fetchEither(d.CheckFramebufferStatus, "glCheckFramebufferStatus", "glCheckFramebufferStatusEXT");
    fetchEither(d.GenRenderbuffers, "glGenRenderbuffers", "glGenRenderbuffersEXT");
    fetchEither(d.DeleteRenderbuffers, "glDeleteRenderbuffers", "glDeleteRenderbuffersEXT");
    fetchEither(d.BindRenderbuffer, "glBindRenderbuffer", "glBindRenderbufferEXT");
    fetchEither(d.RenderbufferStorage, "glRenderbufferStorage", "glRenderbufferStorageEXT");
    // Three basic entry points decide whether the driver counts as loaded. Other slots may still
    // be null, which is why the wrappers test their own slot and not this flag.
    d.loaded = d.GetString != nullptr && d.Clear != nullptr && d.DrawArrays != nullptr;
    return d.loaded;
}

} // namespace Detail

using Detail::driver;

using Detail::ClientArrays;
using Detail::TriangleQueue;

// Calls the driver's entry point when there is one and a context is current, after the draws
// the layer has queued.
#define RAVEN_GL_CALL(name, ...)                                                                             \
    do {                                                                                                     \
        TriangleQueue::shared().flush();                                                                     \
        if (driver().name && Detail::registry().currentContext)                                              \
            driver().name(__VA_ARGS__);                                                                      \
    } while (false)

namespace {

// Gives the record of client array state that belongs to the triangle queue, or null before the
// driver is loaded. Callers must test the result each time and not keep it.
ClientArrays* trackedArrays() {
    return driver().loaded ? TriangleQueue::shared().arrays() : nullptr;
}

// Mirrors the driver's array switches in the queue's record, so that state can be known without
// asking the driver. Arrays not listed here are left untracked.
void trackClientState(GLenum array, bool on) {
    ClientArrays* a = trackedArrays();
    if (!a)
        return;
    switch (array) {
    case GL_VERTEX_ARRAY:
        a->vertexOn = on;
        break;
    case GL_COLOR_ARRAY:
        a->colorOn = on;
        break;
    case GL_NORMAL_ARRAY:
        a->normalOn = on;
        break;
    case GL_TEXTURE_COORD_ARRAY:
        // The range check also keeps the shift below defined, as a 32-bit value can be shifted by
        // at most 31.
        if (a->clientStage >= 0 && a->clientStage < 32) {
            // One bit for each texture stage: with stage 0 on (0x1), turning stage 1 on gives 0x3,
            // and turning it off again gives 0x1.
            const unsigned bit = 1u << a->clientStage;
            a->texCoordsOn = on ? (a->texCoordsOn | bit) : (a->texCoordsOn & ~bit);
        } else {
            // Set whether the array is switched on or off, since the stage it applies to is not
            // known.
            a->texCoordsOn |= 0x80000000u; // a stage we do not follow: no draw is copied
        }
        break;
    default:
        break;
    }
}

// With an array buffer bound, OpenGL reads the pointer as an offset into that buffer and not as an
// address. The binding at the time of the call is what counts, so it is stored with the pointer.
ClientArrays::Pointer pointerOf(const ClientArrays& a, GLint size, GLenum type, GLsizei stride,
                                const void* data) {
    return {size, type, stride, data, a.arrayBuffer != 0};
}

} // namespace

// The pattern for the plain wrappers below: queued draws go out first, so they are drawn with the
// state they were issued under, and then the state changes. Without a context or entry point the
// call is dropped silently.
void glEnable(GLenum capability) {
    RAVEN_GL_CALL(Enable, capability);
}
void glDisable(GLenum capability) {
    RAVEN_GL_CALL(Disable, capability);
}
// The macro cannot return a value, so functions with a result repeat its flush and its two tests
// by hand. Without a driver the answer is 0, meaning disabled.
GLboolean glIsEnabled(GLenum capability) {
    TriangleQueue::shared().flush();
    if (!driver().IsEnabled || !Detail::registry().currentContext)
        return 0;
    return driver().IsEnabled(capability);
}
void glBlendFunc(GLenum source, GLenum destination) {
    RAVEN_GL_CALL(BlendFunc, source, destination);
}
void glShadeModel(GLenum mode) {
    RAVEN_GL_CALL(ShadeModel, mode);
}
void glHint(GLenum target, GLenum mode) {
    RAVEN_GL_CALL(Hint, target, mode);
}
void glDepthMask(GLboolean flag) {
    RAVEN_GL_CALL(DepthMask, flag);
}
void glFrontFace(GLenum mode) {
    RAVEN_GL_CALL(FrontFace, mode);
}
void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    RAVEN_GL_CALL(ClearColor, r, g, b, a);
}
void glClearDepth(GLdouble depth) {
    RAVEN_GL_CALL(ClearDepth, depth);
}
// Triangles queued before the clear must reach the driver before it; sent later, they would appear
// on top of the cleared picture.
void glClear(GLbitfield mask) {
    RAVEN_GL_CALL(Clear, mask);
}
// Empties the layer's own queue first, so the driver's flush covers those draws too.
void glFlush() {
    RAVEN_GL_CALL(Flush);
}
void glFinish() {
    RAVEN_GL_CALL(Finish);
}
// The flush comes first so that errors raised by queued draws are part of the answer. Reading an
// error also clears it in the driver, so a caller sees it once.
GLenum glGetError() {
    TriangleQueue::shared().flush();
    if (!driver().GetError || !Detail::registry().currentContext)
        return GL_NO_ERROR;
    return driver().GetError();
}

const GLubyte* glGetString(GLenum name) {
    TriangleQueue::shared().flush();
    // Tested before the overrides, so even an overridden string reads as null until a context is
    // current.
    if (!driver().GetString || !Detail::registry().currentContext)
        return nullptr;
    // An override is returned as it stands: one for GL_EXTENSIONS does not pass through the filter
    // below.
    if (const std::string* text = Detail::stringOverride(name))
        return reinterpret_cast<const GLubyte*>(text->c_str());
    const GLubyte* text = driver().GetString(name);
    // Only the extension list is filtered. A null from the driver goes back unchanged and never
    // reaches the filter.
    if (name != GL_EXTENSIONS || !text)
        return text;
    // Static, so the returned pointer outlives the call. The next query of the extensions rewrites
    // this string, so a caller that needs the text for longer must copy it.
    static std::string filtered;
    filtered = Detail::filterExtensions(reinterpret_cast<const char*>(text));
    return reinterpret_cast<const GLubyte*>(filtered.c_str());
}

void glGetIntegerv(GLenum name, GLint* values) {
    TriangleQueue::shared().flush();
    // Handled apart from the macro, which would leave the caller's variable unset when it drops
    // the call. A null pointer skips this branch, and without a context the macro then does
    // nothing.
    if (values && (!driver().GetIntegerv || !Detail::registry().currentContext)) {
        *values = 0;
        return;
    }
    RAVEN_GL_CALL(GetIntegerv, name, values);
}
void glGetFloatv(GLenum name, GLfloat* values) {
    TriangleQueue::shared().flush();
    if (values && (!driver().GetFloatv || !Detail::registry().currentContext)) {
        *values = 0;
        return;
    }
    RAVEN_GL_CALL(GetFloatv, name, values);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    RAVEN_GL_CALL(Viewport, x, y, width, height);
}
void glScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    RAVEN_GL_CALL(Scissor, x, y, width, height);
}
// This selects the stack that the matrix calls below act on. The wrappers keep no copy of the mode
// or the matrices, so the driver's state is the only one.
void glMatrixMode(GLenum mode) {
    RAVEN_GL_CALL(MatrixMode, mode);
}
void glLoadIdentity() {
    RAVEN_GL_CALL(LoadIdentity);
}
void glLoadMatrixf(const GLfloat* matrix) {
    RAVEN_GL_CALL(LoadMatrixf, matrix);
}
void glMultMatrixf(const GLfloat* matrix) {
    RAVEN_GL_CALL(MultMatrixf, matrix);
}
void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble nearValue,
             GLdouble farValue) {
    RAVEN_GL_CALL(Ortho, left, right, bottom, top, nearValue, farValue);
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    RAVEN_GL_CALL(Translatef, x, y, z);
}
void glRotatef(GLfloat angleDegrees, GLfloat x, GLfloat y, GLfloat z) {
    RAVEN_GL_CALL(Rotatef, angleDegrees, x, y, z);
}
void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    RAVEN_GL_CALL(Scalef, x, y, z);
}
void glPushMatrix() {
    RAVEN_GL_CALL(PushMatrix);
}
void glPopMatrix() {
    RAVEN_GL_CALL(PopMatrix);
}
// Draws without a colour array take the current colour, so those in the queue must be issued
// before it changes.
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    RAVEN_GL_CALL(Color4f, r, g, b, a);
}
void glEnableClientState(GLenum array) {
    // The order matters: the macro flushes while the record still describes the queued draws, and
    // only then is the record changed. The same holds for the disable and pointer calls below.
    RAVEN_GL_CALL(EnableClientState, array);
    trackClientState(array, true);
}
void glDisableClientState(GLenum array) {
    RAVEN_GL_CALL(DisableClientState, array);
    trackClientState(array, false);
}
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
    RAVEN_GL_CALL(VertexPointer, size, type, stride, pointer);
    // Only the address and layout are recorded, not the vertices. Client memory is read when a
    // draw is made, so it must still be valid then.
    if (ClientArrays* a = trackedArrays())
        a->vertex = pointerOf(*a, size, type, stride, pointer);
}
void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
    RAVEN_GL_CALL(TexCoordPointer, size, type, stride, pointer);
    ClientArrays* a = trackedArrays();
    // Only stage 0 has its pointer recorded. For other stages the driver gets the pointer and the
    // record keeps just the on and off bits.
    if (a && a->clientStage == 0)
        a->texCoord0 = pointerOf(*a, size, type, stride, pointer);
}
// The pointer goes to the driver alone; the record follows only whether the colour array is on.
// Normals are treated the same way.
void glColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
    RAVEN_GL_CALL(ColorPointer, size, type, stride, pointer);
}
void glNormalPointer(GLenum type, GLsizei stride, const void* pointer) {
    RAVEN_GL_CALL(NormalPointer, type, stride, pointer);
}
void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    // Does not use the macro, whose flush would empty the queue at each draw and leave nothing to
    // gather. The queue receives the draw, and the flush in the other wrappers sends out what it
    // still holds.
    TriangleQueue::shared().draw(mode, first, count);
}
void glGenTextures(GLsizei count, GLuint* textures) {
    TriangleQueue::shared().flush();
    // Without a driver the names become 0, which OpenGL never hands out as a new texture name, so
    // callers can tell that nothing was made. A null array or a count below 1 is left to the
    // macro.
    if (textures && count > 0 && (!driver().GenTextures || !Detail::registry().currentContext)) {
        for (GLsizei i = 0; i < count; ++i)
            textures[i] = 0;
        return;
    }
    RAVEN_GL_CALL(GenTextures, count, textures);
}
void glDeleteTextures(GLsizei count, const GLuint* textures) {
    // Queued draws may still sample these textures, so they have to go out before the names are
    // deleted.
    RAVEN_GL_CALL(DeleteTextures, count, textures);
}
void glBindTexture(GLenum target, GLuint texture) {
    RAVEN_GL_CALL(BindTexture, target, texture);
}
void glTexParameteri(GLenum target, GLenum name, GLint value) {
    RAVEN_GL_CALL(TexParameteri, target, name, value);
}
void glTexEnvi(GLenum target, GLenum name, GLint value) {
    RAVEN_GL_CALL(TexEnvi, target, name, value);
}
void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels) {
    // Queued draws that sample this texture must see its old content, so they are sent before the
    // image is replaced.
    RAVEN_GL_CALL(TexImage2D, target, level, internalFormat, width, height, border, format, type, pixels);
}
void glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                     GLenum format, GLenum type, const void* pixels) {
    RAVEN_GL_CALL(TexSubImage2D, target, level, x, y, width, height, format, type, pixels);
}
void glGetTexLevelParameteriv(GLenum target, GLint level, GLenum name, GLint* value) {
    TriangleQueue::shared().flush();
    // As with glGetIntegerv, the caller's variable is set to 0 here because the macro would leave
    // it untouched.
    if (value && (!driver().GetTexLevelParameteriv || !Detail::registry().currentContext)) {
        *value = 0;
        return;
    }
    RAVEN_GL_CALL(GetTexLevelParameteriv, target, level, name, value);
}
void glPixelStorei(GLenum name, GLint value) {
    // Changes how later uploads and reads lay out their rows in memory, so it must come before the
    // call it is meant for.
    RAVEN_GL_CALL(PixelStorei, name, value);
}
void glReadBuffer(GLenum mode) {
    RAVEN_GL_CALL(ReadBuffer, mode);
}
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels) {
    // The flush makes queued draws part of the picture that is read. Without a context the buffer
    // keeps what it held, so the caller should not take its content for pixels.
    RAVEN_GL_CALL(ReadPixels, x, y, width, height, format, type, pixels);
}
void glLightfv(GLenum light, GLenum name, const GLfloat* values) {
    // OpenGL transforms a light's position by the modelview matrix in force at this call, so the
    // order relative to the matrix calls decides where the light stands.
    RAVEN_GL_CALL(Lightfv, light, name, values);
}
void glLightf(GLenum light, GLenum name, GLfloat value) {
    RAVEN_GL_CALL(Lightf, light, name, value);
}
void glLightModelfv(GLenum name, const GLfloat* values) {
    RAVEN_GL_CALL(LightModelfv, name, values);
}
void glMaterialfv(GLenum face, GLenum name, const GLfloat* values) {
    RAVEN_GL_CALL(Materialfv, face, name, values);
}

#undef RAVEN_GL_CALL

} // namespace Platform::GL
