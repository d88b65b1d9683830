#include "platform/system/OsVersion.h"

namespace Platform {

// The stand-in always reports the same desktop version, so version-dependent code paths
// behave the same on every machine.
OsVersion osVersion() {
    return OsVersion{};
}

} // namespace Platform
