#pragma once
// One laid-out line of typewriter text: its words, each but the last with one blank after
// it, and the gap added after each word so that the line fills its width. A line that ended
// with a line feed, and the last line of a text, are not stretched.
#include <string>
#include <vector>

namespace Ruba {
class ImageFont;
}

class CJustifiedLine {
public:
    // A final line feed becomes a blank and marks the line as ending with a break.
    CJustifiedLine(const std::u16string& line, Ruba::ImageFont& font, int width);

    int CountCharacters() const;

    std::u16string text;
    int totalWidth = 0; // the words' widths summed
    std::vector<std::u16string> words;
    float gap = 0.0f;
    float targetWidth = 0.0f;
    bool endsWithBreak = false;
};
