// Text that arrives from outside (typed text, the clipboard, dropped paths) is UTF-8 of any
// quality: decoding never fails, yields well-formed UTF-16, and survives a round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/window/WindowInternals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::u16string wide = Platform::WindowDetail::utf8ToUtf16(text);
    for (size_t i = 0; i < wide.size(); ++i) {
        const char16_t c = wide[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= wide.size() || wide[i + 1] < 0xDC00 || wide[i + 1] > 0xDFFF) {
                std::abort(); // a high surrogate without its partner
            }
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            std::abort(); // a low surrogate on its own
        }
    }
    if (wide.size() > size) {
        std::abort(); // never more units than bytes
    }
    if (Platform::WindowDetail::utf8ToUtf16(Platform::WindowDetail::utf16ToUtf8(wide)) != wide) {
        std::abort();
    }
    return 0;
}
