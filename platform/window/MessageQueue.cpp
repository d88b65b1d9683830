/*
 * Keeps one process-wide queue of window messages behind a mutex and feeds it from SDL. Taking a
 * message first pumps SDL, which translates its events into entries, then scans for the oldest
 * entry that matches the window filter. Quit is not an entry but a flag with a code, handed out
 * when the scan finds nothing. SDL pumping and pointer reads are kept to the thread recorded in
 * gMainThread; other threads share the queue through the lock and wake that thread with a user
 * event.
 */
#include "platform/window/MessageQueue.h"

#include <SDL2/SDL.h>

#include <deque>
#include <mutex>
#include <thread>

#include "platform/system/Clock.h"
#include "platform/window/DisplayErrors.h"
#include "platform/window/Keyboard.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowInternals.h"

namespace Platform {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<Message> messages;
    // Kept apart from the deque: repeated quit requests collapse into one, and the last code wins.
    bool quitPending = false;
    int quitCode = 0;
};

Queue& queue() {
    static Queue instance;
    return instance;
}

// The SDL event pump belongs to the thread that first used the window layer.
const std::thread::id gMainThread = std::this_thread::get_id();

uint32_t nowMs() {
    return multimediaTimeMs();
}

bool matches(const Message& message, WindowHandle filter) {
    // A non-null filter also skips messages that have no window.
    return filter == nullptr || message.window == filter;
}

bool takeMessage(Message& out, WindowHandle filter, bool remove) {
    Queue& q = queue();
    std::lock_guard<std::mutex> guard(q.mutex);
    for (auto it = q.messages.begin(); it != q.messages.end(); ++it) {
        if (matches(*it, filter)) {
            out = *it;
            if (remove) {
                q.messages.erase(it);
                // Runs with the queue mutex held, and std::mutex is not recursive, so this call
                // must not come back into the queue.
                noteInputMessageTaken(out.message, out.wParam, out.lParam);
            }
            return true;
        }
    }
    // Reached when no entry matches the filter, so a filtered call can see quit while messages for
    // other windows still wait. Peeking without removal leaves the flag set and reports quit
    // again.
    if (q.quitPending) {
        out = Message{};
        out.message = kWmQuit;
        out.wParam = static_cast<uintptr_t>(q.quitCode);
        out.time = nowMs();
        if (std::this_thread::get_id() == gMainThread) {
            out.point = WindowDetail::pointerPosition();
        }
        if (remove) {
            q.quitPending = false;
        }
        return true;
    }
    return false;
}

// Wakes a blocked getMessage on the main thread when another thread posts.
void wakeMainThread() {
    if (std::this_thread::get_id() != gMainThread && SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        // The event carries no data; its arrival alone ends SDL_WaitEventTimeout in getMessage.
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
    }
}

} // namespace

namespace WindowDetail {

void queueMessage(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    Message m;
    m.window = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = nowMs();
    if (std::this_thread::get_id() == gMainThread) {
        m.point = pointerPosition(); // the pointer belongs to the main thread
    }
    Queue& q = queue();
    std::lock_guard<std::mutex> guard(q.mutex);
    q.messages.push_back(m);
}

void dropQueuedMessages(WindowHandle window) {
    Queue& q = queue();
    std::lock_guard<std::mutex> guard(q.mutex);
    for (auto it = q.messages.begin(); it != q.messages.end();) {
        if (it->window == window) {
            // No procedure will receive this message, so the drop record named by wParam is given
            // up here.
            if (it->message == kWmDropFiles) {
                forgetDrop(it->wParam);
            }
            it = q.messages.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace WindowDetail

namespace {

// Empties SDL's queue; the path of a dropped file belongs to whoever takes the event.
void discardSdlEvents() {
    // Pumping first gathers input the system still holds, so that it is discarded too.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) {
            SDL_free(event.drop.file);
        }
    }
}

} // namespace

void pumpWindowEvents() {
    if (std::this_thread::get_id() != gMainThread || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    WindowDetail::serveInstanceRequests();
    WindowDetail::closeWindowsLostByTheDisplay();
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        // The queue mutex is not held here, which lets the translation call queueMessage.
        WindowDetail::translateSdlEvent(&event);
    }
}

bool peekMessage(Message& message, WindowHandle window, unsigned removeFlag) {
    pumpWindowEvents();
    return takeMessage(message, window, (removeFlag & kPmRemove) != 0);
}

int getMessage(Message& message, WindowHandle window) {
    for (;;) {
        pumpWindowEvents();
        if (takeMessage(message, window, true)) {
            return message.message == kWmQuit ? 0 : 1;
        }
        if (std::this_thread::get_id() == gMainThread && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
            // The null event leaves SDL's event in its queue for the next pump to translate. The
            // 50 ms limit lets instance requests and lost windows be served even without input.
            SDL_WaitEventTimeout(nullptr, 50);
        } else {
            // Threads that cannot wait on SDL poll the queue instead.
            sleepMs(5);
        }
    }
}

bool postMessage(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    if (window != nullptr && !isWindow(window)) {
        return false;
    }
    // Queue first, then wake: a thread woken earlier could find nothing and wait again.
    WindowDetail::queueMessage(window, message, wParam, lParam);
    wakeMainThread();
    return true;
}

void postQuitMessage(int exitCode) {
    Queue& q = queue();
    {
        std::lock_guard<std::mutex> guard(q.mutex);
        q.quitPending = true;
        q.quitCode = exitCode;
    }
    wakeMainThread();
}

bool translateMessage(const Message& message) {
    if (message.message != kWmKeyDown) {
        return false;
    }
    const int key = static_cast<int>(message.wParam);
    // Control together with Alt does not count, since AltGr commonly reports as both. getKeyState
    // matches the message being translated, not later input.
    const bool control = (getKeyState(kVkControl) & 0x8000) != 0 && (getKeyState(kVkMenu) & 0x8000) == 0;
    int character = 0;
    if (key == kVkBack) {
        character = control ? 127 : 8;
    } else if (key == kVkTab) {
        character = 9;
    } else if (key == kVkReturn) {
        character = control ? 10 : 13;
    } else if (key == kVkEscape) {
        character = 27;
    } else if (control && key >= kVkA && key <= kVkA + 25) {
        // Ctrl+C: the key is kVkA + 2, which gives character 3.
        character = key - kVkA + 1;
    }
    if (character == 0) {
        return false;
    }
    // Like a posted character, it comes before input that is already waiting.
    Message m = message;
    // Window, time and point stay those of the key-down.
    m.message = kWmChar;
    m.wParam = static_cast<uintptr_t>(character);
    m.lParam = message.lParam;
    Queue& q = queue();
    std::lock_guard<std::mutex> guard(q.mutex);
    q.messages.push_front(m);
    return true;
}

intptr_t dispatchMessage(const Message& message) {
    if (message.window == nullptr) {
        return 0;
    }
    return sendMessage(message.window, message.message, message.wParam, message.lParam);
}

void clearMessageQueue() {
    // SDL's queue goes first; events left there would become messages at the next pump.
    if (std::this_thread::get_id() == gMainThread && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        discardSdlEvents();
    }
    Queue& q = queue();
    std::lock_guard<std::mutex> guard(q.mutex);
    for (const Message& m : q.messages) {
        if (m.message == kWmDropFiles) {
            WindowDetail::forgetDrop(m.wParam);
        }
    }
    q.messages.clear();
    q.quitPending = false;
    q.quitCode = 0;
}

} // namespace Platform
