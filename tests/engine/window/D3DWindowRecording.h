#pragma once
// What the Direct3D window tests record: the device hooks standing in for the surfaces and
// batches, each call landing in the device's recorder so that its place among the device calls
// shows, and the engine events the window hands to the application.
#include "engine/window/ZD3DDeviceHooks.h"
#include "engine/window/ZEvent.h"
#include "platform/d3d9/Seams9.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace D3DWindowRecording {

inline Platform::D3D9::CallRecorder9& recorder() {
    return Platform::D3D9::Seams9::instance().recorder;
}

template <typename Window> void hookAttach(Window*) {
    recorder().record("hook:attachDevice");
}
inline void hookRelease(bool all) {
    recorder().record("hook:releaseDeviceObjects", {all ? 1u : 0u});
}
inline void hookRestoreTargets() {
    recorder().record("hook:restoreRenderTargets");
}
inline void hookCloseTarget() {
    recorder().record("hook:closeOpenRenderTarget");
}
template <typename Window> void hookSetBatchDevice(Window*) {
    recorder().record("hook:setBatchDevice");
}
inline void hookReleaseBatches() {
    recorder().record("hook:releaseBatchBuffers");
}
inline void hookRestoreBatches() {
    recorder().record("hook:restoreBatchBuffers");
}
inline void hookResetBatchFrames() {
    recorder().record("hook:resetBatchFrames");
}

// Puts the recording hooks in place of the surfaces' and batches' (the other hooks stay).
template <typename Api> void installRecordingHooks(ZD3DDeviceHooks<Api>& hooks) {
    using Window = typename Api::Window;
    hooks.attachDevice = &hookAttach<Window>;
    hooks.releaseDeviceObjects = &hookRelease;
    hooks.restoreRenderTargets = &hookRestoreTargets;
    hooks.closeOpenRenderTarget = &hookCloseTarget;
    hooks.setBatchDevice = &hookSetBatchDevice<Window>;
    hooks.releaseBatchBuffers = &hookReleaseBatches;
    hooks.restoreBatchBuffers = &hookRestoreBatches;
    hooks.resetBatchFrames = &hookResetBatchFrames;
}

// The calls that make up the reset protocol, in order, without the state calls between them.
inline std::vector<std::string> protocolCalls() {
    static const char* const kept[] = {
        "TestCooperativeLevel", "Reset", "BeginScene", "EndScene", "Present", "Clear"};
    std::vector<std::string> out;
    for (const Platform::D3D9::RecordedCall& call : recorder().calls()) {
        const bool hook = call.name.rfind("hook:", 0) == 0;
        if (hook || std::find(std::begin(kept), std::end(kept), call.name) != std::end(kept))
            out.push_back(call.name);
    }
    return out;
}

// The events handed to the application (cleared by each test's set-up).
inline std::vector<ZEvent> gEvents;
inline bool recordEvent(const ZEvent* event) {
    gEvents.push_back(*event);
    return true;
}

} // namespace D3DWindowRecording
