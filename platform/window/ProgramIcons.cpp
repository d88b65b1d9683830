/*
 * Stores copies of icon pictures by resource id and remembers which id each window was last given.
 * One mutex guards both tables. An icon must be registered before it can be applied, and replacing
 * it later does not touch windows that already show it.
 */
#include "platform/window/ProgramIcons.h"

#include <map>
#include <memory>
#include <mutex>

namespace Platform {

namespace {

constexpr int kMaxIconSide = 256;

std::mutex gIconsMutex;
std::map<WindowHandle, int> gApplied;
std::map<int, std::unique_ptr<ProgramIcon>>& icons() {
    static std::map<int, std::unique_ptr<ProgramIcon>> table;
    return table;
}

} // namespace

bool setProgramIcon(int resourceId, const uint32_t* pixels, int width, int height) {
    // Checking the sides first also bounds the copy below to 256 * 256 pixels.
    if (pixels == nullptr || width <= 0 || height <= 0 || width > kMaxIconSide || height > kMaxIconSide)
        return false;
    auto icon = std::make_unique<ProgramIcon>();
    icon->width = width;
    icon->height = height;
    icon->pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
    std::lock_guard<std::mutex> lock(gIconsMutex);
    icons()[resourceId] = std::move(icon);
    return true;
}

const ProgramIcon* programIcon(int resourceId) {
    std::lock_guard<std::mutex> lock(gIconsMutex);
    const auto found = icons().find(resourceId);
    return found == icons().end() ? nullptr : found->second.get();
}

// Pointers obtained from programIcon become invalid here as well.
void clearProgramIcons() {
    std::lock_guard<std::mutex> lock(gIconsMutex);
    icons().clear();
    gApplied.clear();
}

bool applyProgramIcon(WindowHandle window, int resourceId) {
    ProgramIcon icon;
    {
        std::lock_guard<std::mutex> lock(gIconsMutex);
        const auto found = icons().find(resourceId);
        if (found == icons().end())
            return false;
        // Copied so that setWindowIcon can run without the lock, while another thread may replace
        // or clear the stored icon.
        icon = *found->second;
    }
    if (!setWindowIcon(window, icon.pixels.data(), icon.width, icon.height))
        return false;
    std::lock_guard<std::mutex> lock(gIconsMutex);
    // Recorded only after the window took the icon, so a failure keeps the earlier id.
    gApplied[window] = resourceId;
    return true;
}

int appliedProgramIcon(WindowHandle window) {
    std::lock_guard<std::mutex> lock(gIconsMutex);
    const auto found = gApplied.find(window);
    return found == gApplied.end() ? -1 : found->second;
}

} // namespace Platform
