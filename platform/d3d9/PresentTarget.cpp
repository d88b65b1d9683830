/*
 * Keeps one process-wide present target, empty until set and built on first use, whatever the
 * initialisation order.
 */
#include "platform/d3d9/PresentTarget.h"

namespace Platform::D3D9 {

namespace {
PresentTarget& slot() {
    static PresentTarget target;
    return target;
}
} // namespace

void setDefaultPresentTarget(PresentTarget target) {
    slot() = std::move(target);
}
const PresentTarget& defaultPresentTarget() {
    return slot();
}

} // namespace Platform::D3D9
