#include "platform/system/ProcessMemory.h"

#include <sys/resource.h>

namespace Platform {

uint64_t peakResidentBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0 || usage.ru_maxrss < 0) {
        return 0;
    }
    // Linux counts the peak in kilobytes.
    return static_cast<uint64_t>(usage.ru_maxrss) * 1024u;
}

} // namespace Platform
