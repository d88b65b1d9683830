#pragma once
// The window's small text copies: the title widened for the window, and the adapter name
// copied into a caller's buffer.
#include <string>

namespace ZWindowText {

constexpr int kMaxTitleLength = 255;

// At most 255 bytes of a narrow title, each byte widened to one 16-bit character (bytes
// 0x80..0xFF become U+0080..U+00FF). A null title is empty.
std::u16string widenTitle(const char* title);

// Copies at most length characters of the name and terminates the buffer at index length - 1.
// A buffer that cannot hold even the terminator (null, or length 0 or less) is left untouched.
void copyAdapterName(char* buffer, int length, const char* name);

} // namespace ZWindowText
