#pragma once
// The arithmetic of a batch's vertex buffer: the capacity a request gets, the ring of the
// dynamic kinds (where a batch starts, when it must restart at 0, how the device buffer is
// locked) and the positions of the static kind. Pure, shared by the back ends.
namespace ZBatchRing {

// Device lock flags of the ring.
constexpr unsigned kLockNoOverwrite = 0x1000;
constexpr unsigned kLockDiscard = 0x2000;

// The capacity a buffer of this many vertices gets: rounded up to whole triangles; dynamic
// buffers must hold at least one quad (6 vertices). -1 when the request is refused; 0 stays 0
// (no device buffer).
int capacityFor(int vertices, int kind);

// The ring must restart at 0 before n more vertices are written.
bool needsRestart(int ringStart, int collected, int n, int capacity);
// Lock flags for a batch starting at this ring position: DISCARD at 0, else NOOVERWRITE.
unsigned lockFlags(int ringStart);
// Ring position after a batch of collected vertices was drawn.
int advance(int ringStart, int collected, int capacity);

// Position of a static vertex: the three vertices of each triangle are stored in reverse order.
// -1 when the index falls outside the buffer.
int staticPosition(int index, int capacity);
// The stretch drawStatic draws: false when nothing is drawn, else the first vertex and the
// number of whole triangles.
bool staticRange(int first, int count, int capacity, int& outFirst, int& outTriangles);

} // namespace ZBatchRing
