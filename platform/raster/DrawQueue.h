#pragma once
// The draws of a frame as the worker threads shade them. Every queued triangle (or pair of
// triangles shaded alike) and every clear becomes an item; items are binned into bands of
// 32 rows in the order they were queued. One thread at a time owns a band and shades
// its new items in order, so every pixel sees its draws in order whatever the thread
// count, and threads only meet when they look for a band, never per triangle.
//
// One thread queues (the drawing thread); any number shade. The queue's storage never moves
// while threads may read it: when a draw does not fit, the drawing thread first finishes
// everything queued, which empties the queue, and only then makes room.
#include "platform/raster/TriangleSetup.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace Platform::Raster {

class DrawQueue {
public:
    // Rows y0..y1 of one triangle, of two that share their shading, or of the rectangle
    // x0..x1 two such triangles cover together.
    using RangeFn = void (*)(const DrawState&, const TriangleSetup&, int y0, int y1);
    using PairFn = void (*)(const DrawState&, const TriangleSetup&, const TriangleSetup&, int y0, int y1);
    using RectFn = void (*)(const DrawState&, const TriangleSetup&, int x0, int x1, int y0, int y1);
    struct Kernel {
        RangeFn single = nullptr;
        PairFn pair = nullptr;
        RectFn rect = nullptr;
    };

    // A rectangle of the target to fill, half-open: a colour image with argb, a depth
    // image with z.
    struct Fill {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        uint32_t argb = 0;
        float z = 1.0f;
    };

    // One draw's state, with the sampling views its triangles point into.
    struct Draw {
        DrawState state;
        PreparedTextures textures;
        Fill fill; // clears only
    };

    // What an item shades: a clear, one triangle, two triangles that share their shading,
    // or two that together cover the screen-aligned rectangle minX..maxX, minY..maxY.
    enum class Shape : uint8_t { Fill, Triangle, Pair, Rect };

    // Setups first (and first + 1 for two triangles), rows minY..maxY.
    struct Item {
        Shape shape = Shape::Fill;
        int first = 0;
        Kernel kernel;
        int minX = 0, maxX = -1, minY = 0, maxY = -1;
        int draw = 0;
    };

    static constexpr int kBandShift = 5;

    // Shades rows y0..y1 of a triangle item, setups counted from the given ones.
    static void shade(const DrawState& state, const TriangleSetup* setups, const Item& item, int y0, int y1);

    DrawQueue();
    ~DrawQueue();
    DrawQueue(const DrawQueue&) = delete;
    DrawQueue& operator=(const DrawQueue&) = delete;

    // The sizes a frame needs.
    struct Room {
        size_t draws = 0, setups = 0, items = 0, entries = 0; // entries: in the fullest band
        int bands = 0;
    };

    // Queuing (the drawing thread only). Whether a draw of so many setups and items into a
    // target of that height fits as the queue stands; if not, take need() for it, finish
    // the queue, then reserve() that room, so later frames of the same size fit at once.
    bool fits(size_t setups, size_t items, int height) const;
    Room need(size_t setups, size_t items, int height) const;
    void reserve(const Room& room); // only while empty
    bool empty() const { return drawCount_ == 0; }

    // A new draw; its index for the items. The returned record is the draw's until publish().
    int addDraw(const DrawState& state, Draw*& record);
    // Room for n setups at the end, filled by the caller and kept by commitSetups(n).
    TriangleSetup* setupSpace() { return setups_.get() + setupCount_; }
    int setupBase() const { return static_cast<int>(setupCount_); }
    void commitSetups(size_t n) { setupCount_ += n; }
    void addItem(const Item& item);
    // Makes everything added so far visible to the shading threads.
    void publish();

    // Whether a queued draw samples the image, or draws or clears into it.
    bool samples(const RasterImage* image) const;
    bool writes(const RasterImage* image) const;

    // Shading (any thread). Takes bands with unshaded items, starting from the home band,
    // until none is left to take; returns whether it shaded anything.
    bool shadeAvailable(int homeBand);
    // Shades until every band is done, waiting for bands other threads hold. Returns the
    // seconds spent waiting.
    double shadeAll();
    int bandCount() const { return bandCount_; }

    // Empties the queue; only once no thread shades any more.
    void clear();

private:
    // What the shading threads read and write, and what only the drawing thread writes,
    // lie in cache lines of their own: queuing an item does not take the line the shading
    // threads are working with away from them.
    struct alignas(64) Band {
        std::atomic<int> published{0}; // entries the shading threads may take
        std::atomic<int> done{0};      // entries shaded
        std::atomic<bool> taken{false};
        const int* list = nullptr;      // the entries, as the shading threads read them
        alignas(64) int filled = 0;     // entries written (drawing thread)
        std::unique_ptr<int[]> entries; // owns the list
    };

    bool shadeBand(Band& band, int index);
    void prefetchAhead(const Band& band, int k, int published) const;

    // What the shading threads read on every item; it changes only while the queue is empty.
    std::unique_ptr<Draw[]> draws_;
    std::unique_ptr<TriangleSetup[]> setups_;
    std::unique_ptr<Item[]> items_;
    std::unique_ptr<Band[]> bands_;
    int bandCount_ = 0, bandCapacity_ = 0; // entries per band
    size_t drawCapacity_ = 0, setupCapacity_ = 0, itemCapacity_ = 0;
    // What the drawing thread writes on every item, in lines of its own: sharing a line with
    // the above would take it from the shading threads on every item queued, and back.
    alignas(64) size_t drawCount_ = 0;
    size_t setupCount_ = 0, itemCount_ = 0;
    int firstDirty_ = 0, lastDirty_ = -1; // bands with unpublished entries
    int fullest_ = 0;                     // most entries in a band
    std::vector<const RasterImage*> sampled_, written_;
};

} // namespace Platform::Raster
