#pragma once
// String helpers shared by the framework and the game: 8-bit strings are single-byte text,
// wide strings are UTF-16.
#include <string>
#include <vector>

// Each byte becomes one character (no code page).
std::u16string ToWide(const std::string& text);
std::u16string WidenString(const std::string& text);

// Characters up to U+00FF become one byte each; any character above that makes the whole
// result empty, as the single-byte "C" locale cannot represent it.
std::string ToNarrow(const std::u16string& text);

std::string ToLowerCase(const std::string& text);
std::string LowerCaseCopy(const std::string& text);
std::u16string ToUpperCaseW(const std::u16string& text);
std::u16string UpperCaseCopyW(const std::u16string& text);
std::u16string ToLowerCaseW(const std::u16string& text);
std::u16string LowerCaseCopyW(const std::u16string& text);
// Names used by the properties files for the same wide conversions.
inline std::u16string ToUpperWide(const std::u16string& text) {
    return ToUpperCaseW(text);
}
inline std::u16string ToLowerWide(const std::u16string& text) {
    return ToLowerCaseW(text);
}

#if defined(__GNUC__)
#define RUBA_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define RUBA_PRINTF(fmt, args)
#endif

// printf-style formatting; the whole result is always produced.
std::string FormatString(const char* format, ...) RUBA_PRINTF(1, 2);

// printf-style formatting of a wide format. Conversions follow the desktop wide-printf
// rules: %s, %ls and %ws take a wide (const char16_t*) string, %hs and %S an 8-bit one;
// %c, %lc and %wc take a wide character, %hc and %C an 8-bit one; the numeric conversions
// are those of printf.
std::u16string FormatWideString(const char16_t* format, ...);

// Decimal, or hexadecimal after "0x"; an optional leading '-'. False (output 0) on any
// other character or an empty text.
bool StringToInt(const std::u16string& text, int& out);
// Optional '-', digits, optionally one '.' and digits; no exponent.
bool StringToDouble(const std::u16string& text, double& out);

// Appends the pieces of the text between delimiters (white-space separated words when the
// delimiter set is empty). Runs of delimiters give no empty pieces.
void SplitString(const std::u16string& text, std::vector<std::u16string>& out,
                 const std::u16string& delimiters);
