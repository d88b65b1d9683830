/*
 * Default text conversion and file removal; each conversion keeps its result in a member string,
 * so the returned pointer outlives the call, and null stays null.
 */
#include "framework/particles/MP_Platform.h"

#include <cerrno>
#include <cstdio>

#include "platform/system/Utf.h"

const char* MP_Platform::ToUtf8(const char16_t* text) {
    if (text == nullptr)
        return nullptr;
    utf8_ = Platform::utf16ToUtf8(text);
    return utf8_.c_str();
}

const char16_t* MP_Platform::ToUtf16(const char* text) {
    if (text == nullptr)
        return nullptr;
    utf16_ = Platform::utf8ToUtf16(text);
    return utf16_.c_str();
}

int MP_Platform::RemoveFile(const char16_t* path) {
    // An empty path fails here, before reaching the C library.
    if (path == nullptr || *path == 0) {
        errno = ENOENT;
        return -1;
    }
    return std::remove(Platform::utf16ToUtf8(path).c_str()) == 0 ? 0 : -1;
}
