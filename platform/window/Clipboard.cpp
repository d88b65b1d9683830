#include "platform/window/Clipboard.h"

#include <mutex>

namespace Platform {
namespace {
std::mutex gMutex;
std::string gText;
bool gHasText = false;
} // namespace

bool setClipboardText(const std::string& latin1) {
    std::lock_guard<std::mutex> guard(gMutex);
    gText = latin1;
    gHasText = true;
    return true;
}

std::string clipboardText() {
    std::lock_guard<std::mutex> guard(gMutex);
    return gHasText ? gText : std::string();
}

bool clipboardHasText() {
    std::lock_guard<std::mutex> guard(gMutex);
    return gHasText;
}

} // namespace Platform
