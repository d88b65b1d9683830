/*
 * Installs a sink that appends each traced line under a mutex, so lines may arrive from another
 * thread while a test searches or copies them.
 */
#pragma once
// Collects the lines traced while it lives, so tests can check what the code reported.
#include "platform/system/TraceSink.h"

#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

class TraceCapture {
public:
    TraceCapture() {
        Platform::setTraceSink([this](const std::string& line) {
            std::lock_guard<std::mutex> guard(mutex_);
            lines_.push_back(line);
        });
    }
    // The sink holds this object's address, so it must go before the members do; an earlier sink
    // is not put back.
    ~TraceCapture() { Platform::setTraceSink(nullptr); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    bool contains(const std::string& text) const {
        std::lock_guard<std::mutex> guard(mutex_);
        for (const auto& line : lines_)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    // Returns a copy taken under the lock.
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

} // namespace testsupport
