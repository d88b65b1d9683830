/*
 * Breaks a text into lines and draws the leading share of its characters, so that a rising
 * percentage makes it appear bit by bit. Words are gathered into lines, the lines become
 * CJustifiedLine objects in one kept record, and drawing walks them with a character budget that
 * each line lowers. A changed text, font, size, scale or width rebuilds the whole record.
 * Splitting finds the next start by adding the length of the line just made, so that length must
 * match what the line took from the text.
 */
#include "game/foundation/ui/TypewriterText.h"

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"

namespace {

constexpr float kTypewriterNoWave = -10.0f;
// Characters past the shown part that still show, fading.
constexpr int kFadeCharacters = 10;

// The last layout and everything it depends on.
struct TypewriterCache {
    bool valid = false;
    std::u16string text;
    const Ruba::ImageFont* font = nullptr;
    int pointSize = 0;
    double scale = 0.0;
    int width = 0;
    std::vector<CJustifiedLine> lines;
    // The sum over all lines, of which the percentage is taken.
    int characters = 0;
};

TypewriterCache& Cache() {
    static TypewriterCache cache;
    return cache;
}

// The longest start of the word that fits the width; at least one character.
std::u16string FittingPart(const std::u16string& word, Ruba::ImageFont& font, int width) {
    // Starting at one, even when that character is too wide, makes SplitTextToLines move forward
    // on every cut.
    size_t length = 1;
    while (length < word.size() && font.StringWidth(word.substr(0, length + 1)) <= width)
        ++length;
    return word.substr(0, length);
}

} // namespace

std::u16string GetNextWordW(const std::u16string& text, size_t start) {
    std::u16string word;
    bool onlyBlanks = true;
    for (size_t i = start; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\n') {
            word += c;
            return word;
        }
        if (c == u' ') {
            if (!onlyBlanks)
                return word;
            // TakeLineOfWords has already added the first blank after a word, so a start inside a
            // run must look back as well as ahead. In "ab  cd" the call from index 3 returns "
            // cd", which keeps both blanks.
            const bool nextBlank = i + 1 < text.size() && text[i + 1] == u' ';
            const bool previousBlank = i > 0 && text[i - 1] == u' ';
            if (nextBlank || previousBlank)
                word += c;
            continue;
        }
        onlyBlanks = false;
        word += c;
    }
    return word;
}

std::u16string TakeLineOfWords(const std::u16string& text, size_t start, Ruba::ImageFont& font, int width) {
    std::u16string line;
    for (;;) {
        const std::u16string remembered = line;
        // The line's length doubles as the count of characters used, so the search goes on right
        // behind the blank added below.
        const std::u16string word = GetNextWordW(text, start + line.size());
        if (word.empty())
            return line; // only a dropped blank was left
        line += word;
        const bool lineBreak = line.back() == u'\n';
        const int lineWidth = font.StringWidth(line);
        // The width is tested before the line feed, so a word that ends in one but does not fit
        // moves to the next line together with it.
        if (lineWidth > width) {
            if (!remembered.empty())
                return remembered;
            // The word alone is wider than the line: it is cut, so that the rest of the text
            // is still laid out.
            return FittingPart(word, font, width);
        }
        if (lineBreak)
            return line;
        // An exactly full line still takes the blank, so that the next start lies past it.
        line += u' ';
        if (lineWidth == width)
            return line;
        if (start + line.size() >= text.size())
            return line;
    }
}

std::vector<std::u16string> SplitTextToLines(const std::u16string& text, Ruba::ImageFont& font, int width) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (start < text.size()) {
        std::u16string line = TakeLineOfWords(text, start, font, width);
        // Here nothing but a dropped blank remained; start would not move and the loop would not
        // end.
        if (line.empty())
            break;
        start += line.size();
        lines.push_back(std::move(line));
    }
    return lines;
}

int DrawJustifiedLine(Ruba::Graphics& graphics, const CJustifiedLine& line, int x, int y,
                      Ruba::ImageFont& font, int charactersLeft) {
    Color color = graphics.GetColor();
    const int baseAlpha = color.alpha;
    const float gap = line.endsWithBreak ? 0.0f : line.gap;
    float pen = 0.0f;
    int j = 0;
    for (const std::u16string& word : line.words) {
        for (size_t k = 0; k < word.size(); ++k, ++j) {
            if (j > charactersLeft) {
                // The break leaves only this word; j stays past the limit, so later words stop at
                // their first character.
                if (j > charactersLeft + kFadeCharacters)
                    break;
                // With a base alpha of 200 and charactersLeft 5, character 8 is three past and
                // gets 200 - 3 * 200 / 10 = 140; character 15 gets 0.
                color.alpha = baseAlpha - ((j - charactersLeft) * baseAlpha) / kFadeCharacters;
                graphics.SetColor(color);
            }
            // Each position is measured from the word's start and cut to a whole pixel only at the
            // draw, so rounding does not add up along the line.
            const float at =
                static_cast<float>(x) + pen + static_cast<float>(font.StringWidth(word.substr(0, k)));
            font.DrawStringAt(graphics, static_cast<int>(at), y, std::u16string(1, word[k]),
                              kTypewriterNoWave);
        }
        pen += static_cast<float>(font.StringWidth(word)) + gap;
    }
    return line.CountCharacters();
}

int DrawCachedWrappedText(Ruba::Graphics* graphics, const std::u16string& text, int x, int y, int lineStep,
                          int width, Ruba::ImageFont& font, float percent) {
    TypewriterCache& cache = Cache();
    // The font is compared by address, so size and scale are checked beside it to notice a font
    // object changed in place.
    const bool same = cache.valid && cache.text == text && cache.font == &font &&
                      cache.pointSize == font.GetPointSize() && cache.scale == font.GetScale() &&
                      cache.width == width;
    if (!same) {
        // The reset also empties lines and sets characters back to 0, which the loops below add
        // to.
        cache = TypewriterCache();
        cache.valid = true;
        cache.text = text;
        cache.font = &font;
        cache.pointSize = font.GetPointSize();
        cache.scale = font.GetScale();
        cache.width = width;
        for (const std::u16string& line : SplitTextToLines(text, font, width))
            cache.lines.emplace_back(line, font, width);
        // The last line is drawn without the gap, as if a line feed ended it.
        if (!cache.lines.empty())
            cache.lines.back().endsWithBreak = true;
        for (const CJustifiedLine& line : cache.lines)
            cache.characters += line.CountCharacters();
    }

    // Without graphics the call only counts lines, and the layout it leaves can serve the next
    // drawing call.
    if (graphics != nullptr) {
        // 60 characters at 50 percent give 30; after a first line of 20 the second gets 10. Once
        // negative, the budget carries the fade on into the next line.
        int shown = static_cast<int>(static_cast<float>(cache.characters) * percent / 100.0f);
        for (const CJustifiedLine& line : cache.lines) {
            shown -= DrawJustifiedLine(*graphics, line, x, y, font, shown);
            y += lineStep;
        }
    }
    return static_cast<int>(cache.lines.size());
}

void ClearTypewriterCache() {
    Cache() = TypewriterCache();
}
