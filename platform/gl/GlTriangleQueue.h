#pragma once
// Consecutive triangle draws made with the same state go to the driver as one draw call: the
// layer copies the vertices of each draw from the client arrays (triangle strips turned into
// the triangles they stand for, in the same order and winding) and sends them together when
// anything else reaches the driver: a state, texture, matrix or target change, a read-back, a
// buffer swap, a context switch. The picture is the same as with one call per draw; a
// software rasteriser pays its fixed cost per call once for the lot. Not for use outside
// platform/gl.
#include <vector>

#include "platform/gl/GlTypes.h"

namespace Platform::GL::Detail {

// What the layer knows of a context's client arrays: enough to tell a draw it can copy.
struct ClientArrays {
    struct Pointer {
        GLint size = 4;
        GLenum type = GL_FLOAT;
        GLsizei stride = 0;
        const void* data = nullptr;
        bool inBuffer = false; // an offset into a buffer object, not an address
    };
    bool vertexOn = false;
    bool colorOn = false;
    bool normalOn = false;
    unsigned texCoordsOn = 0; // one bit per texture stage
    int clientStage = 0;      // the stage glTexCoordPointer and the texture-coordinate array refer to
    GLuint arrayBuffer = 0;   // bound to GL_ARRAY_BUFFER
    Pointer vertex;
    Pointer texCoord0;
};

class TriangleQueue {
public:
    static TriangleQueue& shared();

    // Queues the draw when it can be copied and joins the queue's state; otherwise sends what
    // is queued and then the draw itself.
    void draw(GLenum mode, GLint first, GLsizei count);
    // Sends what is queued. Every other call that reaches the driver comes after this.
    void flush() {
        if (vertices_ > 0)
            send();
    }
    // Forgets what is queued without drawing it (its context is going).
    void drop();
    // The client arrays of the current context, null when none is current.
    ClientArrays* arrays() const;

    // Off: every draw goes to the driver as it comes (after an entry point the layer does not
    // know was handed out, whose calls would bypass the queue; and for tests).
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    // Draw calls that reached the driver since the count was reset.
    long long driverDraws() const { return driverDraws_; }
    void resetCount() { driverDraws_ = 0; }

private:
    bool copyable(const ClientArrays& a, GLenum mode, GLint first, GLsizei count) const;
    void append(const ClientArrays& a, GLenum mode, GLint first, GLsizei count);
    void send();

    bool enabled_ = true;
    long long driverDraws_ = 0;
    // The queued triangles: positions of vertexSize_ floats, texture coordinates of two.
    std::vector<GLfloat> positions_;
    std::vector<GLfloat> texCoords_;
    int vertexSize_ = 0;
    bool textured_ = false;
    GLsizei vertices_ = 0;
    // One draw alone is sent as it came (a strip as a strip).
    GLenum firstMode_ = GL_TRIANGLES;
    int draws_ = 0;
};

// The extension entry points the layer hands out through wglGetProcAddress in a form that
// keeps the queue in order (and the client arrays known). False for a name it does not know;
// true with null when the driver has none of that name.
bool queuedEntryPoint(const char* name, void*& entry);

} // namespace Platform::GL::Detail
