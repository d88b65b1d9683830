/*
 * Converts between wide text and the clipboard's bytes; text with a character above 0xFF is passed
 * on as an empty string.
 */
#include "framework/util/Clipboard.h"

#include "framework/util/StringUtils.h"
#include "platform/window/Clipboard.h"

void ClipboardSetText(const std::u16string& text, void* /*window*/) {
    Platform::setClipboardText(ToNarrow(text));
}

std::u16string ClipboardGetText(void* /*window*/) {
    return ToWide(Platform::clipboardText());
}
