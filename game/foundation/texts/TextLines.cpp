/*
 * Reads one non-empty line at a time from a byte file, a string in memory or a CWideTextFile. The
 * three public readers differ only in the next() they pass to ReadLine and in whether carriage
 * returns are dropped; the line rules live in that one template.
 */
#include "game/foundation/texts/TextLines.h"

#include "game/foundation/texts/CWideTextFile.h"

namespace {

// The shared rules; next() gives a character or -1 at the end.
template <class String, class Next> String ReadLine(Next next, bool dropCarriageReturn) {
    String line;
    for (int c = next(); c >= 0; c = next()) {
        if (c == '\n') {
            // A line feed before any content is skipped, which is how blank lines vanish.
            if (!line.empty())
                break;
        } else if (c == 'n' && !line.empty() && line.back() == '\\') {
            // The backslash is already in the line, so it is overwritten and the two characters
            // become one.
            line.back() = '\n';
        } else if (c == '\t') {
            line.append(4, ' ');
        } else if (c == '\r' && dropCarriageReturn) {
            // dropped
        } else {
            line.push_back(static_cast<typename String::value_type>(c));
        }
    }
    return line;
}

} // namespace

std::string ReadTextLine(std::FILE* file) {
    if (!file)
        return std::string();
    return ReadLine<std::string>(
        [file]() {
            // ReadLine stops at any negative value, so EOF is mapped to its -1.
            const int c = std::fgetc(file);
            return c == EOF ? -1 : c;
        },
        true);
}

std::string ReadTextLine(const std::string& text, size_t& position) {
    return ReadLine<std::string>(
        [&text, &position]() {
            if (position >= text.size())
                return -1;
            // Through unsigned char, bytes from 0x80 up stay positive and do not look like the
            // end.
            return static_cast<int>(static_cast<unsigned char>(text[position++]));
        },
        true);
}

std::u16string ReadTextLineW(CWideTextFile& file) {
    return ReadLine<std::u16string>([&file]() { return file.Get(); }, false);
}
