#pragma once
// The clipboard as single-byte text.
#include <string>

// Places the text, converted with ToNarrow, on the clipboard. The window is not needed here.
void ClipboardSetText(const std::u16string& text, void* window = nullptr);
// The clipboard's text widened byte by byte; empty when it holds none.
std::u16string ClipboardGetText(void* window = nullptr);
