#include "engine/system/ZSystemWindowLink.h"

#include "engine/system/ZSystem.h"

namespace ZSystem {

void pumpCurrentWindow() {}

void suspendCurrentWindowFullScreen() {}

void setSystemPointerVisible(bool) {}

bool bringWindowOfClassToFront(const std::u16string&) { return false; }

} // namespace ZSystem
