/*
 * Keeps the process-wide settings with which tests bend the OpenGL layer's behaviour. The
 * functions in Seams write them, and those in Detail are the questions the layer asks as it works.
 * Both sides share one SeamState without a lock. The draw count and the queue switch belong to the
 * triangle queue, and the driver pin to the registry.
 */
#include "platform/gl/GlSeams.h"

#include <SDL.h>

#include <map>
#include <set>
#include <sstream>

#include "platform/gl/GlInternals.h"

namespace Platform::GL {
namespace {

struct SeamState {
    // Successes left before the call fails once.
    std::map<Seams::Call, int> failures;
    std::set<std::string> hiddenEntryPoints;
    std::set<std::string> hiddenExtensions;
    std::map<GLenum, std::string> strings;
    int swaps = 0;
};

// Allocated once and not destroyed, so it can still be used while other static objects go at exit.
SeamState& seams() {
    static SeamState* state = new SeamState;
    return *state;
}

} // namespace

namespace Seams {

// A second request for the same call replaces the count of the first.
void failCall(Call call, int successes) {
    seams().failures[call] = successes;
}

void hideEntryPoint(const std::string& name) {
    seams().hiddenEntryPoints.insert(name);
}

void hideExtension(const std::string& name) {
    seams().hiddenExtensions.insert(name);
}

void overrideString(GLenum name, const std::string& text) {
    seams().strings[name] = text;
}

void losePbuffers() {
    Detail::markAllPbuffersLost();
}

int swapCount() {
    return seams().swaps;
}

long long driverDrawCount() {
    return Detail::TriangleQueue::shared().driverDraws();
}

void setDrawQueueing(bool on) {
    Detail::TriangleQueue::shared().setEnabled(on);
}

void reset() {
    // Pending failures, hidden names, string overrides and the swap count all go with the old
    // state.
    seams() = SeamState{};
    Detail::TriangleQueue::shared().resetCount();
}

void releaseDriver() {
    Detail::Registry& r = Detail::registry();
    // Clearing the flag makes a second call do nothing, so the layer's hold on the library is
    // given back once.
    if (r.driverPinned) {
        SDL_GL_UnloadLibrary();
        r.driverPinned = false;
    }
}

} // namespace Seams

namespace Detail {

// With failCall(call, 2) the first two calls take the count from 2 to 0 and pass, the third fails
// and removes the entry, and the fourth passes again.
bool shouldFail(Seams::Call call) {
    auto& failures = seams().failures;
    auto it = failures.find(call);
    if (it == failures.end())
        return false;
    if (it->second > 0) {
        --it->second;
        return false;
    }
    failures.erase(it);
    return true;
}

bool entryPointHidden(const std::string& name) {
    return seams().hiddenEntryPoints.count(name) != 0;
}

bool extensionHidden(const std::string& name) {
    return seams().hiddenExtensions.count(name) != 0;
}

// Compares whole words, so hiding one extension leaves longer names that begin with it. Null gives
// an empty string.
std::string filterExtensions(const char* extensions) {
    std::istringstream words(extensions ? extensions : "");
    std::string word;
    std::string out;
    while (words >> word) {
        if (extensionHidden(word))
            continue;
        if (!out.empty())
            out += ' ';
        out += word;
    }
    return out;
}

// The pointer leads into the map and is good only until reset().
const std::string* stringOverride(GLenum name) {
    auto& strings = seams().strings;
    auto it = strings.find(name);
    return it == strings.end() ? nullptr : &it->second;
}

void countSwap() {
    ++seams().swaps;
}

} // namespace Detail
} // namespace Platform::GL
