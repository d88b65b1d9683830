#pragma once
// Numbers read from game files with the C library's atoi and atof rules: leading white space
// skipped, an optional sign, the digits up to the first other character, 0 when there are
// none. Values outside the target type are held at its nearest end instead of overflowing,
// and a "nan" word reads as 0, so file text can never produce undefined arithmetic.
#include <string>

int AtoI(const char* text);
int AtoI(const std::string& text);
float AtoF(const char* text);
float AtoF(const std::string& text);
// The wide-character atoi (16-bit text).
int AtoIW(const std::u16string& text);
