#pragma once
// The fast rasteriser: triangles are walked row by row over exact spans found from the
// edge functions, and common state combinations run in specialised loops.
//
// With more than one thread, draws and clears are queued and shaded by worker threads
// while the caller goes on queuing: the target is cut into bands of rows, each shaded by
// one thread at a time with its triangles in order, so the image does not depend on the
// thread count. Queued pixels are final after finish(). Until then the images a queued draw
// uses must stay alive and unchanged; the rasteriser finishes by itself before a draw reads
// an image a queued draw writes, or writes one a queued draw reads. On a machine too busy
// to give the workers processors, frames are drawn by the caller alone (see endFrame()).
#include "platform/raster/DrawQueue.h"
#include "platform/raster/RasterState.h"
#include "platform/raster/RegionFrame.h"
#include "platform/raster/TriangleSetup.h"
#include "platform/raster/WorkerChoice.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Platform::Raster {

class WorkerPool;

class Rasterizer {
public:
    explicit Rasterizer(int threads = 1);
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    // 0 picks one thread per processor, at most 4.
    void setThreadCount(int threads);
    int threadCount() const;

    // Widest vector rows to use, in pixels: 16 (the default) or 8 where the processor has
    // them, else 4.
    void setVectorWidth(int pixels);
    // Frames go to the workers only while that is faster than drawing alone (the default);
    // off keeps every draw on the workers.
    void setStallFallback(bool on) { stallFallback_ = on; }

    void drawTriangles(const DrawState& state, const RasterVertex* vertices, size_t triangles);
    // Fills a half-open rectangle of a colour image with argb, or of a depth image with z.
    void clear(RasterImage* image, const Scissor& rect, uint32_t argb, float z);
    // Lines and points are drawn at once, after what is queued.
    void drawLines(const DrawState& state, const RasterVertex* vertices, size_t lines);
    void drawPoints(const DrawState& state, const RasterVertex* vertices, size_t points);

    // Region frames (see RegionFrame): from here on, the draws and clears into the target are
    // held back until the frame closes, at the next beginRegionFrame(), at finish(), or when
    // something reads the target or changes an image a held draw samples. Closing draws the
    // frame only where it differs from the target's last region frame; the rest keeps its pixels.
    void beginRegionFrame(RasterImage* target);
    void closeRegionFrame();
    // Where the image changed since it had that version, as far as its region frames tell:
    // false when they do not (other changes, or more than one frame since).
    bool changedSince(const RasterImage* image, uint64_t version, std::vector<Scissor>& area) const {
        return region_.changedSince(image, version, area);
    }

    // Completes everything queued; finishUsing() only if a queued draw reads or writes the
    // image.
    void finish();
    void finishUsing(const RasterImage* image);
    // Completes the frame and weighs its cost (see setStallFallback).
    void endFrame();
    bool idle() const { return queue_.empty() && pending_.image == nullptr && !region_.open(); }

private:
    // A clear of a colour image not done yet: the next draw may cover it with an opaque picture,
    // and then it is not needed.
    struct PendingClear {
        RasterImage* image = nullptr;
        Scissor rect;
        uint32_t argb = 0;
    };
    // announce: tell the image its pixels change (a pending clear did so when it was asked for).
    void fill(RasterImage* image, const Scissor& rect, uint32_t argb, float z, bool announce);
    void flushPendingClear();
    void resolvePendingClear(const DrawState& state, const RasterVertex* vertices, size_t triangles);
    void drain();
    bool queued() const;
    void drawNow(const DrawState& state, const RasterVertex* vertices, size_t triangles);
    void makeRoom(const DrawState& state, size_t triangles);
    void startWorkers();

    DrawQueue queue_;
    std::unique_ptr<WorkerPool> pool_;
    std::vector<TriangleSetup> setups_;
    std::vector<DrawQueue::Item> items_;
    int vectorWidth_ = 16;
    // The frame so far: the caller's seconds in draws, clears and finishing, and the pixels
    // drawn (bounds of what was drawn); whether it says what a frame costs (it did not grow
    // the queue, and is not the first with new threads); whether a worker stalled it.
    double frameSeconds_ = 0, framePixels_ = 0;
    bool telling_ = false;
    bool stalled_ = false;
    WorkerChoice choice_;
    bool stallFallback_ = true;
    PendingClear pending_;
    RegionFrame region_;
    std::vector<RegionFrame::Record> replay_;
    // A small region frame is being drawn again: by this thread alone.
    bool replayAlone_ = false;
};

} // namespace Platform::Raster
