/*
 * Converts, formats, parses and splits strings in both widths. 8-bit text maps to 16-bit text one
 * byte per character, with no decoding of multi-byte sequences. FormatWideString parses its own
 * format string, pads text itself and hands each numeric conversion to the C library as an 8-bit
 * directive, then widens the outcome. The parsers report failure by returning false with the
 * output set to zero.
 */
#include "framework/util/StringUtils.h"

#include <cctype>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cwctype>
#include <vector>

std::u16string ToWide(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    // Goes through unsigned char because a signed char 0xE9 would otherwise be sign-extended to
    // 0xFFE9 instead of becoming 0x00E9.
    for (char c : text)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return out;
}

std::u16string WidenString(const std::string& text) {
    return ToWide(text);
}

// The reverse of ToWide, all or nothing: one character above 0xFF makes the whole result empty.
// Callers cannot tell that from empty input by the result alone.
std::string ToNarrow(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c > 0xFF)
            return std::string();
        out.push_back(static_cast<char>(c));
    }
    return out;
}

std::string ToLowerCase(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string LowerCaseCopy(const std::string& text) {
    return ToLowerCase(text);
}

// Maps each 16-bit unit by itself under the current C locale, so the length never changes and
// surrogate pairs are not combined.
std::u16string ToUpperCaseW(const std::u16string& text) {
    std::u16string out = text;
    for (char16_t& c : out)
        c = static_cast<char16_t>(std::towupper(static_cast<wint_t>(c)));
    return out;
}

std::u16string UpperCaseCopyW(const std::u16string& text) {
    return ToUpperCaseW(text);
}

std::u16string ToLowerCaseW(const std::u16string& text) {
    std::u16string out = text;
    for (char16_t& c : out)
        c = static_cast<char16_t>(std::towlower(static_cast<wint_t>(c)));
    return out;
}

std::u16string LowerCaseCopyW(const std::u16string& text) {
    // The 8-bit tolower: only single-byte characters change.
    std::u16string out = text;
    for (char16_t& c : out) {
        // The limit keeps the argument within tolower's range and leaves a character such as 0xC4
        // alone, which ToLowerCaseW may change.
        if (c < 0x80)
            c = static_cast<char16_t>(std::tolower(static_cast<int>(c)));
    }
    return out;
}

namespace {

// Formats twice, first to learn the length and then to write. The first pass uses up its argument
// list, so it works on a copy.
std::string VFormat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative count is a formatting error; it gives an empty string, just like empty output.
    if (needed <= 0)
        return std::string();
    // The extra byte holds the terminator, which is left out of the returned string.
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(needed));
}

// One printf conversion with a single argument, formatted by the C library.
template <typename T> std::string FormatOne(const std::string& directive, T value) {
    // The directive must contain exactly one conversion and match the type of value, since the C
    // library cannot check either. Stars must already be replaced by digits.
    int needed = std::snprintf(nullptr, 0, directive.c_str(), value);
    if (needed <= 0)
        return std::string();
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::snprintf(buffer.data(), buffer.size(), directive.c_str(), value);
    return std::string(buffer.data(), static_cast<size_t>(needed));
}

void AppendPadded(std::u16string& out, const std::u16string& text, int width, bool left) {
    // The sign is tested first because a width of -1, meaning none, would turn into a huge size_t.
    // Text longer than the width is not cut; "abc" in width 5 gets 2 spaces.
    size_t pad = width > 0 && static_cast<size_t>(width) > text.size() ? width - text.size() : 0;
    if (!left)
        out.append(pad, u' ');
    out += text;
    if (left)
        out.append(pad, u' ');
}

} // namespace

std::string FormatString(const char* format, ...) {
    // A null format gives an empty string instead of reaching vsnprintf.
    if (!format)
        return std::string();
    va_list args;
    va_start(args, format);
    std::string out = VFormat(format, args);
    va_end(args);
    return out;
}

// Arguments are consumed in the order of the format: a star width, a star precision, then the
// value. Each must have the type its conversion reads, or the following ones are misread. A null
// format gives an empty string.
std::u16string FormatWideString(const char16_t* format, ...) {
    std::u16string out;
    if (!format)
        return out;
    va_list args;
    va_start(args, format);
    const char16_t* p = format;
    while (*p) {
        if (*p != u'%') {
            out.push_back(*p++);
            continue;
        }
        // Remembers the percent sign so that a conversion that cannot be handled can be copied
        // back from here.
        const char16_t* start = p++;
        if (*p == u'%') {
            out.push_back(u'%');
            ++p;
            continue;
        }
        // Flags, width and precision, kept as an 8-bit printf directive for the numeric conversions.
        std::string directive = "%";
        // Tracked apart from the directive because strings and characters are padded by
        // AppendPadded, which uses spaces even when the 0 flag is given.
        bool left = false;
        while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') {
            if (*p == u'-')
                left = true;
            directive.push_back(static_cast<char>(*p++));
        }
        int width = -1;
        if (*p == u'*') {
            width = va_arg(args, int);
            if (width < 0) {
                left = true;
                width = -width;
            }
            // The star is replaced by its digits, since FormatOne passes on nothing but the value.
            directive += std::to_string(width);
            ++p;
        } else {
            while (*p >= u'0' && *p <= u'9') {
                // The first digit replaces the -1 that means no width: "12" goes to 1 and then 12.
                width = (width < 0 ? 0 : width) * 10 + (*p - u'0');
                // The cap keeps the next multiplication by 10 within the range of int.
                if (width > 1000000)
                    width = 1000000;
                directive.push_back(static_cast<char>(*p++));
            }
        }
        int precision = -1;
        if (*p == u'.') {
            directive.push_back('.');
            ++p;
            // A point without digits means precision 0, so "%.s" prints no characters.
            precision = 0;
            if (*p == u'*') {
                precision = va_arg(args, int);
                ++p;
                if (precision < 0)
                    precision = -1;
                else
                    directive += std::to_string(precision);
            } else {
                while (*p >= u'0' && *p <= u'9') {
                    precision = precision * 10 + (*p - u'0');
                    if (precision > 1000000)
                        precision = 1000000;
                    directive.push_back(static_cast<char>(*p++));
                }
            }
        }
        // Length modifiers.
        enum class Len { None, Hh, H, L, Ll, Z, J, T, BigL, W } len = Len::None;
        if (*p == u'h') {
            ++p;
            len = Len::H;
            if (*p == u'h') {
                ++p;
                len = Len::Hh;
            }
        } else if (*p == u'l') {
            ++p;
            len = Len::L;
            if (*p == u'l') {
                ++p;
                len = Len::Ll;
            }
        } else if (*p == u'w') {
            ++p;
            len = Len::W;
        } else if (*p == u'z') {
            ++p;
            len = Len::Z;
        } else if (*p == u'j') {
            ++p;
            len = Len::J;
        } else if (*p == u't') {
            ++p;
            len = Len::T;
        } else if (*p == u'L') {
            ++p;
            len = Len::BigL;
        } else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
            // I64 is treated as ll. The comparisons before this stop at the first mismatch, so
            // they do not read past the terminator.
            p += 3;
            len = Len::Ll;
        }
        char16_t conv = *p;
        if (!conv) {
            // A format that ends inside a conversion is copied as it stands.
            out.append(start, p);
            break;
        }
        ++p;
        switch (conv) {
        case u's':
        case u'S': {
            // Plain %s takes a 16-bit string and plain %S an 8-bit one. The h prefix makes %s
            // narrow, and l or w makes %S wide. The %c and %C cases follow the same rule.
            bool narrow = (conv == u'S') ? len != Len::L && len != Len::W : len == Len::H || len == Len::Hh;
            std::u16string text;
            if (narrow) {
                const char* s = va_arg(args, const char*);
                std::string bytes = s ? std::string(s) : std::string("(null)");
                // The precision cuts the text only after the whole string has been read, so the
                // argument must be zero-terminated even when a precision is given.
                if (precision >= 0 && bytes.size() > static_cast<size_t>(precision))
                    bytes.resize(static_cast<size_t>(precision));
                text = ToWide(bytes);
            } else {
                const char16_t* s = va_arg(args, const char16_t*);
                text = s ? std::u16string(s) : std::u16string(u"(null)");
                if (precision >= 0 && text.size() > static_cast<size_t>(precision))
                    text.resize(static_cast<size_t>(precision));
            }
            AppendPadded(out, text, width, left);
            break;
        }
        case u'c':
        case u'C': {
            // Character arguments are promoted to int when passed through the ellipsis, so int is
            // read for both widths.
            int value = va_arg(args, int);
            bool narrow = (conv == u'C') ? len != Len::L && len != Len::W : len == Len::H || len == Len::Hh;
            char16_t c = narrow ? static_cast<char16_t>(static_cast<unsigned char>(value))
                                : static_cast<char16_t>(value);
            AppendPadded(out, std::u16string(1, c), width, left);
            break;
        }
        case u'd':
        case u'i':
        case u'o':
        case u'u':
        case u'x':
        case u'X': {
            bool isSigned = conv == u'd' || conv == u'i';
            std::string text;
            // The type given to va_arg has to match what the caller passed, and the rebuilt
            // directive has to match the type given to FormatOne; each branch keeps the two in
            // step.
            switch (len) {
            case Len::Ll:
                directive += "ll";
                directive.push_back(static_cast<char>(conv));
                text = isSigned ? FormatOne(directive, va_arg(args, long long))
                                : FormatOne(directive, va_arg(args, unsigned long long));
                break;
            case Len::L:
                directive += "l";
                directive.push_back(static_cast<char>(conv));
                text = isSigned ? FormatOne(directive, va_arg(args, long))
                                : FormatOne(directive, va_arg(args, unsigned long));
                break;
            case Len::Z:
            case Len::J:
            case Len::T:
                directive += "ll";
                directive.push_back(static_cast<char>(conv));
                // Read at pointer or size_t width, then widened to long long so that the ll
                // directive fits whatever the platform's size is.
                text = isSigned ? FormatOne(directive, static_cast<long long>(va_arg(args, intptr_t)))
                                : FormatOne(directive, static_cast<unsigned long long>(va_arg(args, size_t)));
                break;
            default: {
                // Short and char arguments arrive as int, so they are read as int and cut down
                // here: 300 with %hhu prints 44, and 40000 with %hd prints -25536.
                int value = va_arg(args, int);
                if (len == Len::H)
                    value = isSigned ? static_cast<short>(value) : static_cast<unsigned short>(value);
                else if (len == Len::Hh)
                    value = isSigned ? static_cast<signed char>(value) : static_cast<unsigned char>(value);
                directive.push_back(static_cast<char>(conv));
                text = isSigned ? FormatOne(directive, value)
                                : FormatOne(directive, static_cast<unsigned>(value));
                break;
            }
            }
            out += ToWide(text);
            break;
        }
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
        case u'a':
        case u'A': {
            std::string text;
            if (len == Len::BigL) {
                directive += "L";
                directive.push_back(static_cast<char>(conv));
                text = FormatOne(directive, va_arg(args, long double));
            } else {
                directive.push_back(static_cast<char>(conv));
                // A float is promoted to double by the call, so one read serves both. Flags, width
                // and precision are already in the directive: "%08.3f" with 3.14159 gives
                // "0003.142".
                text = FormatOne(directive, va_arg(args, double));
            }
            out += ToWide(text);
            break;
        }
        case u'p': {
            directive.push_back('p');
            out += ToWide(FormatOne(directive, va_arg(args, void*)));
            break;
        }
        default:
            // Unknown conversions are copied as they stand and take no argument.
            out.append(start, p);
            break;
        }
    }
    va_end(args);
    return out;
}

// Accepts decimal digits with an optional minus, or hexadecimal after "0x". In "0x1F" the x
// switches the base to 16, then 1 and 15 give 1 * 16 + 15 = 31. Spaces, a plus sign or trailing
// text make it fail.
bool StringToInt(const std::u16string& text, int& out) {
    out = 0;
    if (text.empty())
        return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == u'-') {
        negative = true;
        i = 1;
    }
    uint32_t value = 0;
    uint32_t base = 10;
    for (; i < text.size(); ++i) {
        char16_t c = text[i];
        uint32_t digit;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (base == 16 && c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10;
        } else if (base == 16 && c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10;
        } else if ((c == u'x' || c == u'X') && i == 1 && value == 0 && base == 10) {
            // The x counts only at index 1 with nothing but zero read so far, so "1x2" is
            // rejected.
            base = 16;
            continue;
        } else {
            out = 0;
            return false;
        }
        value = value * base + digit; // wraps like a 32-bit register on overflow
    }
    // Negating as unsigned avoids signed overflow: "-2147483648" yields the smallest int.
    if (negative)
        value = 0u - value;
    out = static_cast<int>(value);
    return true;
}

// Reads an optional minus, digits and at most one point. The point is '.' in every locale, and
// exponents, spaces and a plus sign are rejected. "-2.5" builds 2, adds 5 * 0.1 and is negated at
// the end.
bool StringToDouble(const std::u16string& text, double& out) {
    out = 0.0;
    if (text.empty())
        return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == u'-') {
        negative = true;
        i = 1;
    }
    double value = 0.0;
    bool afterPoint = false;
    double scale = 0.1;
    for (; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'0' && c <= u'9') {
            if (afterPoint) {
                // Each digit after the point weighs a tenth of the one before it.
                value += (c - u'0') * scale;
                scale *= 0.1;
            } else {
                value = value * 10.0 + (c - u'0');
            }
        } else if (c == u'.' && !afterPoint) {
            // A second point no longer matches this branch and falls through to the failure below.
            afterPoint = true;
        } else {
            out = 0.0;
            return false;
        }
    }
    out = negative ? -value : value;
    return true;
}

// Appends to out without clearing it, so a caller can collect parts from several texts. Each
// character of delimiters separates on its own, and runs of them produce no empty parts: "a,;b"
// with ",;" gives "a" and "b".
void SplitString(const std::u16string& text, std::vector<std::u16string>& out,
                 const std::u16string& delimiters) {
    if (delimiters.empty()) {
        // Words separated by white space, as a wide stream reads them.
        size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i])))
                ++i;
            size_t begin = i;
            while (i < text.size() && !std::iswspace(static_cast<wint_t>(text[i])))
                ++i;
            // Trailing white space leaves an empty range at the end, which is not added.
            if (i > begin)
                out.push_back(text.substr(begin, i - begin));
        }
        return;
    }
    size_t pos = 0;
    while (pos < text.size()) {
        size_t begin = text.find_first_not_of(delimiters, pos);
        // Only delimiters are left, so there is no further part.
        if (begin == std::u16string::npos)
            break;
        size_t end = text.find_first_of(delimiters, begin);
        // The last part has no delimiter after it and runs to the end of the text.
        if (end == std::u16string::npos) {
            out.push_back(text.substr(begin));
            break;
        }
        out.push_back(text.substr(begin, end - begin));
        pos = end + 1;
    }
}
