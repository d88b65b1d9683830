#pragma once
// Typewriter text: word-wrapped, fully justified lines of which only a share of the
// characters shows, the ten characters just past the shown part fading out. The layout of the
// last text drawn is kept and reused while the same text is drawn again with the same font
// and width, so the words are measured once and every frame only draws.
//
// Main thread only: the kept layout is one process-wide record.
#include <string>
#include <vector>

#include "game/foundation/ui/CJustifiedLine.h"

namespace Ruba {
class Graphics;
class ImageFont;
} // namespace Ruba

// The next word from start: a line feed ends it (and belongs to it); a blank ends it once it
// has other characters. Leading blanks are dropped when single and kept when two or more stand
// together, so a run of blanks leads the next word.
std::u16string GetNextWordW(const std::u16string& text, size_t start);

// As many whole words from start as fit in the width, with a blank after each; a line feed
// ends the line after its word. A word wider than the whole width is cut: the line is as much
// of it as fits (at least one character) and the rest starts the next line.
std::u16string TakeLineOfWords(const std::u16string& text, size_t start, Ruba::ImageFont& font, int width);

// The lines of the whole text, each no wider than the width (but for single characters
// wider than it).
std::vector<std::u16string> SplitTextToLines(const std::u16string& text, Ruba::ImageFont& font, int width);

// Draws the line's characters one by one from (x, y), spreading the words by the line's gap
// (none after a break). Characters up to charactersLeft keep the drawing colour's alpha a0;
// each one past it loses a tenth of a0 more, and characters more than ten past it are not
// drawn. The drawing colour keeps the last alpha set. Returns the line's character count.
int DrawJustifiedLine(Ruba::Graphics& graphics, const CJustifiedLine& line, int x, int y,
                      Ruba::ImageFont& font, int charactersLeft);

// Lays the text out in lines of the width (reusing the kept layout when text, font and width
// are those of the last call), and with graphics draws the first percent of its characters
// line after line from (x, y), lineStep apart. Returns the number of lines.
int DrawCachedWrappedText(Ruba::Graphics* graphics, const std::u16string& text, int x, int y, int lineStep,
                          int width, Ruba::ImageFont& font, float percent);

// Forgets the kept layout (a font is going away, or a test starts afresh).
void ClearTypewriterCache();
