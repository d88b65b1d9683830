#pragma once
// Line readers of the game's text files. Each returns the next non-empty line: blank lines
// vanish, a backslash followed by the letter n becomes a line break inside the line, and a tab
// becomes four blanks. An empty result means the end of the file.
#include <cstdio>
#include <string>

class CWideTextFile;

// Reads bytes; carriage returns are dropped.
std::string ReadTextLine(std::FILE* file);
// The same over text held in memory, from position on; position moves past what was read.
std::string ReadTextLine(const std::string& text, size_t& position);
// Reads 16-bit characters (CR LF already read as LF; a lone carriage return is kept).
std::u16string ReadTextLineW(CWideTextFile& file);
