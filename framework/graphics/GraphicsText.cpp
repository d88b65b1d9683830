// Text through the current font's engine text face: single strings culled against the clip,
// strings with colour codes and alignment, and word-wrapped text in a column or rectangle.
#include <algorithm>
#include <vector>

#include "engine/text/ZTextFace.h"
#include "framework/fonts/RubaFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/StringUtils.h"

namespace Ruba {

namespace {

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return 0; // anything else counts as 0
}

// The colour of the eight-character code starting at the caret at position i: six hex
// digits, or "oldclr" for the old colour; an "o" starting anything else gives black.
uint32_t decodeColorCode(const std::u16string& text, size_t i, uint32_t oldColor) {
    // Six characters after the caret are read without a range check, so the caller must make sure
    // the whole code is present. The eighth character is not examined.
    if (text[i + 1] == u'o')
        return text.compare(i + 1, 6, u"oldclr") == 0 ? oldColor & 0x00FFFFFFu : 0u;
    uint32_t rgb = 0;
    // The first digit ends up highest: FF8000 gives 0xFF8000. Alpha is not part of the result.
    for (size_t k = 1; k <= 6; ++k)
        rgb = rgb << 4 | static_cast<uint32_t>(hexDigit(text[i + k]));
    return rgb;
}

// Uses the same numbers as WriteStringEx: 0 centres, 1 aligns right, and anything else, such as
// -1, aligns left.
int faceAlignment(int justification) {
    switch (justification) {
    case 0:
        return ZTextFace::kAlignCentered;
    case 1:
        return ZTextFace::kAlignRight;
    default:
        return ZTextFace::kAlignLeft;
    }
}

} // namespace

void Graphics::setTextColors(ZTextFace* face) {
    face->setTextColor(static_cast<float>(mColor.red) / 255.0f, static_cast<float>(mColor.green) / 255.0f,
                       static_cast<float>(mColor.blue) / 255.0f, static_cast<float>(mColor.alpha) / 255.0f);
    // The numbering is reversed here: additive draw mode 1 becomes blend mode 0, and every other
    // draw mode becomes 1.
    face->setBlendMode(mDrawMode != 1 ? 1 : 0);
}

// Returns null when there is no font or its glyph pages give no face; PrepareDraw has not run in
// that case. The colours are set on each call, so a changed mColor takes effect with the next
// string.
ZTextFace* Graphics::prepareText() {
    ZTextFace* face = mFont != nullptr ? mFont->LoadGlyphPages() : nullptr;
    if (face == nullptr)
        return nullptr;
    PrepareDraw();
    setTextColors(face);
    return face;
}

void Graphics::DrawString(const std::u16string& text, int x, int y) {
    if (mFont == nullptr || text.empty())
        return;
    ZTextFace* face = prepareText();
    if (face == nullptr)
        return;
    // Only whole strings are culled; the window clip cuts a string partly inside.
    const IntRect bounds(x + static_cast<int>(mTranslateX), y + static_cast<int>(mTranslateY),
                         mFont->StringWidth(text), mFont->GetAscent());
    // The test box uses the translation cut to whole pixels and only the ascent as height. The
    // drawing below keeps the fraction.
    const IntRect visible = IntRect::intersection(bounds, mClipRect);
    if (visible.width <= 0 || visible.height <= 0)
        return;
    face->drawStringF(text.c_str(), static_cast<float>(x) + mTranslateX, static_cast<float>(y) + mTranslateY,
                      0.0f, 1.0f, ZTextFace::kEncodingUtf16);
}

void Graphics::DrawStringInRect(const std::u16string& text, int x, int y) {
    if (mFont == nullptr || text.empty())
        return;
    ZTextFace* face = prepareText();
    if (face == nullptr)
        return;
    const IntRect bounds(x + static_cast<int>(mTranslateX), y + static_cast<int>(mTranslateY),
                         mFont->StringWidth(text), mFont->GetLineHeight());
    const IntRect visible = IntRect::intersection(bounds, mClipRect);
    // Passes on the right and bottom of the visible part as limits, while the text still starts at
    // its own x and y. There is no early return for an empty intersection, as there is in
    // DrawString.
    face->drawStringWithCallbackF(
        text.c_str(), static_cast<float>(x) + mTranslateX, static_cast<float>(y) + mTranslateY,
        static_cast<float>(visible.x + visible.width), static_cast<float>(visible.y + visible.height), 0.0f,
        0.0f, 0.0f, -1, nullptr, nullptr, ZTextFace::kEncodingUtf16);
}

// Cuts the text into runs at the colour codes, draws each with DrawString and returns their total
// width. With draw false it only measures and leaves the colour alone; when drawing, the colour of
// the last code remains set on return.
int Graphics::WriteStringEx(const std::u16string& text, int x, int y, int width, int justification, bool draw,
                            int first, int length, uint32_t oldColor) {
    if (mFont == nullptr)
        return 0;
    PrepareDraw();
    // 0xFFFFFFFF stands for the current colour. It is read before any code changes mColor, so
    // "oldclr" returns to the colour at entry.
    if (oldColor == 0xFFFFFFFFu)
        oldColor = mColor.ToARGB();
    // Alignment needs the width first, so the method calls itself with draw false, which also
    // stops further recursion. With width 100 and a measured 60, centred text moves by 20 and
    // right-aligned text by 40.
    if (draw && (justification == 0 || justification == 1)) {
        const int measured = WriteStringEx(text, x, y, width, -1, false, first, length, oldColor);
        x += justification == 0 ? (width - measured) / 2 : width - measured;
    }
    const int size = static_cast<int>(std::min<size_t>(text.size(), 0x7FFFFFFF));
    // Added in 64 bits so that a large first plus length cannot overflow. A negative length, or
    // one past the end, means the rest of the text. Code characters count towards length.
    const long long wanted = static_cast<long long>(first) + length;
    const int end = length < 0 || wanted > size ? size : static_cast<int>(wanted);
    // A negative first loses the part before the text: first -2 with length 5 covers characters 0
    // to 2. The inner max keeps the clamp bounds in order when end is negative.
    int i = std::clamp(first, 0, std::max(end, 0));

    std::u16string run;
    int advance = 0;
    while (i < end) {
        const char16_t c = text[static_cast<size_t>(i)];
        if (c != u'^' || !mColorCodes) {
            run.push_back(c);
            ++i;
            continue;
        }
        // A doubled caret puts one plain caret in the run.
        if (i + 1 < end && text[static_cast<size_t>(i) + 1] == u'^') {
            run.push_back(u'^');
            i += 2;
            continue;
        }
        // A code needs all eight of its characters; a caret too near the end stops the text.
        if (i > end - 8)
            break;
        const uint32_t rgb = decodeColorCode(text, static_cast<size_t>(i), oldColor);
        // The finished run must be drawn before the colour changes, since it belongs to the
        // previous colour. The code replaces only the colour; alpha stays.
        if (draw) {
            DrawString(run, x + advance, y);
            SetColor(Color(rgb, mColor.alpha));
        }
        // Codes add no width: the next run starts where the visible text so far ends.
        advance += mFont->StringWidth(run);
        run.clear();
        i += 8;
    }
    // Draws what follows the last code; DrawString ignores an empty run.
    if (draw)
        DrawString(run, x + advance, y);
    return advance + mFont->StringWidth(run);
}

// Switches colour codes on for this call and then restores the flag. The width of -1 is never
// used, because justification -1 needs no alignment.
int Graphics::WriteString(const std::u16string& text, int x, int y, uint32_t oldColor) {
    if (mFont == nullptr)
        return 0;
    PrepareDraw();
    const bool codes = mColorCodes;
    mColorCodes = true;
    const int width = WriteStringEx(text, x, y, -1, -1, true, 0, -1, oldColor);
    mColorCodes = codes;
    return width;
}

// Lays out the text with the face's own wrapping and returns its height, drawing only if asked.
// Measuring still calls PrepareDraw and sets the face's colours.
int Graphics::WriteWordWrapped(const std::u16string& text, int x, int y, int width, int lineSpacing,
                               int justification, bool draw) {
    if (mFont == nullptr)
        return 0;
    PrepareDraw();
    ZTextFace* face = mFont->LoadGlyphPages();
    if (face == nullptr)
        return 0;
    const float savedSpacing = face->getLineSpacing();
    // A lineSpacing of -1 selects the font's line height. The spacing stays on the face, so it
    // must be put back before returning; the early returns above happen before it changes.
    face->setLineSpacing(static_cast<float>(lineSpacing == -1 ? mFont->GetLineHeight() : lineSpacing));
    setTextColors(face);
    const int alignment = faceAlignment(justification);
    const int height = face->getMultilineHeight(text.c_str(), x, x + width, y, alignment, 0.0f, -1.0f);
    if (draw) {
        const IntRect bounds(x + static_cast<int>(mTranslateX), y + static_cast<int>(mTranslateY), width,
                             height);
        // Text cut on the left or top starts at the clip edge. Text wholly outside the clip is
        // not drawn at all: the empty intersection would put it at the target's origin.
        const bool outside =
            bounds.x > mClipRect.x + mClipRect.width || bounds.x + bounds.width < mClipRect.x ||
            bounds.y > mClipRect.y + mClipRect.height || bounds.y + bounds.height < mClipRect.y;
        if (!outside) {
            const IntRect visible = IntRect::intersection(bounds, mClipRect);
            // The column keeps its full width even when its left is cut off, so lines wrap as they
            // did when measured. With x -20, width 100 and a clip from 0, it runs from 0 to 100.
            face->drawMultiline(text.c_str(), visible.x, visible.x + width, visible.y, alignment, 0.0f,
                                -1.0f);
        }
    }
    face->setLineSpacing(savedSpacing);
    // One line height is added to the measured height, so callers comparing heights must allow for
    // it.
    return height + mFont->GetLineHeight();
}

// Drops words from the end until the text fits the rectangle's height, then writes what is left. A
// height of 0 or less sets no limit.
int Graphics::WriteWordWrappedRect(const IntRect& rect, const std::u16string& text, int lineSpacing,
                                   int justification, bool draw) {
    if (mFont == nullptr || rect.width == 0)
        return 0;
    PrepareDraw();
    std::u16string shown = text;
    if (rect.height > 0) {
        int height = GetWordWrappedHeightR(shown, rect, lineSpacing, justification);
        if (height > rect.height) {
            std::vector<std::u16string> words;
            SplitString(text, words, u"");
            // Each pass measures again, since removing a word may not remove a line. The loop also
            // ends when the words run out, even if the height is still too large.
            while (height > rect.height && !words.empty()) {
                // The last word and the one character before it come off the end.
                const size_t cut = words.back().size() + 1;
                // A last word of five characters shortens a 13-character text to 7. The size check
                // stops the unsigned subtraction from wrapping.
                shown.resize(shown.size() > cut ? shown.size() - cut : 0);
                words.pop_back();
                height = GetWordWrappedHeightR(shown, rect, lineSpacing, justification);
            }
        }
    }
    return WriteWordWrapped(shown, rect.x, rect.y, rect.width, lineSpacing, justification, draw);
}

// Position does not affect the height, so 0, 0 will do. The result includes the extra line height
// that WriteWordWrapped adds.
int Graphics::GetWordWrappedHeight(const std::u16string& text, int width, int lineSpacing,
                                   int justification) {
    return WriteWordWrapped(text, 0, 0, width, lineSpacing, justification, false);
}

int Graphics::GetWordWrappedHeightR(const std::u16string& text, const IntRect& rect, int lineSpacing,
                                    int justification) {
    return WriteWordWrapped(text, rect.x, rect.y, rect.width, lineSpacing, justification, false);
}

} // namespace Ruba
