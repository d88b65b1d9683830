/*
 * Keeps one process-wide sink behind a mutex and passes trace lines to it; without a sink, lines
 * are dropped.
 */
#include "platform/system/TraceSink.h"

#include <mutex>

namespace Platform {
namespace {
std::mutex gMutex;
TraceSink gSink;
bool gHasSink = false;
} // namespace

void setTraceSink(TraceSink sink) {
    std::lock_guard<std::mutex> guard(gMutex);
    gSink = std::move(sink);
    gHasSink = static_cast<bool>(gSink);
}

bool hasTraceSink() {
    std::lock_guard<std::mutex> guard(gMutex);
    return gHasSink;
}

void emitTrace(const std::string& line) {
    TraceSink sink;
    {
        std::lock_guard<std::mutex> guard(gMutex);
        // The copy is called after the lock is released, so a sink may itself trace or replace the
        // sink without deadlock.
        sink = gSink;
    }
    if (sink)
        sink(line);
}

} // namespace Platform
