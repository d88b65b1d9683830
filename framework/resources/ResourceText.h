#pragma once
// Number and text helpers of the resources file.
#include <string>

namespace Ruba {

// Reads like the C library's atoi on wide text: leading white space, an optional sign, then
// decimal digits; 0 when there are none. A value beyond the range of int comes back as the
// nearest limit, and overflow (when given) tells so.
int ResourceAtoi(const std::u16string& text, bool* overflow = nullptr);

// The text as UTF-8, for traces and exception messages.
std::string ResourceTextUtf8(const std::u16string& text);

} // namespace Ruba
