#pragma once
// Texts drawn with an image font in which tags switch the drawing colour in mid-line:
//   "^RRGGBB^"  the colour becomes RR GG BB (hexadecimal; any other character in a digit
//               place counts as 0), keeping the drawing colour's alpha; the eighth character
//               closes the tag and is not looked at;
//   "^oldclr^"  back to the old colour (the colour the text started with); a tag that starts
//               with 'o' but is not "oldclr" gives black;
//   "^^"        one caret.
// A caret with fewer than eight characters left in the drawn range ends the line there.
#include <optional>
#include <string>

#include "framework/math/Color.h"
#include "framework/math/IntRect.h"

namespace Ruba {
class Graphics;
class ImageFont;
} // namespace Ruba

// Justifications: centred in the width, right-aligned to its end, or from x.
constexpr int kJustifyCentre = 0;
constexpr int kJustifyRight = 1;
constexpr int kJustifyLeft = -1;

// Draws (or only measures, when draw is false) the characters offset .. offset + length - 1
// on one line at (x, y) and returns their width in pixels. A negative length, or one past
// the end, runs to the end of the text. The old colour defaults to the drawing colour.
int DrawColorTaggedLine(Ruba::ImageFont& font, Ruba::Graphics& graphics, const std::u16string& text, int x,
                        int y, int width, int justification, bool draw, int offset, int length,
                        std::optional<Color> oldColor = std::nullopt);

// As DrawColorTaggedLine, drawing nothing at or past the character limit: -1 when nothing of
// the range lies below it.
int DrawColorTaggedLineClipped(Ruba::ImageFont& font, Ruba::Graphics& graphics, const std::u16string& text,
                               int x, int y, int width, int justification, bool draw, int offset, int length,
                               std::optional<Color> oldColor, int limit);

// Word-wraps the text into the rectangle's width and draws it line after line from the
// rectangle's top-left, only the lines whose baseline lies within the clip (and one line
// below it). A line feed always starts a new line; a word with no blank before it in its
// line is cut where it no longer fits. Line spacing -1 takes the font's; a negative limit
// draws the whole text. widest receives the widest line drawn; lastLineWidth, when given,
// indents the first line and receives the width of the last. Returns the height used.
int DrawColorTaggedText(Ruba::ImageFont& font, Ruba::Graphics& graphics, const IntRect& rect,
                        const std::u16string& text, int lineSpacing = -1, int justification = kJustifyLeft,
                        int* widest = nullptr, int limit = -1, int* lastLineWidth = nullptr);
