/*
 * Draws or measures text whose caret tags change the colour, on one line or wrapped into a
 * rectangle. The wrapper scans characters to find where a line breaks, then hands the range to the
 * clipped drawer, which shortens it to the character limit and passes it to the single-line
 * drawer. That one cuts the range into pieces of one colour. The graphics object's current colour
 * is shared state: a tag in a drawn line stays in force for the lines after it, until the wrapper
 * restores the starting colour at its end.
 */
#include "game/foundation/ui/ColorTaggedText.h"

#include <algorithm>

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"

namespace {

// The length of a tag: a caret, six digits and the closing character.
constexpr int kTagLength = 8;
// The image font's "no wave" position, passed by every text drawn here.
constexpr float kNoWave = -10.0f;

// Other characters give 0, so a malformed tag still yields a colour instead of an error.
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return 0;
}

// The colour of the tag whose caret is at position, with the given alpha.
Color TagColor(const std::u16string& text, size_t position, const Color& oldColor, int alpha) {
    // Reads up to six characters past the caret, so the caller must first check that a whole tag
    // is left. No hexadecimal digit is an 'o', which makes that letter enough to tell the two
    // forms apart.
    if (text[position + 1] == u'o') {
        if (text.compare(position + 1, 6, u"oldclr") == 0)
            return Color(oldColor.red, oldColor.green, oldColor.blue, alpha);
        return Color(0, 0, 0, alpha);
    }
    // Two digits make one channel, high digit first: "^FF8000^" gives 255, 8 * 16 + 0 = 128, and
    // 0.
    int channels[3];
    for (int c = 0; c < 3; ++c)
        channels[c] = HexDigit(text[position + 1 + static_cast<size_t>(2 * c)]) * 16 +
                      HexDigit(text[position + 2 + static_cast<size_t>(2 * c)]);
    return Color(channels[0], channels[1], channels[2], alpha);
}

// [offset, end) of a range whose negative length, or a length past the end, runs to the end.
size_t RangeEnd(const std::u16string& text, int offset, int length) {
    // The offset must not be negative, since the cast would turn it into a huge number; both
    // callers clamp it first. With 10 characters and offset 4, length 3 ends at 7 and length 20 at
    // 10.
    const size_t size = text.size();
    if (length < 0 || static_cast<size_t>(offset) + static_cast<size_t>(length) > size)
        return size;
    return static_cast<size_t>(offset) + static_cast<size_t>(length);
}

} // namespace

int DrawColorTaggedLine(Ruba::ImageFont& font, Ruba::Graphics& graphics, const std::u16string& text, int x,
                        int y, int width, int justification, bool draw, int offset, int length,
                        std::optional<Color> oldColor) {
    // Taken before any tag is applied, so "^oldclr^" returns to the colour at entry when the
    // caller names none.
    const Color old = oldColor ? *oldColor : graphics.GetColor();
    if (offset < 0)
        offset = 0;
    if (static_cast<size_t>(offset) >= text.size())
        return 0;

    // The width must be known before the first piece is placed, so the function calls itself once
    // to measure, left-justified and without drawing, which also stops further recursion. With a
    // width of 200 and 80 measured, centring moves x by 60 and right alignment by 120.
    if (draw && (justification == kJustifyCentre || justification == kJustifyRight)) {
        const int measured =
            DrawColorTaggedLine(font, graphics, text, x, y, width, kJustifyLeft, false, offset, length, old);
        x += justification == kJustifyCentre ? (width - measured) / 2 : width - measured;
    }

    const size_t end = RangeEnd(text, offset, length);
    std::u16string piece;
    int pen = 0;
    size_t i = static_cast<size_t>(offset);
    while (i < end) {
        const char16_t c = text[i];
        if (c != u'^') {
            piece += c;
            ++i;
            continue;
        }
        // Tested before the tag length, so a doubled caret works even as the last two characters
        // of the range.
        if (i + 1 < end && text[i + 1] == u'^') {
            piece += u'^';
            i += 2;
            continue;
        }
        // Also keeps the reads in TagColor and the jump over the tag inside the range. The piece
        // gathered so far is still drawn below.
        if (end - i < static_cast<size_t>(kTagLength))
            break; // a cut tag ends the line at its caret
        const Color tag = TagColor(text, i, old, graphics.GetColor().alpha);
        // The gathered piece belongs to the colour before the tag, so it has to be drawn before
        // the colour changes.
        if (draw) {
            font.DrawStringAt(graphics, x + pen, y, piece, kNoWave);
            graphics.SetColor(tag);
        }
        // The pen moves on when only measuring too, so both modes return the same width.
        pen += font.StringWidth(piece);
        piece.clear();
        i += kTagLength;
    }
    if (draw)
        font.DrawStringAt(graphics, x + pen, y, piece, kNoWave);
    return pen + font.StringWidth(piece);
}

int DrawColorTaggedLineClipped(Ruba::ImageFont& font, Ruba::Graphics& graphics, const std::u16string& text,
                               int x, int y, int width, int justification, bool draw, int offset, int length,
                               std::optional<Color> oldColor, int limit) {
    if (offset < 0)
        offset = 0;
    const size_t end = RangeEnd(text, offset, length);
    int cut = static_cast<int>(end) - offset;
    // With limit 10, a range from 6 of length 8 is cut to 4 characters, and one from 12 gives -1.
    // Tag characters count toward the limit as well.
    if (offset + cut > limit) {
        cut = limit - offset;
        if (cut <= 0)
            return -1;
    }
    return DrawColorTaggedLine(font, graphics, text, x, y, width, justification, draw, offset, cut, oldColor);
}

int DrawColorTaggedText(Ruba::ImageFont& font, Ruba::Graphics& graphics, const IntRect& rect,
                        const std::u16string& text, int lineSpacing, int justification, int* widest,
                        int limit, int* lastLineWidth) {
    const Color saved = graphics.GetColor();
    const int spacing = lineSpacing == -1 ? font.GetLineSpacing() : lineSpacing;
    const int size = static_cast<int>(text.size());
    if (limit < 0)
        limit = size;

    // The baseline is relative to the rectangle's top; drawRange adds rect.y.
    int baseline = font.GetAscent() - font.GetAscentPadding();
    int indent = lastLineWidth != nullptr ? *lastLineWidth : 0;
    int width = indent;
    char16_t previous = 0;
    int lastBlank = -1;
    int lineStart = 0;
    int widestLine = 0;
    bool ended = false;

    // Lines whose baseline is neither in the clip nor in the line below it are measured only.
    const IntRect& clip = graphics.GetClipRect();
    // The baseline is moved by the vertical translation before it is compared with the clip. With
    // a clip from 0 of height 100 and spacing 20, baselines 0 to 119 are drawn.
    auto visible = [&](int lineBaseline) {
        const int deviceY =
            static_cast<int>(graphics.GetTranslateY() + static_cast<float>(rect.y + lineBaseline));
        return deviceY >= clip.y && deviceY < clip.y + clip.height + spacing;
    };
    // Passes the starting colour as the old one, so "^oldclr^" on a later line does not return to
    // a colour set by an earlier tag.
    auto drawRange = [&](int from, int to) {
        return DrawColorTaggedLineClipped(font, graphics, text, rect.x + indent, rect.y + baseline,
                                          rect.width, justification, visible(baseline), from, to - from,
                                          saved, limit);
    };

    int i = 0;
    while (i < size && !ended) {
        char16_t c = text[static_cast<size_t>(i)];
        if (c == u'^' && i + 1 < size) {
            if (text[static_cast<size_t>(i + 1)] != u'^') {
                // May step past the end of the text, which simply ends the loop; the rest is drawn
                // after it.
                i += 8; // a tag takes no room
                continue;
            }
            ++i; // the second caret of "^^" is the one measured
        }
        // Noted before the width test, so a blank that itself overflows can serve as the break.
        if (c == u' ') {
            lastBlank = i;
        }
        if (c == u'\n') {
            width = rect.width + 1; // a line feed always wraps
            lastBlank = i;
        } else {
            width += font.CharWidthKern(c, previous);
            previous = c;
        }
        // From here on the line is full, and i still stands on the character that did not fit.
        if (width <= rect.width) {
            ++i;
            continue;
        }

        int lineWidth = 0;
        if (lastBlank >= 0) {
            // A line cut off by the limit still takes its room, so the height does not depend
            // on how much of the text shows.
            const int drawn = drawRange(lineStart, lastBlank);
            lineWidth = (drawn > 0 ? drawn : 0) + indent;
            const bool atLineFeed = text[static_cast<size_t>(lastBlank)] == u'\n';
            // Scanning goes back to just after the break, so the word that overflowed is measured
            // again on its new line. Further blanks are skipped there, but after a line feed they
            // stay as indentation.
            i = lastBlank + 1;
            if (!atLineFeed)
                while (i < size && text[static_cast<size_t>(i)] == u' ')
                    ++i;
        } else {
            // Without this, a rectangle narrower than one character would leave i in place and the
            // loop would not end.
            if (i <= lineStart)
                i = lineStart + 1; // at least one character per line
            const int drawn = drawRange(lineStart, i);
            if (drawn == -1) {
                ended = true;
            } else {
                lineWidth = drawn;
                if (lastLineWidth != nullptr)
                    *lastLineWidth = drawn;
            }
        }
        if (ended)
            break;
        widestLine = std::max(widestLine, lineWidth);
        baseline += spacing;
        lineStart = i;
        width = 0;
        // The first character of a line has no neighbour to kern against.
        previous = 0;
        lastBlank = -1;
        indent = 0;
    }

    if (!ended) {
        // What is left after the last wrap fits its line and has not been drawn yet. If nothing is
        // left, a closing line feed still adds an empty line to the height.
        if (lineStart < size) {
            const int drawn = drawRange(lineStart, size);
            if (drawn != -1) {
                widestLine = std::max(widestLine, drawn);
                if (lastLineWidth != nullptr)
                    *lastLineWidth = drawn;
                baseline += spacing;
            }
        } else if (size > 0 && text[static_cast<size_t>(size - 1)] == u'\n') {
            baseline += spacing;
            if (lastLineWidth != nullptr)
                *lastLineWidth = 0;
        }
    }

    graphics.SetColor(saved);
    if (widest != nullptr)
        *widest = widestLine;
    // The baseline has gone one spacing past the last line, so that is taken back. With a first
    // baseline of 18, spacing 24 and descent 5, two lines leave it at 66 and return 47, which is
    // 42 + 5.
    return baseline + font.GetDescent() - spacing;
}
