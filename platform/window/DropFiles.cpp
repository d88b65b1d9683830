/*
 * Gathers the paths SDL reports one at a time into a single drop and tells the window about it
 * with one kWmDropFiles message. Paths wait in a list per SDL window until completeDrop moves them
 * into a table under a fresh number. That number travels as the message's wParam and, cast to
 * DropHandle, is the key the query functions look up until dragFinish erases the entry.
 */
#include "platform/window/DropFiles.h"

#include <map>

#include "platform/window/MessageQueue.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowInternals.h"

namespace Platform {
namespace {

struct Drop {
    std::vector<std::u16string> files;
    WindowHandle window = nullptr;
    Point screenPoint;
};

struct DropState {
    std::map<uint32_t, std::vector<std::u16string>> collecting; // by SDL window id
    std::map<uintptr_t, Drop> drops;
    // Starts at 1 so that no drop gets the number 0, which as a handle would be null.
    uintptr_t nextId = 1;
};

DropState& state() {
    static DropState instance;
    return instance;
}

Drop* lookupDrop(DropHandle drop) {
    auto& drops = state().drops;
    const auto it = drops.find(reinterpret_cast<uintptr_t>(drop));
    return it == drops.end() ? nullptr : &it->second;
}

} // namespace

namespace WindowDetail {

// Paths are collected whether or not the window accepts files; completeDrop decides that.
void noteDroppedFile(uint32_t sdlId, const char* utf8Path) {
    if (utf8Path != nullptr) {
        state().collecting[sdlId].push_back(utf8ToUtf16(utf8Path));
    }
}

void completeDrop(uint32_t sdlId) {
    DropState& s = state();
    const auto it = s.collecting.find(sdlId);
    if (it == s.collecting.end()) {
        return;
    }
    std::vector<std::u16string> files = std::move(it->second);
    // The list goes before the checks below, so a refused drop cannot leak its paths into the
    // window's next one.
    s.collecting.erase(it);
    WindowData* data = lookupBySdlId(sdlId);
    if (!data || !data->acceptsFiles || files.empty()) {
        return;
    }
    const uintptr_t id = s.nextId++;
    s.drops[id] = Drop{std::move(files), handleOf(*data), pointerPosition()};
    queueMessage(handleOf(*data), kWmDropFiles, id, 0);
}

void forgetDrop(uintptr_t dropId) {
    state().drops.erase(dropId);
}

} // namespace WindowDetail

void dragAcceptFiles(WindowHandle window, bool accept) {
    if (WindowDetail::WindowData* data = WindowDetail::lookup(window)) {
        data->acceptsFiles = accept;
    }
}

bool acceptsDroppedFiles(WindowHandle window) {
    const WindowDetail::WindowData* data = WindowDetail::lookup(window);
    return data && data->acceptsFiles;
}

std::vector<std::u16string> dragQueryFiles(DropHandle drop) {
    const Drop* d = lookupDrop(drop);
    return d ? d->files : std::vector<std::u16string>();
}

// The stored screen point is converted when asked, against the window's position at that time. The
// bounds are half-open: a client width of 640 accepts x from 0 to 639. A point outside is still
// written to the parameter, while an unknown drop leaves it untouched.
bool dragQueryPoint(DropHandle drop, Point& point) {
    const Drop* d = lookupDrop(drop);
    if (!d) {
        return false;
    }
    point = d->screenPoint;
    if (!screenToClient(d->window, point)) {
        return false;
    }
    Rect client;
    getClientRect(d->window, client);
    return point.x >= 0 && point.y >= 0 && point.x < client.right && point.y < client.bottom;
}

void dragFinish(DropHandle drop) {
    WindowDetail::forgetDrop(reinterpret_cast<uintptr_t>(drop));
}

} // namespace Platform
