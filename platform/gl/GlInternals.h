#pragma once
// Shared state of the OpenGL layer's own files; not for use outside platform/gl.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/gl/GlSeams.h"
#include "platform/gl/GlTriangleQueue.h"
#include "platform/gl/Wgl.h"

namespace Platform::GL::Detail {

// The driver's entry points, fetched once a context has been current.
struct Driver {
    bool loaded = false;
    void (*Enable)(GLenum) = nullptr;
    void (*Disable)(GLenum) = nullptr;
    GLboolean (*IsEnabled)(GLenum) = nullptr;
    void (*BlendFunc)(GLenum, GLenum) = nullptr;
    void (*ShadeModel)(GLenum) = nullptr;
    void (*Hint)(GLenum, GLenum) = nullptr;
    void (*DepthMask)(GLboolean) = nullptr;
    void (*FrontFace)(GLenum) = nullptr;
    void (*ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
    void (*ClearDepth)(GLdouble) = nullptr;
    void (*Clear)(GLbitfield) = nullptr;
    void (*Flush)() = nullptr;
    void (*Finish)() = nullptr;
    GLenum (*GetError)() = nullptr;
    const GLubyte* (*GetString)(GLenum) = nullptr;
    void (*GetIntegerv)(GLenum, GLint*) = nullptr;
    void (*GetFloatv)(GLenum, GLfloat*) = nullptr;
    void (*Viewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void (*Scissor)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void (*MatrixMode)(GLenum) = nullptr;
    void (*LoadIdentity)() = nullptr;
    void (*LoadMatrixf)(const GLfloat*) = nullptr;
    void (*MultMatrixf)(const GLfloat*) = nullptr;
    void (*Ortho)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble) = nullptr;
    void (*Translatef)(GLfloat, GLfloat, GLfloat) = nullptr;
    void (*Rotatef)(GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
    void (*Scalef)(GLfloat, GLfloat, GLfloat) = nullptr;
    void (*PushMatrix)() = nullptr;
    void (*PopMatrix)() = nullptr;
    void (*Color4f)(GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
    void (*EnableClientState)(GLenum) = nullptr;
    void (*DisableClientState)(GLenum) = nullptr;
    void (*VertexPointer)(GLint, GLenum, GLsizei, const void*) = nullptr;
    void (*TexCoordPointer)(GLint, GLenum, GLsizei, const void*) = nullptr;
    void (*ColorPointer)(GLint, GLenum, GLsizei, const void*) = nullptr;
    void (*NormalPointer)(GLenum, GLsizei, const void*) = nullptr;
    void (*DrawArrays)(GLenum, GLint, GLsizei) = nullptr;
    void (*GenTextures)(GLsizei, GLuint*) = nullptr;
    void (*DeleteTextures)(GLsizei, const GLuint*) = nullptr;
    void (*BindTexture)(GLenum, GLuint) = nullptr;
    void (*TexParameteri)(GLenum, GLenum, GLint) = nullptr;
    void (*TexEnvi)(GLenum, GLenum, GLint) = nullptr;
    void (*TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) = nullptr;
    void (*TexSubImage2D)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum,
                          const void*) = nullptr;
    void (*GetTexLevelParameteriv)(GLenum, GLint, GLenum, GLint*) = nullptr;
    void (*CopyTexSubImage2D)(GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei) = nullptr;
    void (*PixelStorei)(GLenum, GLint) = nullptr;
    void (*ReadBuffer)(GLenum) = nullptr;
    void (*ReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) = nullptr;
    void (*Lightfv)(GLenum, GLenum, const GLfloat*) = nullptr;
    void (*Lightf)(GLenum, GLenum, GLfloat) = nullptr;
    void (*LightModelfv)(GLenum, const GLfloat*) = nullptr;
    void (*Materialfv)(GLenum, GLenum, const GLfloat*) = nullptr;
    // Framebuffer objects, the stuff pbuffers are made of.
    void (*GenFramebuffers)(GLsizei, GLuint*) = nullptr;
    void (*DeleteFramebuffers)(GLsizei, const GLuint*) = nullptr;
    void (*BindFramebuffer)(GLenum, GLuint) = nullptr;
    void (*FramebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint) = nullptr;
    void (*FramebufferRenderbuffer)(GLenum, GLenum, GLenum, GLuint) = nullptr;
    GLenum (*CheckFramebufferStatus)(GLenum) = nullptr;
    void (*GenRenderbuffers)(GLsizei, GLuint*) = nullptr;
    void (*DeleteRenderbuffers)(GLsizei, const GLuint*) = nullptr;
    void (*BindRenderbuffer)(GLenum, GLuint) = nullptr;
    void (*RenderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei) = nullptr;

    bool hasFramebuffers() const {
        return GenFramebuffers && DeleteFramebuffers && BindFramebuffer && FramebufferTexture2D &&
               FramebufferRenderbuffer && CheckFramebufferStatus && GenRenderbuffers && DeleteRenderbuffers &&
               BindRenderbuffer && RenderbufferStorage && CopyTexSubImage2D && GetTexLevelParameteriv;
    }
};

Driver& driver();
// Fetches the entry points (needs a current context); true when the basic ones are there.
bool loadDriver();
// The driver's entry point of that name, or null.
void* driverProc(const char* name);

constexpr GLenum kFramebuffer = 0x8D40;
constexpr GLenum kReadFramebuffer = 0x8CA8;
constexpr GLenum kDrawFramebuffer = 0x8CA9;
constexpr GLenum kRenderbuffer = 0x8D41;
constexpr GLenum kColorAttachment0 = 0x8CE0;
constexpr GLenum kDepthAttachment = 0x8D00;
constexpr GLenum kFramebufferComplete = 0x8CD5;

struct PbufferData;

struct ContextData {
    void* sdl = nullptr; // the library's context
    int shareGroup = 0;
    // Framebuffer objects of pbuffers that went while this context was not current: deleted
    // the next time it is.
    std::vector<GLuint> staleFramebuffers;
    // Its client arrays as far as the layer's draw queue needs them.
    ClientArrays arrays;
};

struct DeviceContextData {
    WindowHandle window = nullptr;  // for a window's device context
    PbufferData* pbuffer = nullptr; // for a pbuffer's
    int pixelFormat = 0;
};

struct PbufferData {
    int format = 0;
    int width = 0;
    int height = 0;
    bool alpha = true;
    GLenum bindTarget = 0; // the texture target binding copies into; 0 when none was asked
    WindowHandle window = nullptr;
    int shareGroup = 0;
    GLuint colorTexture = 0;
    GLuint depthBuffer = 0;
    std::map<ContextTag*, GLuint> framebuffers;
    bool lost = false;
    bool dcHandedOut = false;
    std::unique_ptr<DeviceContextData> dc;
};

struct Registry {
    std::map<WindowTag*, std::unique_ptr<DeviceContextData>> windowDCs;
    std::map<ContextTag*, std::unique_ptr<ContextData>> contexts;
    std::map<PbufferTag*, std::unique_ptr<PbufferData>> pbuffers;
    // Texture and renderbuffer names of pbuffers that went while no context of their group was
    // current, by share group.
    std::map<int, std::vector<GLuint>> staleTextures;
    std::map<int, std::vector<GLuint>> staleRenderbuffers;
    DeviceContext currentDC = nullptr;
    Context currentContext = nullptr;
    int nextShareGroup = 1;
    bool driverPinned = false;
};

Registry& registry();

DeviceContextData* lookupDC(DeviceContext dc);
ContextData* lookupContext(Context context);
PbufferData* lookupPbuffer(Pbuffer pbuffer);
// The window a device context draws through: its own, or its pbuffer's.
WindowHandle drawingWindow(const DeviceContextData& dc);
// Binds the framebuffer a device context draws into, in the current context.
void bindFramebufferOf(DeviceContextData& dc, Context context);
// Deletes what pbuffers left behind for the current context and its share group.
void collectStale();
// Forgets what a context held in the pbuffers (the context is going).
void forgetContextInPbuffers(Context context);

// Our formats, from 1.
struct FormatInfo {
    bool window;
    bool pbuffer;
    bool doubleBuffer;
    int alphaBits;
    int depthBits;
};
int formatCount();
const FormatInfo* formatInfo(int format);

// Seams.
bool shouldFail(Seams::Call call);
bool entryPointHidden(const std::string& name);
bool extensionHidden(const std::string& name);
// The string with the hidden extensions taken out.
std::string filterExtensions(const char* extensions);
const std::string* stringOverride(GLenum name);
void countSwap();

// The WGL extension entry points.
const char* getExtensionsStringARB(DeviceContext dc);
const char* getExtensionsStringEXT();
int swapIntervalEXT(int interval);
int getSwapIntervalEXT();
int choosePixelFormatARB(DeviceContext dc, const int* intAttributes, const float* floatAttributes,
                         unsigned maxFormats, int* formats, unsigned* formatCount);
Pbuffer createPbufferARB(DeviceContext dc, int format, int width, int height, const int* attributes);
DeviceContext getPbufferDCARB(Pbuffer pbuffer);
int releasePbufferDCARB(Pbuffer pbuffer, DeviceContext dc);
int destroyPbufferARB(Pbuffer pbuffer);
int queryPbufferARB(Pbuffer pbuffer, int attribute, int* value);
int bindTexImageARB(Pbuffer pbuffer, int buffer);
int releaseTexImageARB(Pbuffer pbuffer, int buffer);
void markAllPbuffersLost();

} // namespace Platform::GL::Detail
