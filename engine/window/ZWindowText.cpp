/*
 * Copies short texts with a fixed upper bound, accepting null sources.
 */
#include "engine/window/ZWindowText.h"

namespace ZWindowText {

std::u16string widenTitle(const char* title) {
    std::u16string wide;
    if (title == nullptr)
        return wide;
    // Going through unsigned char keeps byte 0xE9 as U+00E9 where char is signed.
    for (int i = 0; i < kMaxTitleLength && title[i] != '\0'; ++i)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(title[i])));
    return wide;
}

void copyAdapterName(char* buffer, int length, const char* name) {
    if (buffer == nullptr || length <= 0)
        return;
    int i = 0;
    if (name != nullptr) {
        for (; i < length && name[i] != '\0'; ++i)
            buffer[i] = name[i];
    }
    if (i < length)
        buffer[i] = '\0';
    // With length 4, "abcdef" first fills all four places, then ends as "abc".
    buffer[length - 1] = '\0';
}

} // namespace ZWindowText
