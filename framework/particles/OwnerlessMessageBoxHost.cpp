/*
 * Passes a message box request to the platform layer as UTF-8, which takes the caption before the
 * text.
 */
#include "framework/particles/OwnerlessMessageBoxHost.h"

#include "platform/system/MessageBox.h"
#include "platform/system/Utf.h"

void OwnerlessMessageBoxHost::ShowMessageBox(const std::u16string& text, const std::u16string& caption) {
    Platform::showMessageBox(Platform::utf16ToUtf8(caption), Platform::utf16ToUtf8(text), Platform::kMbOk);
}
