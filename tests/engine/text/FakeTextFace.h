/*
 * Stands in for a real text face by giving each character a fixed or chosen advance and storing
 * draw calls in a list instead of rendering them. Text is first decoded to code points; measuring,
 * positioning and hit testing then move a pen over them. Tests set the public fields beforehand
 * and read draws afterwards. Integer versions of the position calls convert their arguments and
 * forward to the float versions, so both share one calculation.
 */
#pragma once
// A text face with fixed glyph widths that records what it is asked to draw: lets the shared layout and
// the shared operations be checked without a renderer.
#include "engine/text/ZTextFace.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

class FakeTextFace : public ZTextFace {
public:
    // The fields from charIndex on are filled in only by drawStringWithCallback; other calls leave
    // their defaults.
    struct Draw {
        std::u32string text;
        float x = 0.0f;
        float y = 0.0f;
        float spacing = 0.0f;
        float wordSpacing = 0.0f; // the face's word spacing while drawing
        std::string call;         // which operation drew it
        int charIndex = -1;       // callback drawing: the character handed in
        int xOffset = 0;
        int yOffset = 0;
        int clipLeft = 0;
    };

    static constexpr float kAdvance = 10.0f;
    static constexpr int kHeight = 20;

    std::vector<Draw> draws;
    std::map<int, float> advances; // per-character advances other than kAdvance
    std::map<int, float> extras;   // per-character extra advances (before any but the first character)
    int defaultEncoding = kEncodingUtf8;
    // Makes the face report zero height, no glyphs and no characters; the advances stay as they
    // are.
    bool empty = false;
    float wordSpacing = 0.0f;
    float lineSpacing = 0.0f;

    float advance(int c) const {
        const auto it = advances.find(c);
        return it != advances.end() ? it->second : kAdvance;
    }
    float extra(int c) const {
        const auto it = extras.find(c);
        return it != extras.end() ? it->second : 0.0f;
    }

    // A negative encoding selects defaultEncoding. The limit is tested before the next character
    // is decoded, so 0 gives an empty string, while -1 matches no length and reads up to the
    // terminating zero.
    std::u32string decode(const void* text, int encoding, int limit = -1) {
        std::u32string out;
        const int enc = encoding < 0 ? defaultEncoding : encoding;
        int position = 0;
        for (int c;
             limit != static_cast<int>(out.size()) && (c = decodeChar(enc, text, position, true)) != 0;) {
            out.push_back(static_cast<char32_t>(c));
        }
        return out;
    }

    // Pen travel of a string as drawString walks it (word spacing included).
    float walk(const std::u32string& s, float spacing, bool withWordSpacing) const {
        float pen = 0.0f;
        for (size_t i = 0; i < s.size(); ++i) {
            const int c = static_cast<int>(s[i]);
            // The first character gets no extra advance. With spacing 1 and an extra of 2 for b,
            // "ab" comes to 11 + 13 = 24.
            pen += (i > 0 ? extra(c) : 0.0f) + advance(c) + spacing;
            if (withWordSpacing && c == ' ') {
                pen += wordSpacing;
            }
        }
        return pen;
    }

    int getDefaultEncoding() override { return defaultEncoding; }
    int getHeightPix() override { return empty ? 0 : kHeight; }
    // Word spacing is left out of measured widths, although drawing and character positions
    // include it.
    float getStringWidth(const void* text, float spacing, float scale, int encoding) override {
        return walk(decode(text, encoding), spacing, false) * scale;
    }
    float getPartialStringWidth(const void* text, int count, float spacing, float scale) override {
        return walk(decode(text, kEncodingDefault, count), spacing, false) * scale;
    }
    // A single character has no place in a string, so its extra advance is counted here, unlike
    // for the first character in walk. Code 0 has no width.
    float getCharWidth(int c, float spacing) override {
        return c == 0 ? 0.0f : advance(c) + spacing + extra(c);
    }
    float getCharExtraAdvance(int c) override { return extra(c); }
    void setColor(float, float, float, float) override {}
    void setTextColor(float, float, float, float) override {}
    void setOpacity(float) override {}
    void setBlendMode(int) override {}
    void drawString(const void* text, int x, int y, float spacing, int encoding) override {
        record("drawString", decode(text, encoding), static_cast<float>(x), static_cast<float>(y), spacing);
    }
    void drawStringFromRight(const void* text, int x, int y, float spacing) override {
        record("drawStringFromRight", decode(text, kEncodingDefault), static_cast<float>(x),
               static_cast<float>(y), spacing);
    }
    void drawStringWithCallback(const void* text, int clipLeft, int clipTop, int, int, int xOffset,
                                int yOffset, float spacing, int charIndex, Callback, void*,
                                int encoding) override {
        // The callback is not called; the position is stored as the clip corner plus the offsets.
        record("drawStringWithCallback", decode(text, encoding), static_cast<float>(clipLeft + xOffset),
               static_cast<float>(clipTop + yOffset), spacing);
        // Relies on record having just appended the entry, so back() is this call's own.
        draws.back().charIndex = charIndex;
        draws.back().xOffset = xOffset;
        draws.back().yOffset = yOffset;
        draws.back().clipLeft = clipLeft;
    }
    bool getCharPosition(const void* text, int x, int right, int xOffset, float spacing, int charIndex,
                         int& startX, int& endX, int encoding) override {
        float a = 0.0f;
        float b = 0.0f;
        const bool found = getCharPositionF(text, static_cast<float>(x), static_cast<float>(right),
                                            static_cast<float>(xOffset), spacing, charIndex, a, b, encoding);
        // A found cell has whole-numbered edges already, so these casts lose nothing then.
        startX = static_cast<int>(a);
        endX = static_cast<int>(b);
        return found;
    }
    int getCharIndexAt(const void* text, int x, int right, int xOffset, float spacing, int pointX, bool clamp,
                       int encoding) override {
        return getCharIndexAtF(text, static_cast<float>(x), static_cast<float>(right),
                               static_cast<float>(xOffset), spacing, static_cast<float>(pointX), clamp,
                               encoding);
    }
    void drawStringF(const void* text, float x, float y, float spacing, float, int encoding) override {
        record("drawStringF", decode(text, encoding), x, y, spacing);
    }
    void drawStringFromRightF(const void* text, float x, float y, float spacing) override {
        record("drawStringFromRightF", decode(text, kEncodingDefault), x, y, spacing);
    }
    void drawStringWithCallbackF(const void*, float, float, float, float, float, float, float, int, Callback,
                                 void*, int) override {}
    // The cell of character i starts at the pen where drawString would place it; the end of the string
    // counts as one more character with the advance of a space.
    bool getCharPositionF(const void* text, float x, float, float xOffset, float spacing, int charIndex,
                          float& startX, float& endX, int encoding) override {
        const std::u32string s = decode(text, encoding);
        // An index equal to the length is valid and means the end of the string. Any other index
        // outside the text gives an empty cell at x, without xOffset.
        if (charIndex < 0 || charIndex > static_cast<int>(s.size())) {
            startX = endX = x;
            return false;
        }
        const std::u32string before = s.substr(0, static_cast<size_t>(charIndex));
        const int c = charIndex < static_cast<int>(s.size()) ? static_cast<int>(s[charIndex]) : ' ';
        // For "a b" with spacing 1, word spacing 4 and both x and xOffset 0, index 2 starts at 11
        // + 15 = 26 and ends at 37.
        float pen = x + xOffset + walk(before, spacing, true) + (charIndex > 0 ? extra(c) : 0.0f);
        // The start is rounded to the nearest whole pixel, and the cell width is rounded down
        // separately, so a fractional pen does not change the width.
        startX = std::floor(pen + 0.5f);
        endX = startX + std::floor(advance(c) + spacing);
        return true;
    }
    int getCharIndexAtF(const void* text, float x, float, float xOffset, float spacing, float pointX,
                        bool clamp, int encoding) override {
        // The added space makes the end of the text a cell that can be hit.
        const std::u32string s = decode(text, encoding) + U" ";
        float pen = x + xOffset;
        if (pointX < pen) {
            return clamp ? 0 : -1;
        }
        for (size_t i = 0; i < s.size(); ++i) {
            const float next = pen + advance(static_cast<int>(s[i])) + spacing;
            if (pointX < next) {
                return static_cast<int>(i);
            }
            // Word spacing widens the gap after a space, and a point in that gap counts for the
            // following character. With spacing 0 and word spacing 4, x = 22 in "a b" lies beyond
            // the space's cell (10 to 20) and gives 2.
            pen = next + (s[i] == ' ' ? wordSpacing : 0.0f);
        }
        // Because of the added space this is the length of the text, the end position: 2 for "ab".
        return clamp ? static_cast<int>(s.size()) - 1 : -1;
    }
    bool hasCharacter(int) override { return !empty; }
    float getLineSpacing() override { return lineSpacing; }
    void setLineSpacing(float spacing) override { lineSpacing = spacing; }
    void setWordSpacing(float spacing) override { wordSpacing = spacing; }

protected:
    bool hasGlyphs() override { return !empty; }

private:
    void record(const char* call, std::u32string text, float x, float y, float spacing) {
        Draw d;
        d.text = std::move(text);
        d.x = x;
        d.y = y;
        d.spacing = spacing;
        // Copied at the moment of drawing, so a test can see a word spacing that was set only
        // around this call.
        d.wordSpacing = wordSpacing;
        d.call = call;
        draws.push_back(std::move(d));
    }
};
