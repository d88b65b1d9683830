#pragma once
// Shared by the Direct3D 8 front: every call is recorded under its Direct3D 8 name, and the
// calls it makes on the Direct3D 9 core underneath are kept out of the recorder, so that a
// test sees the calls the engine made and nothing else.
#include <initializer_list>

#include "platform/d3d9/Seams9.h"

namespace Platform::D3D8 {

inline void record8(const char* name, std::initializer_list<uint64_t> args = {}) {
    Platform::D3D9::Seams9::instance().recorder.record(name, args);
}

// Keeps the core's own recording off while it lives.
class QuietCore {
public:
    QuietCore() : was_(recorder().enabled()) { recorder().setEnabled(false); }
    ~QuietCore() { recorder().setEnabled(was_); }
    QuietCore(const QuietCore&) = delete;
    QuietCore& operator=(const QuietCore&) = delete;

private:
    static Platform::D3D9::CallRecorder9& recorder() { return Platform::D3D9::Seams9::instance().recorder; }
    bool was_;
};

} // namespace Platform::D3D8
