#pragma once
// Whether the next frame is shaded with the worker threads or by the drawing thread alone.
// Both ways give the same image; the choice is only about time. Each frame reports what it
// cost the drawing thread per pixel; the cost of the way in use is followed from frame to
// frame, and the way not in use is tried for one frame now and then to learn what it costs
// now. Tries that confirm the choice come ever more rarely, so a quiet machine keeps the
// faster way almost every frame, while a machine that gets busy (or quiet again) is noticed
// within a few frames.
namespace Platform::Raster {

class WorkerChoice {
public:
    // Frames between tries of the other way: the first gap, and the longest.
    static constexpr int kFirstGap = 8;
    static constexpr int kLongestGap = 512;

    bool withWorkers() const { return workers_; }

    // A frame drawn the way withWorkers() said: the drawing thread's seconds per pixel;
    // whether the frame tells what a frame costs (not one that grew the queues or drew
    // little); whether the workers kept the drawing thread waiting far longer than its own
    // share (a worker without a processor).
    void frameDone(double cost, bool telling, bool stalled);

    // Forgets all costs (the thread count changed): the workers again, then a try alone.
    void reset();

private:
    void switchWay(bool asTry);

    double costs_[2] = {0, 0}; // seconds per pixel: alone [0], with the workers [1]; 0 unknown
    bool workers_ = true;
    bool trying_ = false;
    int sinceTry_ = 0;
    int gap_ = kFirstGap;
};

} // namespace Platform::Raster
