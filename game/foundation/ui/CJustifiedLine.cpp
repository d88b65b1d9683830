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
    if (words.size() >= 2)
        gap = (targetWidth - static_cast<float>(totalWidth)) / static_cast<float>(words.size() - 1);
    // A line of few or long words would be spread with holes wider than the words around them
    // (narrow bubbles and captions): such a line is set as it stands instead. Lines that need
    // at most one more blank between words are still filled to the width.
    if (gap > static_cast<float>(font.StringWidth(u" ")))
        gap = 0.0f;
}

int CJustifiedLine::CountCharacters() const {
    size_t count = 0;
    for (const std::u16string& word : words)
        count += word.size();
    return static_cast<int>(count);
}
