/*
 * Splits a line into words, sums their widths with the added blanks, and shares the remaining
 * width among the gaps.
 */
#include "game/foundation/ui/CJustifiedLine.h"

#include "framework/fonts/ImageFont.h"
#include "game/foundation/texts/TextSplitting.h"

CJustifiedLine::CJustifiedLine(const std::u16string& line, Ruba::ImageFont& font, int width)
    : text(line), targetWidth(static_cast<float>(width)) {
    if (!text.empty() && text.back() == u'\n') {
        text.back() = u' ';
        endsWithBreak = true;
    }
    SplitWideWords(text, words);
    for (size_t i = 0; i + 1 < words.size(); ++i)
        words[i] += u' ';
    for (const std::u16string& word : words)
        totalWidth += font.StringWidth(word);
    // Three words totalling 170 in a width of 200 give 15 per gap; a single word keeps 0, avoiding
    // division by zero.
    if (words.size() >= 2)
        gap = (targetWidth - static_cast<float>(totalWidth)) / static_cast<float>(words.size() - 1);
}

int CJustifiedLine::CountCharacters() const {
    size_t count = 0;
    for (const std::u16string& word : words)
        count += word.size();
    return static_cast<int>(count);
}
