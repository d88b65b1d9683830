/*
 * Keeps the borrowed host in one atomic pointer.
 */
#include "framework/sound/SoundHost.h"

#include <atomic>

namespace Ruba {

namespace {
std::atomic<SoundHost*> gHost{nullptr};
}

void SoundHost::Install(SoundHost* host) {
    gHost.store(host);
}

SoundHost* SoundHost::Installed() {
    return gHost.load();
}

bool SoundHost::IsApplicationActive() {
    // Read once, so the null test and the call see the same host even if Install runs in between.
    SoundHost* host = gHost.load();
    return host == nullptr || host->IsActive();
}

} // namespace Ruba
