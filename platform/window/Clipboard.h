#pragma once
// The clipboard with single-byte text semantics: text is stored as Latin-1 bytes.
#include <string>

namespace Platform {

// Places single-byte (Latin-1) text on the clipboard.
bool setClipboardText(const std::string& latin1);
// The clipboard's text as Latin-1 bytes; characters outside Latin-1 read as '?'.
// Empty when the clipboard holds no text.
std::string clipboardText();
bool clipboardHasText();

} // namespace Platform
