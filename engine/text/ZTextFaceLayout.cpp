// Word-wrapping layout behind the multi-line operations of every face: splits the text into lines at
// newlines, wraps each line into segments that fit the box, aligns or justifies them and then draws,
// measures or hit-tests each segment through the face's single-line operations.
#include "engine/text/ZPenRounding.h"
#include "engine/text/ZTextFace.h"

#include <vector>

namespace {

constexpr int kSpace = 32;
constexpr int kNewline = 10;
constexpr int kByteOrderMark = 0xFEFF;

// Characters from this range (CJK and the like) allow a break before any later character of the line.
bool startsBreakAnywhere(int c) {
    return c >= 0x1000 && c <= 0xFFFF && c != kByteOrderMark;
}

struct Segment {
    int start = 0;     // first character, index into the line
    int end = 0;       // one past the last character
    int nextStart = 0; // where the next segment of the line begins
};

// Finds the next segment of line starting at start, at most width wide where a break allows it.
// breakAnywhere is the line's state and may be switched on by the characters walked.
Segment wrapSegment(ZTextFace& face, const std::vector<int32_t>& line, int start, float width, float spacing,
                    bool keepSpaces, bool& breakAnywhere) {
    const int length = static_cast<int>(line.size());
    float segmentWidth = start < length ? -face.getCharExtraAdvance(line[start]) : 0.0f;
    int lastBreak = -1;
    int i = start;
    for (; i < length; ++i) {
        if (segmentWidth > width) {
            break;
        }
        const int c = line[i];
        if (c == kSpace || breakAnywhere) {
            lastBreak = i;
        }
        if (startsBreakAnywhere(c)) {
            breakAnywhere = true;
        }
        segmentWidth += face.getCharWidth(c, spacing);
    }
    // Everything fits, or no break was found among the characters that fit: the rest of the line
    // is one segment, so an unbreakable run wider than the box stays on one line with what
    // follows it.
    const int breakAt = (i == length && segmentWidth <= width) || lastBreak < 0 ? length : lastBreak;

    Segment segment;
    segment.start = start;
    segment.end = breakAt;
    segment.nextStart = breakAt;
    if (!keepSpaces) {
        while (segment.nextStart < length && line[segment.nextStart] == kSpace) {
            ++segment.nextStart;
        }
    }
    // A segment takes at least one character, or the wrapping would never move on.
    if (breakAt == start && segment.nextStart == start && start < length) {
        segment.end = segment.nextStart = start + 1;
    }
    if (!keepSpaces) {
        while (segment.end > start && line[segment.end - 1] == kSpace) {
            --segment.end;
        }
    }
    return segment;
}

// The character index relative to the segment when it lies in it; the position after the line's last
// segment counts as one more character. -1 otherwise.
int relativeIndex(int charIndex, int lineStart, const Segment& segment, bool lastOfLine) {
    if (charIndex < 0) {
        return -1;
    }
    const int relative = charIndex - lineStart - segment.start;
    const int count = segment.end - segment.start;
    if (relative >= 0 && (relative < count || (relative == count && lastOfLine))) {
        return relative;
    }
    return -1;
}

} // namespace

float ZTextFace::layoutMultiline(ZTextFace& face, int encoding, const void* text, float left, float top,
                                 float right, float bottom, int alignment, float xOffset, float yOffset,
                                 float spacing, float lineHeight, float lineSpacing, int mode,
                                 LayoutQuery* query) {
    LayoutQuery unused;
    LayoutQuery& q = query != nullptr ? *query : unused;
    const float width = right - left;
    const bool justified = alignment == kAlignJustified || alignment == kAlignJustifiedAnywhere ||
                           alignment == kAlignJustifiedKeepSpaces;
    const bool keepSpaces = alignment == kAlignJustifiedKeepSpaces;
    float penY = top;
    float widest = 0.0f;
    q.found = false;
    q.hitIndex = -1;

    std::vector<int32_t> line;
    std::vector<int32_t> segmentText; // the segment as zero-terminated UTF-32
    line.reserve(64);
    int position = 0;
    int decoded = 0; // characters decoded so far: the index of the next one
    bool textEnded = text == nullptr;

    for (;;) {
        // Next line: up to a newline or the end of the text, without control characters and signatures.
        line.clear();
        const int lineStart = decoded;
        while (!textEnded) {
            const int c = decodeChar(encoding, text, position, true);
            if (c == 0) {
                textEnded = true;
                break;
            }
            ++decoded;
            if (c == kNewline) {
                break;
            }
            if (c < kSpace || c == kByteOrderMark) {
                continue;
            }
            if (static_cast<int>(line.size()) < kMaxLineChars) {
                line.push_back(c);
            }
        }
        const int length = static_cast<int>(line.size());
        bool breakAnywhere = alignment == kAlignJustifiedAnywhere || alignment == kAlignJustifiedKeepSpaces;

        int start = 0;
        do {
            const Segment segment = wrapSegment(face, line, start, width, spacing, keepSpaces, breakAnywhere);
            const bool lastOfLine = segment.nextStart >= length;
            segmentText.assign(line.begin() + segment.start, line.begin() + segment.end);
            segmentText.push_back(0);
            const void* segmentUnits = segmentText.data();
            const int count = segment.end - segment.start;

            const float natural = face.getStringWidth(segmentUnits, spacing, 1.0f, kEncodingUtf32);
            float letterSpacing = 0.0f;
            float wordSpacing = 0.0f;
            if (justified && !lastOfLine) {
                if (breakAnywhere) {
                    if (count > 1) {
                        letterSpacing = (width - natural) / static_cast<float>(count - 1);
                    }
                } else {
                    int spaces = 0;
                    for (int k = segment.start; k < segment.end; ++k) {
                        spaces += line[k] == kSpace ? 1 : 0;
                    }
                    if (spaces > 0) {
                        wordSpacing = (width - natural) / static_cast<float>(spaces);
                    }
                }
            }
            if (mode != kLayoutHeight) {
                face.setWordSpacing(wordSpacing);
                // Right and centred lines carry no letter spacing, so their width is the natural one.
                float x = left;
                if (alignment == kAlignRight) {
                    x = right - natural;
                } else if (alignment == kAlignCentered) {
                    x = left + (width - natural) * 0.5f;
                }
                if (natural > widest) {
                    widest = natural;
                }
                const int drawX = static_cast<int>(ZPenRounding::halfUp(x));
                const float lineSpacingTotal = spacing + letterSpacing;
                const int lineTop = static_cast<int>(penY);

                if (mode == kLayoutDraw) {
                    if (count > 0) {
                        face.drawString(segmentUnits, drawX, lineTop, lineSpacingTotal, kEncodingUtf32);
                    }
                } else if (mode == kLayoutDrawWithCallback) {
                    const float t = static_cast<float>(lineTop) + yOffset;
                    if (top <= t + lineHeight && t < bottom) {
                        const int clipLeft = static_cast<int>(x);
                        face.drawStringWithCallback(
                            segmentUnits, clipLeft, static_cast<int>(top), static_cast<int>(right),
                            static_cast<int>(bottom), drawX - clipLeft + static_cast<int>(xOffset),
                            static_cast<int>(t - top), lineSpacingTotal,
                            relativeIndex(q.charIndex, lineStart, segment, lastOfLine), q.callback, q.user,
                            kEncodingUtf32);
                    }
                } else if (mode == kLayoutCharPosition) {
                    // Measured from where the segment is drawn, so the caret follows the alignment.
                    const int relative = relativeIndex(q.charIndex, lineStart, segment, lastOfLine);
                    float x1 = 0.0f;
                    float x2 = 0.0f;
                    if (relative >= 0 &&
                        face.getCharPositionF(segmentUnits, static_cast<float>(drawX), right, xOffset,
                                              lineSpacingTotal, relative, x1, x2, kEncodingUtf32)) {
                        q.found = true;
                        q.x1 = x1;
                        q.x2 = x2;
                        q.y1 = static_cast<float>(lineTop - static_cast<int>(top)) + yOffset;
                        q.y2 = q.y1 + lineHeight;
                    }
                } else if (mode == kLayoutCharIndexAt) {
                    const float t = static_cast<float>(lineTop - static_cast<int>(top)) + yOffset;
                    if (q.pointY >= t && q.pointY < t + lineHeight + lineSpacing) {
                        const int hit =
                            face.getCharIndexAtF(segmentUnits, static_cast<float>(drawX), right, xOffset,
                                                 lineSpacingTotal, q.pointX, true, kEncodingUtf32);
                        q.hitIndex = hit < 0 ? -1 : hit + lineStart + segment.start;
                        face.setWordSpacing(0.0f);
                        return static_cast<float>(q.hitIndex);
                    }
                }
            }
            penY += lineHeight + lineSpacing;
            start = segment.nextStart;
        } while (start < length);

        if (textEnded) {
            break;
        }
    }

    face.setWordSpacing(0.0f);
    if (mode == kLayoutWidth) {
        return widest;
    }
    return penY - lineSpacing;
}
