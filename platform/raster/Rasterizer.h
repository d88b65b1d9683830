#pragma once
// The fast rasteriser: triangles are walked row by row over exact spans found from the
// edge functions, common state combinations run in specialised loops, and large draws
// are split by row bands over worker threads (each row belongs to one thread and sees the
// triangles in order, so the image does not depend on the thread count).
#include "platform/raster/RasterState.h"
#include "platform/raster/TriangleSetup.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Platform::Raster {

class WorkerPool;

class Rasterizer {
public:
    explicit Rasterizer(int threads = 1);
    ~Rasterizer();

    // 0 picks one thread per processor, at most 4.
    void setThreadCount(int threads);
    int threadCount() const;

    // Widest vector rows to use, in pixels: 16 (the default) or 8 where the processor has
    // them, else 4.
    void setVectorWidth(int pixels) { vectorWidth_ = pixels; }
    // After the workers stalled the caller, draws go on alone for a while (the default);
    // off keeps every large draw on the workers.
    void setStallFallback(bool on) { stallFallback_ = on; }

    void drawTriangles(const DrawState& state, const RasterVertex* vertices, size_t triangles);
    void drawLines(const DrawState& state, const RasterVertex* vertices, size_t lines);
    void drawPoints(const DrawState& state, const RasterVertex* vertices, size_t points);

    // The triangles of one draw (or the pair of them one kernel shades alike), as they are
    // shaded: set up, paired, then drawn alone or binned into row bands for the workers.
    struct Item;

private:
    void runInBands(const DrawState& state, const std::vector<Item>& items);

    std::unique_ptr<WorkerPool> pool_;
    std::vector<TriangleSetup> setups_;
    std::vector<int> bandStart_, bandFill_, bandTriangles_;
    int vectorWidth_ = 16;
    int serialDraws_ = 0; // draws left to do without the workers after they stalled
    bool stallFallback_ = true;
};

} // namespace Platform::Raster
