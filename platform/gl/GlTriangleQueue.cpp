/*
 * Gathers small triangle draws as copied vertices and sends them to the driver in one call. draw()
 * asks copyable() whether a draw can join the queue, append() copies its vertices, and send()
 * points the driver at the copies, draws, and puts the caller's pointers back. Extension functions
 * handed out by queuedEntryPoint() flush first, so that queued draws still run under the state
 * they were made with. The queue is shared by the process, while the record of client arrays
 * belongs to each context.
 */
#include "platform/gl/GlTriangleQueue.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gl/GlInternals.h"

namespace Platform::GL::Detail {
namespace {

// Sent when it holds this many vertices, so that the copies stay small.
constexpr GLsizei kMaxQueuedVertices = 6 * 2048;

// Stride 0 means packed: with size 3 the step is 12 bytes, so index 5 lies 60 bytes in. The index
// is widened before it is multiplied.
const GLfloat* floatAt(const ClientArrays::Pointer& p, GLint index) {
    const GLsizei stride = p.stride != 0 ? p.stride : static_cast<GLsizei>(p.size * sizeof(GLfloat));
    return reinterpret_cast<const GLfloat*>(static_cast<const uint8_t*>(p.data) +
                                            static_cast<ptrdiff_t>(index) * stride);
}

// append() reads the values through a GLfloat pointer in client memory, so other types, buffer
// offsets and null pointers must be refused here.
bool plainFloats(const ClientArrays::Pointer& p, GLint minSize, GLint maxSize) {
    return p.type == GL_FLOAT && p.size >= minSize && p.size <= maxSize && p.data != nullptr && !p.inBuffer &&
           p.stride >= 0;
}

} // namespace

TriangleQueue& TriangleQueue::shared() {
    // Never destroyed: contexts may go at exit after it would have.
    static TriangleQueue* queue = new TriangleQueue;
    return *queue;
}

// Null when no known context is current; callers must check.
ClientArrays* TriangleQueue::arrays() const {
    ContextData* context = lookupContext(registry().currentContext);
    return context ? &context->arrays : nullptr;
}

// Flushing first keeps draws queued so far ahead of those made after the switch.
void TriangleQueue::setEnabled(bool enabled) {
    flush();
    enabled_ = enabled;
}

// Discards the queued vertices without drawing them. With vertices_ at 0 the next append() picks a
// new layout.
void TriangleQueue::drop() {
    positions_.clear();
    texCoords_.clear();
    vertices_ = 0;
    draws_ = 0;
}

// An enabled array that is not copied rules a draw out: send() draws from index 0 of the copies,
// so the driver would pair the caller's colours or normals with the wrong vertices. A texCoordsOn
// of 3 is refused because stage 1 is on as well.
bool TriangleQueue::copyable(const ClientArrays& a, GLenum mode, GLint first, GLsizei count) const {
    if (!enabled_ || (mode != GL_TRIANGLES && mode != GL_TRIANGLE_STRIP) || first < 0 || count < 3)
        return false;
    // Only positions and stage 0's texture coordinates, from client memory, as plain floats.
    if (!a.vertexOn || a.colorOn || a.normalOn || a.clientStage != 0 || (a.texCoordsOn & ~1u) != 0 ||
        a.arrayBuffer != 0 || !plainFloats(a.vertex, 2, 4))
        return false;
    const bool textured = (a.texCoordsOn & 1u) != 0;
    if (textured && !plainFloats(a.texCoord0, 2, 2))
        return false;
    // One batch has one layout, so 2-float positions cannot join 3-float ones, nor textured draws
    // untextured ones.
    return vertices_ == 0 || (vertexSize_ == a.vertex.size && textured_ == textured);
}

// Expects a draw that copyable() has accepted. A lone strip stays a strip; as soon as a second
// draw joins, everything in the queue is separate triangles.
void TriangleQueue::append(const ClientArrays& a, GLenum mode, GLint first, GLsizei count) {
    if (vertices_ == 0) {
        vertexSize_ = a.vertex.size;
        textured_ = (a.texCoordsOn & 1u) != 0;
        firstMode_ = mode;
        draws_ = 0;
    } else if (draws_ == 1 && firstMode_ == GL_TRIANGLE_STRIP) {
        // The strip kept as it came for a draw alone becomes triangles now that others join it.
        const std::vector<GLfloat> stripPositions = positions_;
        const std::vector<GLfloat> stripTexCoords = texCoords_;
        const GLsizei stripVertices = vertices_;
        positions_.clear();
        texCoords_.clear();
        // A strip of 4 vertices becomes the triangles 0,1,2 and 2,1,3.
        for (GLsizei i = 0; i + 2 < stripVertices; ++i) {
            // Odd triangles of a strip run backwards, so every triangle keeps the winding (and
            // last vertex) the strip gives it.
            const GLsizei corners[3] = {i % 2 == 0 ? i : i + 1, i % 2 == 0 ? i + 1 : i, i + 2};
            for (GLsizei k : corners) {
                const auto at = static_cast<size_t>(k);
                positions_.insert(positions_.end(), &stripPositions[at * static_cast<size_t>(vertexSize_)],
                                  &stripPositions[(at + 1) * static_cast<size_t>(vertexSize_)]);
                if (textured_)
                    texCoords_.insert(texCoords_.end(), &stripTexCoords[at * 2], &stripTexCoords[at * 2 + 2]);
            }
        }
        // Counted anew because shared corners are now repeated: 4 strip vertices have become 6.
        vertices_ = static_cast<GLsizei>(positions_.size() / static_cast<size_t>(vertexSize_));
        firstMode_ = GL_TRIANGLES;
    }
    // Copies one vertex without the gaps of the caller's stride, which is why send() can use
    // stride 0. The index counts from the draw's first vertex.
    auto put = [&](GLint index) {
        const GLfloat* p = floatAt(a.vertex, first + index);
        positions_.insert(positions_.end(), p, p + vertexSize_);
        if (textured_) {
            const GLfloat* t = floatAt(a.texCoord0, first + index);
            texCoords_.insert(texCoords_.end(), t, t + 2);
        }
        ++vertices_;
    };
    if (mode == GL_TRIANGLES) {
        // Leftover vertices that do not fill a triangle are skipped: a count of 5 adds 3.
        for (GLint i = 0; i + 2 < count; i += 3) {
            put(i);
            put(i + 1);
            put(i + 2);
        }
    } else if (vertices_ == 0) {
        for (GLint i = 0; i < count; ++i)
            put(i); // kept as a strip while it is alone
    } else {
        // Same corner order as in the conversion above, so a joining strip keeps its winding.
        for (GLint i = 0; i + 2 < count; ++i) {
            put(i % 2 == 0 ? i : i + 1);
            put(i % 2 == 0 ? i + 1 : i);
            put(i + 2);
        }
    }
    ++draws_;
}

// Draws reach the driver in the order they were made. One that cannot be queued sends the queue
// ahead of it and then goes out directly, even if it was refused only for a different layout.
// Without a context or driver function nothing is drawn or queued.
void TriangleQueue::draw(GLenum mode, GLint first, GLsizei count) {
    Driver& d = driver();
    if (!d.DrawArrays || !registry().currentContext)
        return;
    ClientArrays* a = arrays();
    if (a && d.VertexPointer && d.TexCoordPointer && copyable(*a, mode, first, count)) {
        // The limit is checked after copying, so a draw is never split and a batch may exceed
        // 12288 vertices. With 12282 queued, a 6-vertex draw reaches the limit and sends the
        // batch.
        append(*a, mode, first, count);
        if (vertices_ >= kMaxQueuedVertices)
            send();
        return;
    }
    flush();
    ++driverDraws_;
    d.DrawArrays(mode, first, count);
}

void TriangleQueue::send() {
    Driver& d = driver();
    ClientArrays* a = arrays();
    const GLsizei count = vertices_;
    // Only a draw that stayed alone can still be a strip.
    const GLenum mode = draws_ == 1 ? firstMode_ : GL_TRIANGLES;
    // The counters can be cleared now, but the copies must live until DrawArrays has read them.
    vertices_ = 0;
    draws_ = 0;
    if (a && d.DrawArrays && d.VertexPointer && d.TexCoordPointer && registry().currentContext) {
        // Our copies on the pointers for the draw, then the caller's back.
        d.VertexPointer(vertexSize_, GL_FLOAT, 0, positions_.data());
        if (textured_)
            d.TexCoordPointer(2, GL_FLOAT, 0, texCoords_.data());
        ++driverDraws_;
        d.DrawArrays(mode, 0, count);
        // The driver must be left with the pointers the caller set, because a later direct draw
        // reads through them. The texture pointer goes back to stage 0, the only client stage
        // copyable() accepts.
        d.VertexPointer(a->vertex.size, a->vertex.type, a->vertex.stride, a->vertex.data);
        if (textured_)
            d.TexCoordPointer(a->texCoord0.size, a->texCoord0.type, a->texCoord0.stride, a->texCoord0.data);
    }
    // Also reached when nothing could be drawn, in which case the queued vertices are lost.
    positions_.clear();
    texCoords_.clear();
}

namespace {

// The driver's own entry points behind the ones handed out.
struct Extensions {
    // Each slot stays null until queuedEntryPoint() is asked for its name, and the wrapper does
    // nothing while it is null.
    PfnActiveTexture activeTexture = nullptr;
    PfnClientActiveTexture clientActiveTexture = nullptr;
    PfnMultiTexCoord2f multiTexCoord2f = nullptr;
    PfnGenBuffers genBuffers = nullptr;
    PfnBindBuffer bindBuffer = nullptr;
    PfnBufferData bufferData = nullptr;
    PfnDeleteBuffers deleteBuffers = nullptr;
    PfnProgramString programString = nullptr;
    PfnBindProgram bindProgram = nullptr;
    PfnGenPrograms genPrograms = nullptr;
    PfnDeletePrograms deletePrograms = nullptr;
    PfnProgramLocalParameter4f programLocalParameter4f = nullptr;
};

// One table for all contexts; a later lookup of the same function overwrites the slot.
Extensions& extensions() {
    static Extensions e;
    return e;
}

// Each one sends what is queued first, and is called only while a context is current (the
// driver's entry points belong to it).
bool ready() {
    // Queued draws must go out before the state changes, or they would be drawn with the new
    // stage, buffer or program.
    TriangleQueue::shared().flush();
    return registry().currentContext != nullptr;
}

void activeTexture(GLenum texture) {
    if (ready() && extensions().activeTexture)
        extensions().activeTexture(texture);
}
// Records the stage as an offset, so GL_TEXTURE0 + 1 gives 1, and copyable() refuses draws until
// stage 0 is selected again. It is recorded only when the driver gets the call too, which keeps
// the two in step.
void clientActiveTexture(GLenum texture) {
    if (!ready() || !extensions().clientActiveTexture)
        return;
    if (ClientArrays* a = TriangleQueue::shared().arrays())
        a->clientStage = static_cast<int>(texture) - static_cast<int>(GL_TEXTURE0);
    extensions().clientActiveTexture(texture);
}
void multiTexCoord2f(GLenum texture, GLfloat s, GLfloat t) {
    if (ready() && extensions().multiTexCoord2f)
        extensions().multiTexCoord2f(texture, s, t);
}
// Without a context or driver function the caller's array is left unwritten.
void genBuffers(GLsizei count, GLuint* buffers) {
    if (ready() && extensions().genBuffers)
        extensions().genBuffers(count, buffers);
}
// Only the array buffer changes what vertex pointers mean, so other targets are passed on
// unrecorded.
void bindBuffer(GLenum target, GLuint buffer) {
    if (!ready() || !extensions().bindBuffer)
        return;
    ClientArrays* a = TriangleQueue::shared().arrays();
    if (a && target == GL_ARRAY_BUFFER_ARB)
        a->arrayBuffer = buffer;
    extensions().bindBuffer(target, buffer);
}
void bufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    if (ready() && extensions().bufferData)
        extensions().bufferData(target, size, data, usage);
}
void deleteBuffers(GLsizei count, const GLuint* buffers) {
    if (!ready() || !extensions().deleteBuffers)
        return;
    // Deleting the bound buffer unbinds it.
    ClientArrays* a = TriangleQueue::shared().arrays();
    // Name 0 stands for no buffer and is skipped. If buffer 7 is bound and the list holds 5 and 7,
    // the record falls back to 0 and client-memory draws can queue again.
    for (GLsizei i = 0; a && buffers && i < count; ++i) {
        if (buffers[i] != 0 && buffers[i] == a->arrayBuffer)
            a->arrayBuffer = 0;
    }
    extensions().deleteBuffers(count, buffers);
}
void programString(GLenum target, GLenum format, GLsizei length, const void* text) {
    if (ready() && extensions().programString)
        extensions().programString(target, format, length, text);
}
void bindProgram(GLenum target, GLuint program) {
    if (ready() && extensions().bindProgram)
        extensions().bindProgram(target, program);
}
void genPrograms(GLsizei count, GLuint* programs) {
    if (ready() && extensions().genPrograms)
        extensions().genPrograms(count, programs);
}
void deletePrograms(GLsizei count, const GLuint* programs) {
    if (ready() && extensions().deletePrograms)
        extensions().deletePrograms(count, programs);
}
void programLocalParameter4f(GLenum target, GLuint index, GLfloat x, GLfloat y, GLfloat z, GLfloat w) {
    if (ready() && extensions().programLocalParameter4f)
        extensions().programLocalParameter4f(target, index, x, y, z, w);
}

// Returns true even when the driver lacks the function: the name was handled, and the null entry
// tells the caller it is missing.
template <typename F> bool handOut(F& slot, F ours, const char* name, void*& entry) {
    slot = reinterpret_cast<F>(driverProc(name));
    entry = slot ? reinterpret_cast<void*>(ours) : nullptr;
    return true;
}

} // namespace

// False means the name is not one of the wrapped ones and leaves entry untouched.
bool queuedEntryPoint(const char* name, void*& entry) {
    Extensions& e = extensions();
    const std::string n = name;
    // Accepts both spellings, such as glBindBuffer and glBindBufferARB, which share one slot and
    // one wrapper. The driver is asked for the spelling the caller used.
    auto is = [&](const char* core) { return n == core || n == std::string(core) + "ARB"; };
    if (is("glActiveTexture"))
        return handOut(e.activeTexture, &activeTexture, name, entry);
    if (is("glClientActiveTexture"))
        return handOut(e.clientActiveTexture, &clientActiveTexture, name, entry);
    if (is("glMultiTexCoord2f"))
        return handOut(e.multiTexCoord2f, &multiTexCoord2f, name, entry);
    if (is("glGenBuffers"))
        return handOut(e.genBuffers, &genBuffers, name, entry);
    if (is("glBindBuffer"))
        return handOut(e.bindBuffer, &bindBuffer, name, entry);
    if (is("glBufferData"))
        return handOut(e.bufferData, &bufferData, name, entry);
    if (is("glDeleteBuffers"))
        return handOut(e.deleteBuffers, &deleteBuffers, name, entry);
    if (n == "glProgramStringARB")
        return handOut(e.programString, &programString, name, entry);
    if (n == "glBindProgramARB")
        return handOut(e.bindProgram, &bindProgram, name, entry);
    if (n == "glGenProgramsARB")
        return handOut(e.genPrograms, &genPrograms, name, entry);
    if (n == "glDeleteProgramsARB")
        return handOut(e.deletePrograms, &deletePrograms, name, entry);
    if (n == "glProgramLocalParameter4fARB")
        return handOut(e.programLocalParameter4f, &programLocalParameter4f, name, entry);
    return false;
}

} // namespace Platform::GL::Detail
