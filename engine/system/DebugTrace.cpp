/*
 * Formats a printf-style line in two passes, one to measure and one to write, then hands it to the
 * platform's sink.
 */
#include "engine/system/DebugTrace.h"

#include "platform/system/TraceSink.h"

#include <cstdio>
#include <string>
#include <vector>

void DebugTraceV(const char* format, va_list args) {
    if (!format || !Platform::hasTraceSink())
        return;
    va_list copy;
    // Measuring uses up its argument list, so it works on a copy and args stays fresh for the
    // second pass.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed < 0)
        return;
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    Platform::emitTrace(std::string(buffer.data(), static_cast<size_t>(needed)));
}

void DebugTrace(const char* format, ...) {
    va_list args;
    va_start(args, format);
    DebugTraceV(format, args);
    va_end(args);
}
