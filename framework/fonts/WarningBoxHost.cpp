/*
 * Puts the caption first for the engine's call; the temporary narrow strings last until it
 * returns.
 */
#include "framework/fonts/WarningBoxHost.h"

#include "engine/system/ZSystem.h"
#include "framework/util/StringUtils.h"

namespace Ruba {

void WarningBoxHost::ShowMessageBox(const std::u16string& text, const std::u16string& caption) {
    ZSystem::showWarning(ToNarrow(caption).c_str(), ToNarrow(text).c_str());
}

} // namespace Ruba
