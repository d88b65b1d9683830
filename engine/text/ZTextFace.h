#pragma once
// The engine's abstract font: measures and draws single-line and word-wrapped text in one of six
// character encodings. The bitmap font and the outline font implement it; the framework draws all
// engine text through it.
//
// Text arguments are zero-terminated strings in the encoding given by the call (-1: the face's
// default encoding). Positions inside a string count the encoding's units: bytes for ANSI and UTF-8,
// 16-bit units for the three UTF-16 forms, 32-bit units for UTF-32.
#include <cstdint>

class ZTextFace {
public:
    // Encoding ids.
    static constexpr int kEncodingDefault = -1;
    static constexpr int kEncodingAnsi = 0;
    static constexpr int kEncodingUtf8 = 1;
    static constexpr int kEncodingUtf16 = 2; // machine order (little-endian)
    static constexpr int kEncodingUtf16LE = 3;
    static constexpr int kEncodingUtf16BE = 4;
    static constexpr int kEncodingUtf32 = 5; // machine order

    // Multi-line alignments.
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignRight = 1;
    static constexpr int kAlignCentered = 2;
    static constexpr int kAlignJustified = 3;           // spaces widened; a paragraph's last line left
    static constexpr int kAlignJustifiedAnywhere = 4;   // breaks between any characters, letters spread
    static constexpr int kAlignJustifiedKeepSpaces = 5; // as 4, spaces at a break are kept

    // What the multi-line layout does with each wrapped line.
    static constexpr int kLayoutHeight = 0;
    static constexpr int kLayoutDraw = 1;
    static constexpr int kLayoutDrawWithCallback = 2;
    static constexpr int kLayoutCharPosition = 3;
    static constexpr int kLayoutCharIndexAt = 4;
    static constexpr int kLayoutWidth = 5;

    // Called around one character of a callback drawing: phase 0 before the character is drawn,
    // 1 after it, 2 once after the whole string. x1..y2 are the character's cell.
    using Callback = void (*)(ZTextFace* face, void* user, int phase, float x1, float y1, float x2, float y2);

    // Inputs and outputs of the multi-line layout's modes.
    struct LayoutQuery {
        int charIndex = -1;          // drawing with a callback and character position: the character
        Callback callback = nullptr; // drawing with a callback
        void* user = nullptr;
        float pointX = 0.0f; // character at a point: the point, x absolute, y relative to the top
        float pointY = 0.0f;
        bool found = false; // character position: the cell, x absolute, y relative to the top
        float x1 = 0.0f;
        float y1 = 0.0f;
        float x2 = 0.0f;
        float y2 = 0.0f;
        int hitIndex = -1; // character at a point: the index in the whole text, -1 for none
    };

    // The longest line the layout keeps; later characters of a line are dropped.
    static constexpr int kMaxLineChars = 4094;

    // Operations, in slot order.
    virtual ~ZTextFace();
    virtual int getDefaultEncoding() = 0;
    virtual int getHeightPix() = 0;
    virtual float getStringWidth(const void* text, float spacing, float scale, int encoding) = 0;
    virtual float getPartialStringWidth(const void* text, int count, float spacing, float scale) = 0;
    virtual float getCharWidth(int codePoint, float spacing) = 0;
    virtual float getCharExtraAdvance(int codePoint) = 0;
    virtual void setColor(float r, float g, float b, float a) = 0;
    virtual void setTextColor(float r, float g, float b, float a) = 0;
    virtual void setOpacity(float opacity) = 0;
    virtual void setBlendMode(int mode) = 0;
    virtual void drawInteger(long value, int x, int y, float spacing);
    virtual void drawString(const void* text, int x, int y, float spacing, int encoding) = 0;
    virtual void drawIntegerFromRight(long value, int x, int y, float spacing);
    virtual void drawStringFromRight(const void* text, int x, int y, float spacing) = 0;
    virtual void drawIntegerCentered(long value, int left, int right, int y, float spacing);
    virtual void drawStringCentered(const void* text, int left, int right, int y, float spacing);
    virtual void drawStringWithCallback(const void* text, int clipLeft, int clipTop, int clipRight,
                                        int clipBottom, int xOffset, int yOffset, float spacing,
                                        int charIndex, Callback callback, void* user, int encoding) = 0;
    virtual bool getCharPosition(const void* text, int x, int right, int xOffset, float spacing,
                                 int charIndex, int& startX, int& endX, int encoding) = 0;
    virtual int getCharIndexAt(const void* text, int x, int right, int xOffset, float spacing, int pointX,
                               bool clamp, int encoding) = 0;
    virtual void drawIntegerF(long value, float x, float y, float spacing, float scale);
    virtual void drawStringF(const void* text, float x, float y, float spacing, float scale,
                             int encoding) = 0;
    virtual void drawIntegerFromRightF(long value, float x, float y, float spacing);
    virtual void drawStringFromRightF(const void* text, float x, float y, float spacing) = 0;
    virtual void drawIntegerCenteredF(long value, float left, float right, float y, float spacing);
    virtual void drawStringCenteredF(const void* text, float left, float right, float y, float spacing);
    virtual void drawStringWithCallbackF(const void* text, float clipLeft, float clipTop, float clipRight,
                                         float clipBottom, float xOffset, float yOffset, float spacing,
                                         int charIndex, Callback callback, void* user, int encoding) = 0;
    virtual bool getCharPositionF(const void* text, float x, float right, float xOffset, float spacing,
                                  int charIndex, float& startX, float& endX, int encoding) = 0;
    virtual int getCharIndexAtF(const void* text, float x, float right, float xOffset, float spacing,
                                float pointX, bool clamp, int encoding) = 0;
    virtual bool hasCharacter(int codePoint) = 0;
    virtual float getLineSpacing() = 0;
    virtual void setLineSpacing(float spacing) = 0;
    virtual void setWordSpacing(float spacing) = 0;
    // A negative line height stands for getHeightPix().
    virtual void drawMultiline(const void* text, int left, int right, int top, int alignment, float spacing,
                               float lineHeight);
    virtual int getMultilineWidth(const void* text, int left, int right, int top, int alignment,
                                  float spacing, float lineHeight);
    virtual int getMultilineHeight(const void* text, int left, int right, int top, int alignment,
                                   float spacing, float lineHeight);
    virtual void drawMultilineWithCallback(const void* text, int left, int top, int right, int bottom,
                                           int alignment, int xOffset, int yOffset, float spacing,
                                           int charIndex, Callback callback, void* user, float lineHeight);
    virtual bool getMultilineCharPosition(const void* text, int left, int top, int right, int bottom,
                                          int alignment, int xOffset, int yOffset, float spacing,
                                          int charIndex, int& x1, int& y1, int& x2, int& y2,
                                          float lineHeight);
    virtual int getMultilineCharIndexAt(const void* text, int left, int top, int right, int bottom,
                                        int alignment, int xOffset, int yOffset, float spacing, int pointX,
                                        int pointY, float lineHeight);

    // Encodings. Encodings outside 0..5 read nothing and give 0.

    // Byte-order signature: FF FE gives 3, FE FF gives 4 (both only with more than 2 bytes), EF BB BF
    // gives 1 (only with more than 3 bytes), anything else 0. False for no data. The signature is not
    // skipped.
    static bool detectEncoding(const void* data, int length, int& encoding);

    // Reads the character at position (forward) or the one ending just before it (backward) and moves
    // position past it or onto its first unit. 0 is the end of the string: a terminator, or a
    // sequence cut by one, gives 0 and leaves position on the terminator. Reading backward never goes
    // before the string's first unit.
    static int decodeChar(int encoding, const void* text, int& position, bool forward);
    // The same over length units that need not be zero-terminated: the end of the data reads as a
    // terminator, and no unit at or past length is read.
    static int decodeChar(int encoding, const void* text, int length, int& position, bool forward);

    // Appends the character at unit index count of the buffer and advances count by the units written.
    // Code points the encoding cannot hold are written as '?'. Writes nothing and returns false when
    // the character does not fit in capacity units.
    static bool encodeChar(int encoding, void* buffer, int capacity, int& count, int codePoint);

    // Number of characters of a zero-terminated string.
    static int countChars(int encoding, const void* text);

    // Wraps text into lines of at most right - left pixels and draws, measures or hit-tests them
    // (mode) with this face's measurements. Returns the widest line for kLayoutWidth, else the bottom of
    // the last line; mode kLayoutCharIndexAt returns at once with the index when the point lies on a
    // line (the query's hitIndex holds it, -1 for none).
    static float layoutMultiline(ZTextFace& face, int encoding, const void* text, float left, float top,
                                 float right, float bottom, int alignment, float xOffset, float yOffset,
                                 float spacing, float lineHeight, float lineSpacing, int mode,
                                 LayoutQuery* query);

protected:
    ZTextFace() = default;
    ZTextFace(const ZTextFace&) = delete;
    ZTextFace& operator=(const ZTextFace&) = delete;

    // False while the face has nothing to measure or draw with (no glyph table, no open font): the
    // multi-line operations then do nothing.
    virtual bool hasGlyphs() = 0;

private:
    int resolveEncoding(int encoding) { return encoding < 0 ? getDefaultEncoding() : encoding; }
    // The digits of value ("%ld") in the face's default encoding, zero-terminated.
    struct IntegerText {
        uint32_t units[20];
    };
    IntegerText formatInteger(long value);
    float layout(const void* text, float left, float top, float right, float bottom, int alignment,
                 float xOffset, float yOffset, float spacing, float lineHeight, int mode, LayoutQuery* query);
};
